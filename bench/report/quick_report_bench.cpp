// The reporter's report on a million generated log records, offscreen: "Generate" on the root up
// to the preview's first page, the preview's memory while paging through the whole report and
// back, and the whole report written as PDF.
#include "million_records.h"
#include "reporter/report/display_log_source.h"
#include "reporter/report/grouping_levels.h"
#include "reporter/report/report_page_values.h"
#include "reporter/views/grouping/grouping_chain.h"
#include "reporter/views/rebuild/display_rebuild.h"
#include "toolkit/report/qt/qt_text_measurer.h"
#include "toolkit/report/qt/report_output.h"
#include "toolkit/report/qt/report_preview.h"
#include "toolkit/table/scoped_selection.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>
#include <string>

namespace kn::bench {
namespace {

// The tables after the first rebuild, and the report re-laid and read into its page values.
struct ReportViews {
    bool calculation = true;
    LogRecords store{calculation};
    DisplayLog display{calculation};
    DataTree tree;
    QuickRep1 report;
    ReportPageValues page;
    LevelSettingsTable levels;

    ReportViews() {
        appendMillionRecords(store);
        rebuildDisplaySet(store, display, tree, {defaultGroupingChain(), FilterExpression(FilterSettings{}), true});
        SetReportBands(report, display.keyFieldNames(), display.groupingDepth());
        page = readReportPage(report, 7);
        page.showSummary = true;
        for (int level = 1; level <= QuickRep1::kLevelCount; ++level) {
            levels[static_cast<std::size_t>(level - 1)] = ReadLevelSettings(report, level);
        }
    }

    // What "Generate" does before the preview opens, for the root: the page applied, the display
    // set on "Custom" without a range.
    void apply() {
        applyReportPage(report, page, levels, 10, "All records");
        display.table().selectIndex(DisplayLog::kCustom);
    }
};

std::unique_ptr<ReportViews> theViews;

ReportViews& views() {
    if (!theViews) {
        theViews = std::make_unique<ReportViews>();
    }
    return *theViews;
}

const report::RunInfo kRun{"31.12.2025", "12:00:00"};

// Resident memory of the process in bytes.
double residentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kib = 0;
            status >> kib;
            return kib * 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// From the click to the preview's first page drawn.
void GenerateFirstPage(benchmark::State& state) {
    ReportViews& v = views();
    for (auto _ : state) {
        const table::ScopedSelection keep(v.display.table());
        v.apply();
        DisplayLogSource source(v.display);
        v.report.setDataSet(&source);
        report::ReportPreview preview(v.report.design(), source, kRun);
        benchmark::DoNotOptimize(preview.pages().laidOut());
        v.report.setDataSet(nullptr);
    }
    state.counters["records"] = static_cast<double>(v.display.table().recordCount());
}
BENCHMARK(GenerateFirstPage)->Unit(benchmark::kMillisecond);

// Paging from the first to the last page and back to the first: what the preview holds, over
// the process's size before "Generate".
void PreviewPagingMemory(benchmark::State& state) {
    ReportViews& v = views();
    for (auto _ : state) {
        const double before = residentBytes();
        const table::ScopedSelection keep(v.display.table());
        v.apply();
        DisplayLogSource source(v.display);
        v.report.setDataSet(&source);
        double peak = 0;
        int pages = 0;
        {
            report::ReportPreview preview(v.report.design(), source, kRun);
            for (int page = 0; preview.pages().laidOut() > page || !preview.pages().complete(); ++page) {
                preview.showPage(page);
                if (preview.currentPage() != page) {
                    break;
                }
                pages = page + 1;
                if (page % 1000 == 0) {
                    peak = std::max(peak, residentBytes());
                }
            }
            for (int page = pages - 1; page >= 0; page -= 997) {
                preview.showPage(page);
                peak = std::max(peak, residentBytes());
            }
            preview.showPage(0);
            peak = std::max(peak, residentBytes());
        }
        v.report.setDataSet(nullptr);
        state.counters["pages"] = pages;
        state.counters["growth_MiB"] = (peak - before) / (1024.0 * 1024.0);
    }
}
BENCHMARK(PreviewPagingMemory)->Unit(benchmark::kSecond)->Iterations(1);

// The whole report laid out and written as PDF.
void WholeReportPdf(benchmark::State& state) {
    ReportViews& v = views();
    const QString file = QDir::temp().filePath(QStringLiteral("kn_quick_report_bench.pdf"));
    int pages = 0;
    for (auto _ : state) {
        const table::ScopedSelection keep(v.display.table());
        v.apply();
        DisplayLogSource source(v.display);
        v.report.setDataSet(&source);
        report::QtTextMeasurer measurer;
        report::Paginator paginator(v.report.design(), source, measurer, kRun);
        pages = 0;
        const QString error = report::writePdf(file, QStringLiteral("Kestrin Report"), [&](report::PageLayout& page) {
            const bool more = paginator.nextPage(page);
            pages += more ? 1 : 0;
            return more;
        });
        v.report.setDataSet(nullptr);
        if (!error.isEmpty()) {
            state.SkipWithError(error.toStdString().c_str());
        }
    }
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
    QFile::remove(file);
}
BENCHMARK(WholeReportPdf)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace kn::bench

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
