/*
 * Builds the report setup the design tests share and turns a report's pages into comparable text
 * lines. The fixture fills a record store, rebuilds the display and tree for a grouping chain, and
 * lays the bands out for the display's keys. It then reads the page values and per-level settings
 * back from that design, so `apply` can write edited copies back. printedLines paginates with a
 * fixed measurer and a fixed date and time, and joins each row's texts left to right.
 */
#include "report_fixture.h"

#include "fixed_measurer.h"
#include "reporter/report/display_log_source.h"
#include "toolkit/report/paginator.h"

#include <algorithm>
#include <map>

namespace kn::testing {

ReportFixture::ReportFixture(const std::vector<Rec>& records, const GroupingChain& chain) {
    fill(store, records);
    rebuild(store, display, tree, chain);
    display.table().selectIndex(DisplayLog::kCustom);
    // The bands must be laid out for the display's key fields before the page and level settings
    // are read from them.
    SetReportBands(report, display.keyFieldNames(), display.groupingDepth());
    page = readReportPage(report, 7);
    for (int level = 1; level <= QuickRep1::kLevelCount; ++level) {
        // `levels` is zero-based, so level n is stored in entry n − 1.
        levels[static_cast<std::size_t>(level - 1)] = ReadLevelSettings(report, level);
    }
}

int ReportFixture::levelTabCount() const {
    return static_cast<int>(levelTabCaptions(display.keyFieldNames(), display.groupingDepth()).size());
}

void ReportFixture::apply() {
    // The tab count limits how many levels the settings are applied to, for example 8 under the
    // short date chain.
    applyReportPage(report, page, levels, levelTabCount(), "All records");
}

std::vector<std::string> ReportFixture::levelLines() {
    DisplayLogSource source(display);
    return printedLines(report, source, true);
}

std::vector<std::string> ReportFixture::allLines() {
    DisplayLogSource source(display);
    return printedLines(report, source, false);
}

std::vector<std::string> printedLines(QuickRep1& report, report::ReportDataSource& source, bool levelsOnly) {
    using report::BandKind;
    // The source is set only for this pagination and cleared at the end, so the report keeps no
    // pointer to the caller's source.
    report.setDataSet(&source);
    FixedMeasurer measurer;
    // A fixed measurer, date and time make the text independent of the machine's fonts and clock.
    report::Paginator paginator(report.design(), source, measurer, {"09.05.2004", "12:00:00"});
    std::vector<std::string> lines;
    report::PageLayout page;
    while (paginator.nextPage(page)) {
        // Keying by top orders each page's rows from top to bottom. Rows of later pages are
        // appended after earlier ones, even at the same top.
        std::map<double, std::vector<std::pair<double, std::string>>> rows;
        for (const report::PageItem& item : page.items) {
            const BandKind kind = item.band->kind();
            const bool level =
                kind == BandKind::GroupHeader || kind == BandKind::GroupFooter || kind == BandKind::Detail;
            // Items without an element or with empty text are skipped. With `levelsOnly`, only
            // group headers, group footers and details remain.
            if (item.element != nullptr && !item.text.empty() && (level || !levelsOnly)) {
                rows[item.rect.top].emplace_back(item.rect.left, item.text);
            }
        }
        for (auto& [top, texts] : rows) {
            // The pairs sort by left position, so the texts join left to right.
            std::sort(texts.begin(), texts.end());
            std::string line;
            for (const auto& [left, text] : texts) {
                line += (line.empty() ? "" : " | ") + text;
            }
            lines.push_back(line);
        }
    }
    report.setDataSet(nullptr);
    return lines;
}

} // namespace kn::testing
