/*
 * Checks how the paginator turns a report design and in-memory rows into pages. The fixture builds
 * page header, title, child, column header, two nested group, detail, summary and page footer
 * bands, and each band logs its name and current row from its before-print hook. A layout calls
 * nextPage until it returns false. Tests compare the log with the expected band order and read
 * back item texts and rectangles. Item tops are sums of band heights below the top margin plus an
 * element's top offset. FixedMeasurer makes wrapped text heights predictable, and the last tests
 * drive ReportPages, which lays pages out on demand and keeps a bounded block of them.
 */
#include "fixed_measurer.h"
#include "toolkit/report/memory_data_source.h"
#include "toolkit/report/paginator.h"
#include "toolkit/report/report_pages.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kn::testing {

using namespace report;
namespace {

using testing::FixedMeasurer;

// A report over (Year, Name, Seconds) rows with groups by year and by task, each band logging
// its name and row in its before-print hook.
class PaginatorTest : public ::testing::Test {
protected:
    // The source's name prefixes field references such as DisplayLog.Year in the group
    // expressions; addRow fills the three fields in this order.
    PaginatorTest() : source("DisplayLog", {"Year", "Name", "Seconds"}) {
        addBand("PageHeader", BandKind::PageHeader, 30);
        addBand("Title", BandKind::Title, 30)
            .addElement(ReportElement::text("TitleText", {0, 3, 700, 20}, "Kestrin Report"));
        // Info is a child band of Title, so in every log it prints directly after Title.
        addBand("Info", BandKind::Child, 20).parent = design.band("Title");
        addBand("ColumnHeader", BandKind::ColumnHeader, 20);
        // GroupYear, added first, acts as the outer group: a year change reopens both group
        // headers, while a name change reopens only the task header.
        ReportBand& year = addBand("GroupYear", BandKind::GroupHeader, 20);
        year.setGroupExpression("DisplayLog.Year");
        year.addElement(ReportElement::expression("YearTitle", {0, 3, 400, 16}, "DisplayLog.Year"));
        ReportBand& task = addBand("GroupTask", BandKind::GroupHeader, 20);
        task.setGroupExpression("DisplayLog.Name");
        // Each detail's Sum(Seconds) restarts after printing, so it shows just the current row's
        // seconds.
        addBand("Details", BandKind::Detail, 30)
            .addElement(ReportElement::expression("DetailsTime", {490, 3, 120, 20}, "Sum(Seconds)"))
            .resetAfterPrint = true;
        ReportBand& taskTotal = addBand("TaskTotal", BandKind::GroupFooter, 20);
        // Joins the group's key to its total, for example "A 30" for the two A rows of 10 and 20.
        taskTotal.addElement(ReportElement::expression("TaskTime", {490, 3, 120, 16}, "Name+' '+Sum(Seconds)"))
            .resetAfterPrint = true;
        ReportBand& yearTotal = addBand("YearTotal", BandKind::GroupFooter, 20);
        yearTotal.addElement(ReportElement::expression("YearTime", {490, 3, 120, 16}, "Year+' '+Sum(Seconds)"))
            .resetAfterPrint = true;
        // Linking each header to its footer makes the footer print when that group ends; the
        // footer's hook still sees the group's last row, so TaskTotal@1 is logged before
        // GroupTask@2.
        design.band("GroupYear")->footer = design.band("YearTotal");
        design.band("GroupTask")->footer = design.band("TaskTotal");
        // The summary's Sum covers every row: 100 for 10+20+30+40, and 0 when there are no rows.
        addBand("Summary", BandKind::Summary, 30)
            .addElement(ReportElement::expression("SummaryTime", {490, 3, 120, 20}, "Sum(Seconds)"))
            .resetAfterPrint = true;
        // PAGENUMBER matches PageLayout::number, which starts at 1; the multi-page test checks
        // "Page: n" on each page.
        addBand("PageFooter", BandKind::PageFooter, 30)
            .addElement(ReportElement::expression("FooterExp", {0, 2, 700, 20}, "'Page: '+PAGENUMBER"));
    }

    // Registers a band and gives it a logging before-print hook; a test that assigns beforePrint
    // later replaces the logging for that band.
    ReportBand& addBand(std::string name, BandKind kind, int height) {
        ReportBand& band = design.addBand(name, kind, height);
        // name is captured by value because the parameter ends with this call, while the hook
        // stays with the design.
        band.beforePrint = [this, name](ReportBand&) {
            // An empty source logs the bare name, e.g. "Summary" rather than "Summary@0".
            log.push_back(source.rowCount() == 0 ? name : name + "@" + std::to_string(source.currentRow()));
        };
        return band;
    }

    void addRow(int year, const std::string& name, double seconds) {
        source.addRow({ReportValue::number(year), ReportValue::text(name), ReportValue::number(seconds)});
    }

    // Each call builds a new Paginator over the fixture's design and source, so a test can change
    // options and lay the report out again.
    std::vector<PageLayout> layAll() {
        Paginator paginator(design, source, measurer, {"09.05.2004", "10:00:00"});
        std::vector<PageLayout> pages;
        PageLayout page;
        // nextPage fills page and returns false once the report has ended; each filled page is
        // copied into the result.
        while (paginator.nextPage(page)) {
            pages.push_back(page);
        }
        return pages;
    }

    // Collects the printed texts of one element in page order; items without an element are
    // skipped.
    static std::vector<std::string> texts(const PageLayout& page, std::string_view element) {
        std::vector<std::string> found;
        for (const PageItem& item : page.items) {
            if (item.element != nullptr && item.element->name() == element) {
                found.push_back(item.text);
            }
        }
        return found;
    }

    // Returns the named element's first item on the page, or nullptr when it did not print there.
    static const PageItem* item(const PageLayout& page, std::string_view element) {
        const auto found = std::find_if(page.items.begin(), page.items.end(), [&](const PageItem& item) {
            return item.element != nullptr && item.element->name() == element;
        });
        return found == page.items.end() ? nullptr : &*found;
    }

    ReportDesign design;
    MemoryDataSource source;
    FixedMeasurer measurer;
    std::vector<std::string> log;
};

// Rows 0 and 1 share year and name, row 2 changes only the name, and row 3 changes the year;
// everything fits on one page.
TEST_F(PaginatorTest, GroupHeadersOutermostFirstFootersInnermostFirst) {
    addRow(2004, "A", 10);
    addRow(2004, "A", 20);
    addRow(2004, "B", 30);
    addRow(2005, "B", 40);
    ASSERT_EQ(layAll().size(), 1u);
    // Headers open outermost first at the row that starts a group. Footers close innermost first
    // at the group's last row. After YearTotal@3 come the summary and the page footer.
    const std::vector<std::string> expected = {
        "PageHeader@0", "Title@0",     "Info@0",      "ColumnHeader@0", "GroupYear@0", "GroupTask@0", "Details@0",
        "Details@1",    "TaskTotal@1", "GroupTask@2", "Details@2",      "TaskTotal@2", "YearTotal@2", "GroupYear@3",
        "GroupTask@3",  "Details@3",   "TaskTotal@3", "YearTotal@3",    "Summary@3",   "PageFooter@3"};
    EXPECT_EQ(log, expected);
}

TEST_F(PaginatorTest, SumsResetAfterPrinting) {
    addRow(2004, "A", 10);
    addRow(2004, "A", 20);
    addRow(2004, "B", 30);
    addRow(2005, "B", 40);
    const PageLayout page = layAll().at(0);
    // Each element's sum restarts after it prints: task totals are 10+20, then 30 and 40; year
    // totals are 60 and 40.
    EXPECT_EQ(texts(page, "DetailsTime"), (std::vector<std::string>{"10", "20", "30", "40"}));
    EXPECT_EQ(texts(page, "TaskTime"), (std::vector<std::string>{"A 30", "B 30", "B 40"}));
    EXPECT_EQ(texts(page, "YearTime"), (std::vector<std::string>{"2004 60", "2005 40"}));
    EXPECT_EQ(texts(page, "SummaryTime"), (std::vector<std::string>{"100"}));
}

TEST_F(PaginatorTest, ZeroHeightBandRunsHookButPrintsNothing) {
    addRow(2004, "A", 10);
    addRow(2005, "A", 10);
    // The zero-height year header still runs its hook once per year, at rows 0 and 1, but prints
    // no items and takes no space.
    design.band("GroupYear")->height = 0;
    const PageLayout page = layAll().at(0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "GroupYear@0"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "GroupYear@1"), 1);
    EXPECT_TRUE(texts(page, "YearTitle").empty());
    // No space taken: the task header follows the column header directly.
    const PageItem* firstDetail = item(page, "DetailsTime");
    ASSERT_NE(firstDetail, nullptr);
    const double top = tenthsToPixels(design.page.topMargin);
    // 30 page header, 30 title, 20 info and 20 column header, then 0 for the year header and 20
    // for the task header, plus the element's own top of 3.
    EXPECT_DOUBLE_EQ(firstDetail->rect.top, top + 30 + 30 + 20 + 20 + 20 + 3);
}

TEST_F(PaginatorTest, HookSetsHeightJustBeforePrinting) {
    addRow(2004, "A", 10);
    addRow(2005, "A", 10);
    ReportBand& year = *design.band("GroupYear");
    // Replaces the logging hook; the height comes from the row about to print: 1 for 2004 and 25
    // for 2005.
    year.beforePrint = [this](ReportBand& band) { band.height = source.currentRow() == 0 ? 1 : 25; };
    const PageLayout page = layAll().at(0);
    // At height 1 the title (top 3) lies below the band's bottom; at 25 it prints.
    EXPECT_EQ(texts(page, "YearTitle"), (std::vector<std::string>{"2005"}));
    const double top = tenthsToPixels(design.page.topMargin);
    // Page header, title, info and column header, then the 1 px year header and the 20 px task
    // header come before the first detail.
    const double firstDetail = top + 30 + 30 + 20 + 20 + 1 + 20;
    // The second detail follows the first detail (30), the task and year footers (20 each), the 25
    // px year header and the task header (20).
    const double secondDetail = firstDetail + 30 + 20 + 20 + 25 + 20;
    const PageItem* title = item(page, "YearTitle");
    ASSERT_NE(title, nullptr);
    // Only the 2005 title prints; it sits 3 px below the top of the second year header.
    EXPECT_DOUBLE_EQ(title->rect.top, firstDetail + 30 + 20 + 20 + 3);
    std::vector<double> detailTops;
    for (const PageItem& item : page.items) {
        if (item.element != nullptr && item.element->name() == "DetailsTime") {
            detailTops.push_back(item.rect.top);
        }
    }
    // Each detail element starts 3 px into its band.
    EXPECT_EQ(detailTops, (std::vector<double>{firstDetail + 3, secondDetail + 3}));
}

TEST_F(PaginatorTest, ElementBelowBandHeightDoesNotPrint) {
    addRow(2004, "A", 10);
    // An element top far below the band's 30 px drops the element, while the summary's sum still
    // counts the row.
    design.band("Details")->element("DetailsTime")->geometry.top = 100000;
    const PageLayout page = layAll().at(0);
    EXPECT_TRUE(texts(page, "DetailsTime").empty());
    EXPECT_EQ(texts(page, "SummaryTime"), (std::vector<std::string>{"10"}));
}

TEST_F(PaginatorTest, StretchingElementGrowsItsBand) {
    addRow(2004, "A", 10);
    ReportElement& title = *design.band("GroupYear")->element("YearTitle");
    title.setExpression("'" + std::string(120, 'x') + "'"); // 840 px of text in 400 px: three lines
    title.autoStretch = true;
    const PageLayout page = layAll().at(0);
    const PageItem* stretched = item(page, "YearTitle");
    ASSERT_NE(stretched, nullptr);
    const double lineHeight = Font{}.pixelHeight();
    // Stretching keeps the element's width and takes the measured three lines as its height.
    EXPECT_DOUBLE_EQ(stretched->rect.height, 3 * lineHeight);
    // The band grew to the element's bottom, so the next band starts there.
    const PageItem* detail = item(page, "DetailsTime");
    ASSERT_NE(detail, nullptr);
    // The band ends at the stretched element's bottom; then come the 20 px task header and the
    // detail element's offset of 3.
    EXPECT_DOUBLE_EQ(detail->rect.top, stretched->rect.top + 3 * lineHeight + 20 + 3);
}

TEST_F(PaginatorTest, ElementWithoutStretchKeepsItsHeight) {
    addRow(2004, "A", 10);
    // Same 840 px of text, but without autoStretch the element keeps its design height of 16.
    design.band("GroupYear")->element("YearTitle")->setExpression("'" + std::string(120, 'x') + "'");
    const PageLayout page = layAll().at(0);
    const PageItem* title = item(page, "YearTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->rect.height, 16);
}

TEST_F(PaginatorTest, BandsThatDoNotFitMoveToTheNextPage) {
    // 100 rows of one year and one task put every detail in one group that has to span several
    // pages.
    for (int i = 0; i < 100; ++i) {
        addRow(2004, "A", i);
    }
    const std::vector<PageLayout> pages = layAll();
    ASSERT_GT(pages.size(), 2u);
    // The page footer's 30 px sit above the bottom margin; no item of any other band may cross
    // this line.
    const double footerTop = pages[0].height - tenthsToPixels(design.page.bottomMargin) - 30;
    std::vector<std::string> details;
    for (const PageLayout& page : pages) {
        for (const PageItem& item : page.items) {
            if (item.band->kind() != BandKind::PageFooter) {
                // The 1e-9 allows for rounding in summed double positions.
                EXPECT_LE(item.rect.bottom(), footerTop + 1e-9) << "page " << page.number;
            }
        }
        const std::vector<std::string> onPage = texts(page, "DetailsTime");
        details.insert(details.end(), onPage.begin(), onPage.end());
        // Each page has exactly one page footer, and its number matches PageLayout::number.
        EXPECT_EQ(texts(page, "FooterExp"), (std::vector<std::string>{"Page: " + std::to_string(page.number)}));
    }
    ASSERT_EQ(details.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        // Details keep row order across page breaks, none lost or repeated.
        EXPECT_EQ(details[i], std::to_string(i));
    }
    // A full first page: header 30, title 30, info 20, column header 20, two group headers 40,
    // then details of 30 px as long as they fit above the footer.
    const double top = tenthsToPixels(design.page.topMargin);
    // 140 is the 30+30+20+20+40 above the details; the cast truncates to whole 30 px detail bands.
    const auto expectedFirst = static_cast<std::size_t>((footerTop - top - 140) / 30);
    EXPECT_EQ(texts(pages[0], "DetailsTime").size(), expectedFirst);
}

// A band taller than the room above the page footer starts a page of its own and is cut at the
// footer, never running over it or off the paper; the report still ends.
TEST_F(PaginatorTest, BandTallerThanThePageIsCutAboveTheFooter) {
    for (int i = 0; i < 3; ++i) {
        addRow(2004, "A", i);
    }
    // A 5000 px year header fits on no page, and each detail of 3000 × 7 / 120 = 175 lines is
    // taller than a page as well.
    design.band("GroupYear")->height = 5000;
    ReportElement& detail = *design.band("Details")->element("DetailsTime");
    detail.setExpression("'" + std::string(3000, 'x') + "'"); // about 180 lines at 120 px
    detail.autoStretch = true;
    const std::vector<PageLayout> pages = layAll();
    // The year group fills page 1, a detail each fills pages 3 to 5, the footers go to page 6.
    ASSERT_EQ(pages.size(), 6u);
    const double footerTop = pages[0].height - tenthsToPixels(design.page.bottomMargin) - 30;
    std::size_t details = 0;
    for (const PageLayout& page : pages) {
        for (const PageItem& item : page.items) {
            if (item.band->kind() != BandKind::PageFooter) {
                EXPECT_LE(item.rect.bottom(), footerTop + 1e-9) << "page " << page.number;
            }
        }
        details += texts(page, "DetailsTime").size();
        // Every page gets its page footer, including pages filled by a single cut band.
        EXPECT_EQ(texts(page, "FooterExp").size(), 1u) << "page " << page.number;
    }
    // Each of the three rows prints its detail once; cutting a band does not repeat it on a later
    // page.
    EXPECT_EQ(details, 3u);
}

// While a page holds no body band, a band that does not fit in the room left below the headers
// but fits on a fresh page moves there whole instead of being squeezed into that room.
TEST_F(PaginatorTest, ABandThatFitsOnTheNextPageMovesThereWhole) {
    addRow(2004, "A", 10);
    // Puts the page header on page 1 as well, so both pages begin with the same 30 px.
    design.options.firstPageHeader = true;
    const double top = tenthsToPixels(design.page.topMargin);
    const double footerTop = tenthsToPixels(design.page.paperLength) - tenthsToPixels(design.page.bottomMargin) - 30;
    // Page header 30, title, its child 20, column header 20: about 7 px are left for the year group.
    design.band("Title")->height = static_cast<int>(footerTop - top - 30 - 20 - 20 - 7);
    const std::vector<PageLayout> pages = layAll();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(texts(pages[0], "YearTitle").empty());
    EXPECT_TRUE(texts(pages[0], "DetailsTime").empty());
    const PageItem* year = item(pages[1], "YearTitle");
    ASSERT_NE(year, nullptr);
    // Height 16 shows the year title was placed whole, not cut.
    EXPECT_DOUBLE_EQ(year->rect.height, 16);
    // Page 2 starts with the page header (30) and the repeated column header (20); title and info
    // do not repeat.
    EXPECT_DOUBLE_EQ(year->rect.top, top + 30 + 20 + 3);
    EXPECT_EQ(texts(pages[1], "DetailsTime"), (std::vector<std::string>{"10"}));
}

// A title stretched over the whole first page leaves the body to the next page instead of
// placing a band below the paper's edge.
TEST_F(PaginatorTest, TitleFillingThePageSendsTheBodyToTheNextPage) {
    addRow(2004, "A", 10);
    ReportElement& title = *design.band("Title")->element("TitleText");
    title.setCaption(std::string(20000, 'x')); // 200 lines at 700 px
    title.autoStretch = true;
    const std::vector<PageLayout> pages = layAll();
    ASSERT_EQ(pages.size(), 2u);
    const double footerTop = pages[0].height - tenthsToPixels(design.page.bottomMargin) - 30;
    // Each body element is absent from page 1 and prints on page 2, ending above the page footer.
    for (const std::string_view name : {"YearTitle", "DetailsTime", "SummaryTime"}) {
        EXPECT_EQ(item(pages[0], name), nullptr) << name;
        const PageItem* printed = item(pages[1], name);
        ASSERT_NE(printed, nullptr) << name;
        EXPECT_LE(printed->rect.bottom(), footerTop) << name;
    }
}

TEST_F(PaginatorTest, PageHeaderOnFirstAndFooterOnLastPageFollowOptions) {
    for (int i = 0; i < 60; ++i) {
        addRow(2004, "A", i);
    }
    // Counts the page's FooterExp items, which tells whether the page footer printed.
    const auto headers = [](const PageLayout& page) {
        return std::count_if(page.items.begin(), page.items.end(),
                             [](const PageItem& item) { return item.element && item.element->name() == "FooterExp"; });
    };
    std::vector<PageLayout> pages = layAll();
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(headers(pages.front()), 1);
    EXPECT_EQ(headers(pages.back()), 1);
    // With the default options page 1 has its page header, logged once at row 0.
    EXPECT_EQ(std::count(log.begin(), log.end(), "PageHeader@0"), 1);

    design.options.firstPageHeader = false;
    design.options.lastPageFooter = false;
    // Hooks keep appending across layouts, so the log is cleared before the second one.
    log.clear();
    pages = layAll();
    EXPECT_EQ(headers(pages.front()), 1);
    // With lastPageFooter off, only the last page loses the footer; the first page keeps it.
    EXPECT_EQ(headers(pages.back()), 0);
    // With firstPageHeader off the log starts with the title, and every page except the first logs
    // one page header.
    EXPECT_EQ(log.front(), "Title@0");
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.starts_with("PageHeader"); }),
              static_cast<long>(pages.size()) - 1);
}

TEST_F(PaginatorTest, EmptyReportStillPrints) {
    const std::vector<PageLayout> pages = layAll();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(texts(pages[0], "TitleText"), (std::vector<std::string>{"Kestrin Report"}));
    // With no rows the summary's sum is 0 and no detail band prints.
    EXPECT_EQ(texts(pages[0], "SummaryTime"), (std::vector<std::string>{"0"}));
    EXPECT_EQ(texts(pages[0], "FooterExp"), (std::vector<std::string>{"Page: 1"}));
    EXPECT_TRUE(texts(pages[0], "DetailsTime").empty());
    EXPECT_EQ(log, (std::vector<std::string>{"PageHeader", "Title", "Info", "ColumnHeader", "Summary", "PageFooter"}));

    design.options.printIfEmpty = false;
    // With printIfEmpty off, an empty source yields no page at all.
    EXPECT_TRUE(layAll().empty());
}

TEST_F(PaginatorTest, MalformedExpressionPrintsMarkerAndTheRestPrints) {
    addRow(2004, "A", 10);
    // The missing closing parenthesis makes the expression unparsable; the element prints a
    // "#ERROR: " text and layout carries on.
    design.band("Details")->element("DetailsTime")->setExpression("Sum(Seconds");
    const PageLayout page = layAll().at(0);
    const std::vector<std::string> details = texts(page, "DetailsTime");
    ASSERT_EQ(details.size(), 1u);
    EXPECT_TRUE(details[0].starts_with("#ERROR: ")) << details[0];
    EXPECT_EQ(texts(page, "SummaryTime"), (std::vector<std::string>{"10"}));
}

TEST_F(PaginatorTest, PagesAreLaidOutOnlyWhenAskedFor) {
    for (int i = 0; i < 1000; ++i) {
        // 1000 rows over ten years make a report of more than 30 pages.
        addRow(2000 + i / 100, "A", i);
    }
    ReportPages pages(design, source, measurer, {});
    // Asking for page 0 lays out that page only; count() lays out to the end, and complete()
    // becomes true only after that.
    ASSERT_NE(pages.page(0), nullptr);
    EXPECT_EQ(pages.laidOut(), 1);
    EXPECT_FALSE(pages.complete());
    const int count = pages.count();
    EXPECT_GT(count, 30);
    EXPECT_TRUE(pages.complete());
    // Indexes start at 0 and page numbers at 1, so index count is past the end and gives nullptr.
    EXPECT_EQ(pages.page(count), nullptr);
    EXPECT_EQ(pages.page(count - 1)->number, count);
}

// Paging back lays a block out again from its kept start: the pages are the ones first laid out,
// also where a before-print hook changes a band's height by the row, and only a block is kept.
TEST_F(PaginatorTest, PagesSeenBeforeComeBackTheSameWhileFewAreKept) {
    for (int i = 0; i < 3000; ++i) {
        // Thirty years of 100 rows with A on every third row, so both groups change often.
        addRow(2000 + i / 100, i % 3 == 0 ? "A" : "B", i);
    }
    ReportBand& details = *design.band("Details");
    details.beforePrint = [this](ReportBand& band) {
        // Rows with Seconds over 1500 get 40 px details and the rest 20, so page breaks depend on
        // the rows that a re-laid-out block starts from.
        band.height = source.fieldValue(source.fieldIndex("Seconds")).asNumber() > 1500 ? 40 : 20;
    };
    const std::vector<PageLayout> expected = layAll();
    // More pages than three blocks of kPagesPerStart, so the jumps below cross blocks.
    ASSERT_GT(expected.size(), static_cast<std::size_t>(3 * ReportPages::kPagesPerStart));
    // Two pages match when their number, their item count and every item's text and rectangle
    // agree.
    const auto same = [](const PageLayout& a, const PageLayout& b) {
        if (a.number != b.number || a.items.size() != b.items.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.items.size(); ++i) {
            if (a.items[i].text != b.items[i].text || a.items[i].rect != b.items[i].rect) {
                return false;
            }
        }
        return true;
    };
    ReportPages pages(design, source, measurer, {"09.05.2004", "10:00:00"});
    ASSERT_NE(pages.page(40), nullptr);
    // Jumps forward, back into earlier blocks and to page 0 must give the first layout's pages,
    // while at most one block of pages stays kept.
    for (const int index : {3, 41, 70, 35, 0, 100}) {
        const PageLayout* page = pages.page(index);
        ASSERT_NE(page, nullptr) << index;
        EXPECT_TRUE(same(*page, expected[static_cast<std::size_t>(index)])) << index;
        EXPECT_LE(pages.keptPages(), ReportPages::kPagesPerStart);
    }
    EXPECT_EQ(pages.count(), static_cast<int>(expected.size()));
    // Walking back from the last page in steps of 7 lays earlier blocks out again.
    for (int index = static_cast<int>(expected.size()) - 1; index >= 0; index -= 7) {
        EXPECT_TRUE(same(*pages.page(index), expected[static_cast<std::size_t>(index)])) << index;
    }
}

} // namespace
} // namespace kn::testing
