/*
 * Checks the QuickRep1 report design and how grouping keys, level settings and page values reshape
 * it and what it then prints. Most tests build a ReportFixture over one or two records, change its
 * `levels` or `page`, call `apply`, and compare the lines from `levelLines` or `allLines`. Other
 * tests inspect a fresh QuickRep1, print a memory source straight through `printedLines`, or read
 * rows through DisplayLogSource. Expected date lines go through `dateOf`, and the fixed date and
 * time come from `printedLines`.
 */
#include "report_fixture.h"
#include "reporter/report/display_log_source.h"
#include "toolkit/report/memory_data_source.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

using report::ReportValue;

// 9 May 2004, 09:00 to 10:30 at 40.00 an hour: 01:30:00 and 60.00.
const Rec kWebDesign{2004, 5, 9, 9 * 60, 90, "Clients\\Acme\\Web", "Design", 4000};

// Uses the display table's own locale formats, so a day header can be compared whatever the short
// date format of the machine is.
std::string dateOf(const ReportFixture& fixture, int year, unsigned month, unsigned day) {
    return formatShortDate(makeDate(year, month, day), fixture.display.table().localeFormats());
}

// Checks the design as it is built, before any grouping chain or page values are applied.
TEST(QuickRep1Design, BandsAndElementsAsDesigned) {
    QuickRep1 report;
    std::vector<std::string> names;
    for (const report::ReportBand& band : report.design().bands()) {
        names.push_back(band.name());
    }
    // The order is page header, title, the Info band and its child, column header, the ten group
    // headers outermost first, details, then the ten totals innermost first, summary and page
    // footer. Each total therefore closes the group its header opened. The names must match the
    // design letter for letter, including the lower-case "l" in levels 4 and 5.
    EXPECT_EQ(names, (std::vector<std::string>{"PageHeaderBand1",  "TitleBand1",        "Info",
                                               "Description",      "QRColummnHeader",   "GroupLevel1",
                                               "GroupLevel2",      "GroupLevel3",       "GroupLevel4",
                                               "GroupLevel5",      "GroupLevel6",       "GroupLevel7",
                                               "GroupLevel8",      "GroupLevel9",       "GroupLevel10",
                                               "Details",          "GroupTotalLevel10", "GroupTotalLevel9",
                                               "GroupTotalLevel8", "GroupTotalLevel7",  "GroupTotalLevel6",
                                               "GroupTotallevel5", "GroupTotallevel4",  "GroupTotalLevel3",
                                               "GroupTotalLevel2", "GroupTotalLevel1",  "Summary",
                                               "PageFooterBand1"}));
    // Each group header points at its own total band, and a child band points at the band it
    // follows.
    EXPECT_EQ(report.band("GroupLevel4").footer, &report.band("GroupTotallevel4"));
    EXPECT_EQ(report.band("Description").parent, &report.band("Info"));
    // Level 1 is framed dotted on every side, while level 2 has no frame line at all.
    EXPECT_EQ(report.band("GroupLevel1").frame, report::Frame::all(report::FrameStyle::Dot));
    EXPECT_FALSE(report.band("GroupLevel2").frame.any());

    const report::ReportElement& title = report.element("QRTitleText");
    EXPECT_EQ(title.caption(), "Kestrin Report");
    EXPECT_EQ(title.geometry, (report::Rect{0, 3, 715, 28}));
    EXPECT_EQ(fontHeight(title.font), 21);
    EXPECT_TRUE(title.font.bold);
    EXPECT_EQ(report.element("QRTimeText").geometry, (report::Rect{490, 3, 126, 24}));
    EXPECT_EQ(report.element("FooterExp").geometry, (report::Rect{0, 2, 721, 28}));
    EXPECT_FALSE(report.element("FooterExp").autoStretch);
    EXPECT_EQ(report.element("DetailsTime").font.family, "MS Sans Serif");
    // The level title fonts step down with depth: 14 points at level 1, 11 at level 4 and 10 at
    // level 7.
    EXPECT_EQ(report.level(1).title->font.pointSize, 14);
    EXPECT_EQ(report.level(4).title->font.pointSize, 11);
    EXPECT_EQ(report.level(7).title->font.pointSize, 10);
    EXPECT_TRUE(report.level(10).title->font.underline);
    EXPECT_FALSE(report.level(10).title->transparent);
    EXPECT_TRUE(report.level(9).title->transparent);
    // `level(n)` gathers the header, title, subtotal band, subtotal title and rate of grouping
    // level n, so level 5's subtotal is the band spelled "GroupTotallevel5".
    EXPECT_EQ(report.level(5).subtotal, &report.band("GroupTotallevel5"));
    EXPECT_EQ(report.level(3).rate->name(), "GroupLevel3Rate");
    // The rate is reset after it prints, so each group's value starts again from its own records.
    EXPECT_TRUE(report.level(3).rate->resetAfterPrint);
}

// The default chain has year, month, day, six project levels and the task, which fills all ten
// levels.
TEST(SetReportBandsTest, DefaultKeyGivesYearMonthDaySixProjectLevelsAndTask) {
    ReportFixture fixture({kWebDesign});
    QuickRep1& report = fixture.report;
    EXPECT_EQ(report.level(1).header->groupExpression().text(), "DisplayLog.Year");
    EXPECT_EQ(report.level(2).title->expression().text(), "sMonth");
    EXPECT_EQ(report.level(2).subtotalTitle->expression().text(), "'Month subtotal:'");
    // A project level groups on the project path cut after ProjectLevelN parts, so level 5 groups
    // on the first two parts. Its tag 2 records that depth, and non-project levels such as the day
    // keep tag 0.
    EXPECT_EQ(report.level(5).header->groupExpression().text(), "Copy(DisplayLog.Project,1,DisplayLog.ProjectLevel2)");
    EXPECT_EQ(report.level(5).subtotalTitle->expression().text(),
              "Copy(DisplayLog.Project,1,DisplayLog.ProjectLevel2)+' subtotal:'");
    EXPECT_EQ(report.level(5).header->tag, 2);
    EXPECT_EQ(report.level(5).subtotal->tag, 2);
    EXPECT_EQ(report.level(3).header->tag, 0);
    EXPECT_EQ(report.level(10).subtotalTitle->expression().text(), "'Task subtotal:'");
    // Before `apply` the task header keeps the design height of 20.
    EXPECT_EQ(report.level(10).header->height, 20);
    EXPECT_EQ(levelTabCaptions(fixture.display.keyFieldNames(), fixture.display.groupingDepth()),
              (std::vector<std::string>{"1: Year", "2: Month", "3: Day", "4: Project", "5: Sub1", "6: Sub2", "7: Sub3",
                                        "8: Sub4", "9: Sub5", "10: Task"}));
}

// The short date format puts the whole date on level 1 and moves every project level up by one.
// That leaves eight levels, with the task on level 8.
TEST(SetReportBandsTest, ShortDateFormatHidesLevelsNineAndTen) {
    GroupingChain chain = defaultGroupingChain();
    toShortDateFormat(chain);
    ReportFixture fixture({kWebDesign}, chain);
    QuickRep1& report = fixture.report;
    EXPECT_EQ(report.level(1).header->groupExpression().text(), "DisplayLog.RecordDate");
    // Project tags now start at 1 on level 2.
    EXPECT_EQ(report.level(2).header->tag, 1);
    EXPECT_EQ(report.level(7).header->groupExpression().text(), "Copy(DisplayLog.Project,1,DisplayLog.ProjectLevel6)");
    EXPECT_EQ(report.level(8).header->groupExpression().text(), "DisplayLog.Name");
    EXPECT_EQ(levelTabCaptions(fixture.display.keyFieldNames(), fixture.display.groupingDepth()),
              (std::vector<std::string>{"1: Date", "2: Project", "3: Sub1", "4: Sub2", "5: Sub3", "6: Sub4", "7: Sub5",
                                        "8: Task"}));
    // After applying, the two unused levels get height 0 for both header and subtotal, so they
    // print nothing.
    fixture.apply();
    for (const int level : {9, 10}) {
        EXPECT_EQ(report.level(level).header->height, 0) << level;
        EXPECT_EQ(report.level(level).subtotal->height, 0) << level;
    }
    const std::vector<std::string> lines = fixture.levelLines();
    ASSERT_GE(lines.size(), 3U);
    // The first line is the date header, and the second is the first part of the project path.
    EXPECT_EQ(lines[0], dateOf(fixture, 2004, 5, 9));
    EXPECT_EQ(lines[1], "Clients");
}

// SetReportGroup sets height 20 for a shown level and 0 for a hidden one.
TEST(SetReportGroupTest, VisibleTwentyHiddenZeroOthersIgnored) {
    QuickRep1 report;
    SetReportGroup(report, 3, false);
    EXPECT_EQ(report.level(3).header->height, 0);
    EXPECT_EQ(report.level(3).subtotal->height, 0);
    SetReportGroup(report, 3, true);
    EXPECT_EQ(report.level(3).subtotal->height, 20);
    // Levels outside 1 to kLevelCount are ignored, so every header keeps a height above zero.
    SetReportGroup(report, 0, false);
    SetReportGroup(report, 11, false);
    for (int level = 1; level <= QuickRep1::kLevelCount; ++level) {
        EXPECT_GT(report.level(level).header->height, 0) << level;
    }
}

TEST(ReportPrinting, RecordPrintsUnderItsHeadersAndSubtotalsInnermostFirst) {
    ReportFixture fixture({kWebDesign});
    fixture.apply();
    const std::string money = " | 01:30:00 | 60.00";
    const std::vector<std::string> lines = fixture.levelLines();
    // The 15 lines are seven headers, one detail line and seven subtotals. Levels 7 to 9 print
    // only hairlines with no text.
    ASSERT_EQ(lines.size(), 15U) << ::testing::PrintToString(lines);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7),
              (std::vector<std::string>{"2004", "May", dateOf(fixture, 2004, 5, 9), "Clients", "Clients\\Acme",
                                        "Clients\\Acme\\Web", "Design"}));
    // The detail line shows the start and end clock times, then the time and money columns.
    EXPECT_EQ(lines[7], "From 9:00:00 To 10:30:00" + money);
    // The subtotals run from the task outward to the year, and each holds the same sums because
    // there is only one record.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 8, lines.end()),
              (std::vector<std::string>{"Task subtotal:" + money, "Clients\\Acme\\Web subtotal:" + money,
                                        "Clients\\Acme subtotal:" + money, "Clients subtotal:" + money,
                                        "Day subtotal:" + money, "Month subtotal:" + money, "Year subtotal:" + money}));
    // Project levels 4 to 6 have nothing to show for this project: a hairline each.
    for (const int level : {7, 8, 9}) {
        EXPECT_EQ(fixture.report.level(level).header->height, 1) << level;
        EXPECT_EQ(fixture.report.level(level).subtotal->height, 1) << level;
    }
    // Level 6, the deepest project part this record has, keeps its full height of 25.
    EXPECT_EQ(fixture.report.level(6).header->height, 25);
}

// A project shallower than a level leaves that level's subtotal a hairline that shows no sum; the
// sum still starts again with the next group, so a deeper project's subtotal is its own.
TEST(ReportPrinting, HairlineSubtotalsStartTheirSumsAgain) {
    // The first record has the shallower project Clients\Acme, takes 60 minutes and has rate 0.
    // The second record is the 90 minutes at 60.00.
    ReportFixture fixture({{2004, 5, 9, 8 * 60, 60, "Clients\\Acme", "Admin", 0}, kWebDesign});
    fixture.apply();
    const std::vector<std::string> lines = fixture.levelLines();
    // The Web subtotal holds only its own 01:30:00, because the Acme record's hairline subtotal at
    // that level started the sum again.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Clients\\Acme\\Web subtotal: | 01:30:00 | 60.00"), lines.end())
        << ::testing::PrintToString(lines);
    // The Acme subtotal covers both records: 60 + 90 minutes gives 02:30:00, and 0 + 60.00 gives
    // 60.00.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Clients\\Acme subtotal: | 02:30:00 | 60.00"), lines.end());
}

TEST(ReportPrinting, SubtotalOnlyNamesTheGroupInsteadOfItsHeader) {
    ReportFixture fixture({kWebDesign});
    // `levels` is zero-based, so these two entries are levels 1 (year) and 2 (month).
    fixture.levels[0].SubtotalOnly = true;
    fixture.levels[1].SubtotalOnly = true;
    fixture.apply();
    // A subtotal-only level prints no header band, and tag 1 on its subtotal title marks the mode.
    EXPECT_EQ(fixture.report.level(1).header->height, 0);
    EXPECT_EQ(fixture.report.level(1).subtotalTitle->tag, 1);
    const std::vector<std::string> lines = fixture.levelLines();
    ASSERT_FALSE(lines.empty());
    // With the year and month headers gone, the first line printed is the day header.
    EXPECT_EQ(lines.front(), dateOf(fixture, 2004, 5, 9));
    // The month subtotal is captioned with the group value 5 instead of "Month subtotal:", and the
    // year subtotal with 2004.
    EXPECT_EQ(lines[lines.size() - 2], "5 | 01:30:00 | 60.00");
    EXPECT_EQ(lines.back(), "2004 | 01:30:00 | 60.00");

    // Reading the design back keeps the mark, and switching it off gives the caption back.
    EXPECT_TRUE(ReadLevelSettings(fixture.report, 1).SubtotalOnly);
    // ReadLevelSettings recovers the mark from the design, and the level still counts as shown.
    EXPECT_TRUE(ReadLevelSettings(fixture.report, 1).Shown);
    fixture.levels[1].SubtotalOnly = false;
    fixture.apply();
    // Re-applying with the mark off restores the caption expression.
    EXPECT_EQ(fixture.report.level(2).subtotalTitle->expression().text(), "'Month subtotal:'");
}

// Holds the total seconds and money to print, and the time and money texts the summary must show.
struct TimeCase {
    double seconds;
    double money;
    const char* time;
    const char* rate;
};

class ReportTimeText : public ::testing::TestWithParam<TimeCase> {};

TEST_P(ReportTimeText, SummaryPrintsHoursMinutesSecondsAndTwoDecimals) {
    QuickRep1 report;
    report.band("Summary").height = 30;
    report::MemoryDataSource source("DisplayLog", {"Seconds", "dRate"});
    // The seconds are split over two rows (seconds − 1 and 1), so the summary has to add them. All
    // the money is on the first row.
    source.addRow({ReportValue::number(GetParam().seconds - 1), ReportValue::number(GetParam().money)});
    source.addRow({ReportValue::number(1), ReportValue::number(0)});
    std::vector<std::string> lines = printedLines(report, source, false);
    const std::string expected = std::string("Report summary: | ") + GetParam().time + " | " + GetParam().rate;
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << ::testing::PrintToString(lines);
}

// Hours are not wrapped: 360000 s gives "100:00:00", and 3661 s gives 01:01:01. Money is rounded
// to two decimals, so 1234.567 prints as 1234.57.
INSTANTIATE_TEST_SUITE_P(Totals, ReportTimeText,
                         ::testing::Values(TimeCase{5400, 60, "01:30:00", "60.00"},
                                           TimeCase{3661, 0.5, "01:01:01", "0.50"}, TimeCase{59, 0, "00:00:59", "0.00"},
                                           TimeCase{360000, 1234.567, "100:00:00", "1234.57"}));

TEST(ApplyLevelSettingsTest, TitleShiftKeepsRightEdges) {
    ReportFixture fixture({kWebDesign});
    // Entry 2 is level 3.
    fixture.levels[2].TitleShift = 40;
    fixture.levels[2].SubtotalShift = 40;
    fixture.levels[2].TitleAlignment = report::Alignment::Right;
    fixture.apply();
    const ReportLevel& level = fixture.report.level(3);
    // A shift of 40 moves the left edge to 40 and narrows the title by the same amount, 705 − 40 =
    // 665, so the right edge stays at 705.
    EXPECT_EQ(level.title->geometry.left, 40);
    EXPECT_EQ(level.title->geometry.width, 665);
    EXPECT_EQ(level.title->geometry.right(), 705);
    EXPECT_EQ(level.title->alignment, report::Alignment::Right);
    // The subtotal title likewise keeps its right edge at 475, with width 475 − 40 = 435.
    EXPECT_EQ(level.subtotalTitle->geometry.width, 435);
    EXPECT_EQ(level.subtotalTitle->geometry.right(), 475);
}

TEST(ApplyLevelSettingsTest, FontsAreTheElementsOwn) {
    ReportFixture fixture({kWebDesign});
    // TitleFont points at the title element's own font, so the change shows in the design even
    // before `apply`.
    fixture.levels[0].TitleFont->pointSize = 20;
    EXPECT_EQ(fixture.report.level(1).title->font.pointSize, 20);
    fixture.apply();
    // After applying, a level header is the title font height plus 10.
    EXPECT_EQ(fixture.report.level(1).header->height, fontHeight(fixture.report.level(1).title->font) + 10);
}

TEST(ApplyLevelSettingsTest, HiddenLevelPrintsNothing) {
    ReportFixture fixture({kWebDesign});
    // Entry 9 is level 10, the task.
    fixture.levels[9].Shown = false;
    fixture.apply();
    EXPECT_EQ(fixture.report.level(10).header->height, 0);
    EXPECT_EQ(fixture.report.level(10).subtotal->height, 0);
    EXPECT_FALSE(ReadLevelSettings(fixture.report, 10).Shown);
    const std::vector<std::string> lines = fixture.levelLines();
    // The task name "Design" is then printed nowhere.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Design"), 0);
}

TEST(ReportPageValuesTest, TimeColumnOffMovesEveryTimeElementAway) {
    ReportFixture fixture({kWebDesign});
    // With time off, every time element is moved to top 100000, below anything a band prints.
    fixture.page.showTime = false;
    fixture.apply();
    QuickRep1& report = fixture.report;
    for (const char* name : {"QRTimeText", "DetailsTime", "SummaryTime", "GroupLevel1Time", "GroupLevel10Time"}) {
        EXPECT_EQ(report.element(name).geometry.top, 100000) << name;
    }
    // The rate element stays in place.
    EXPECT_EQ(report.element("QRRateText").geometry.top, 1);
    // readReportPage recovers the time setting from where those elements now lie.
    EXPECT_FALSE(readReportPage(report, 7).showTime);
    EXPECT_TRUE(readReportPage(report, 7).showRate);
    // No page shows a time value or the time column caption.
    for (const std::string& line : fixture.allLines()) {
        EXPECT_EQ(line.find("01:30:00"), std::string::npos) << line;
        EXPECT_EQ(line.find("Spent time"), std::string::npos) << line;
    }
}

// A 16-point bold title is 21 high, so the title band is 21 + 7 = 28. The page header is 13 + 7 +
// 3, the footer 13 + 7 and the summary 16 + 14.
TEST(ReportPageValuesTest, IntervalSevenWithSixteenPointTitle) {
    ReportFixture fixture({kWebDesign});
    fixture.page.interval = "7";
    fixture.page.title.font.pointSize = 16;
    fixture.page.title.font.bold = true;
    fixture.apply();
    EXPECT_EQ(fixture.report.band("TitleBand1").height, 28);
    EXPECT_EQ(fixture.report.element("QRTitleText").geometry.height, 21);
    EXPECT_EQ(fixture.report.band("PageHeaderBand1").height, 13 + 7 + 3);
    EXPECT_EQ(fixture.report.band("PageFooterBand1").height, 13 + 7);
    EXPECT_EQ(fixture.report.band("Summary").height, 16 + 14);
    EXPECT_EQ(readReportPage(fixture.report, 0).interval, "7");
}

TEST(ReportPageValuesTest, DesignHeaderReadsBackAsCurrentDateOnly) {
    QuickRep1 report;
    const ReportPageValues page = readReportPage(report, 7);
    // HeaderText holds the text and then the page, date and time switches. The design header
    // therefore reads as date only, and the footer as page number only.
    EXPECT_EQ(page.header, (HeaderText{"", false, true, false}));
    // composeHeaderExpression puts the quoted text first, then adds ' Page: '+PAGENUMBER, ' Report
    // date: '+Date and ' '+Time for each switch that is on.
    EXPECT_EQ(composeHeaderExpression(page.header), "''+' Report date: '+Date");
    EXPECT_EQ(page.footer, (HeaderText{"", true, false, false}));
    EXPECT_EQ(composeHeaderExpression({"Weekly report", true, true, true}),
              "'Weekly report'+' Page: '+PAGENUMBER+' Report date: '+Date+' '+Time");
}

TEST(ReportPageValuesTest, SingleQuotePrintsAndReadsBackAsTyped) {
    ReportFixture fixture({kWebDesign});
    // The apostrophe and the words "+Date" in the text must print literally rather than as parts
    // of the expression.
    fixture.page.header = {"Bob's report", true, false, false};
    fixture.page.footer = {"It's +Date '", false, false, true};
    fixture.apply();
    const std::vector<std::string> lines = fixture.allLines();
    EXPECT_EQ(lines.front(), "Bob's report Page: 1");
    // The footer's time switch appends the fixed 12:00:00 that printedLines gives the paginator.
    EXPECT_EQ(lines.back(), "It's +Date ' 12:00:00");
    const ReportPageValues page = readReportPage(fixture.report, 7);
    // Reading back turns the expressions into exactly the text and switches that were typed.
    EXPECT_EQ(page.header, fixture.page.header);
    EXPECT_EQ(page.footer, fixture.page.footer);
}

TEST(ReportPageValuesTest, EmptyIntervalReadsAsZero) {
    ReportFixture fixture({kWebDesign});
    fixture.page.interval = "";
    // An empty interval applies as 0. The title band is then just the title height of 21, and a
    // level header just its font height.
    EXPECT_EQ(applyReportPage(fixture.report, fixture.page, fixture.levels, 10, ""), 0);
    EXPECT_EQ(fixture.report.band("TitleBand1").height, 21);
    EXPECT_EQ(fixture.report.level(1).header->height, fontHeight(fixture.report.level(1).title->font));
    // numberFieldValue takes the digits as a number, and text that is not a number such as "x1"
    // gives 0.
    EXPECT_EQ(numberFieldValue("12"), 12);
    EXPECT_EQ(numberFieldValue("x1"), 0);
}

TEST(ReportPageValuesTest, HiddenTitleKeepsTheIntervalLastApplied) {
    ReportFixture fixture({kWebDesign});
    fixture.page.interval = "9";
    fixture.page.showTitle = false;
    // applyReportPage returns the interval it applied, here 9.
    const int applied = applyReportPage(fixture.report, fixture.page, fixture.levels, 10, "");
    EXPECT_EQ(fixture.report.band("TitleBand1").height, 0);
    // A hidden title band has height 0, so the interval cannot come from it. The applied value
    // passed in is what reads back as "9".
    const ReportPageValues read = readReportPage(fixture.report, applied);
    EXPECT_EQ(read.interval, "9");
    EXPECT_FALSE(read.showTitle);
    // Applying what was read leaves no band with a negative height, and the Info band gets 13 + 9.
    applyReportPage(fixture.report, read, fixture.levels, 10, "");
    for (const report::ReportBand& band : fixture.report.design().bands()) {
        EXPECT_GE(band.height, 0) << band.name();
    }
    EXPECT_EQ(fixture.report.band("Info").height, 13 + 9);
}

TEST(ReportPrinting, NamesBeyondAsciiPrintAsTheTreeShowsThem) {
    // Windows-1252 as the day files hold them: Café\Übersee\Ström, task Fähre.
    const Rec record{2004,
                     5,
                     9,
                     9 * 60,
                     60,
                     "Caf\xE9\\\xDC"
                     "bersee\\Str\xF6m",
                     "F\xE4hre",
                     0};
    ReportFixture fixture({record});
    fixture.apply();
    const std::vector<std::string> lines = fixture.levelLines();
    ASSERT_GE(lines.size(), 7U);
    EXPECT_EQ(lines[3], "Caf\xC3\xA9");
    EXPECT_EQ(lines[4], "Caf\xC3\xA9\\\xC3\x9C"
                        "bersee");
    EXPECT_EQ(lines[5], "Caf\xC3\xA9\\\xC3\x9C"
                        "bersee\\Str\xC3\xB6m");
    EXPECT_EQ(lines[6], "F\xC3\xA4hre");
    // The project subtotal caption uses the same converted name.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Caf\xC3\xA9\\\xC3\x9C"
                        "bersee subtotal: | 01:00:00 | 0.00"),
              lines.end());
}

TEST(DisplayLogSourceTest, RowsInTheDisplaySetsOrderAndRange) {
    ReportFixture fixture(clientsExample());
    DisplayLogSource source(fixture.display);
    // clientsExample gives four rows in the display set.
    EXPECT_EQ(source.rowCount(), 4U);
    EXPECT_EQ(source.name(), "DisplayLog");
    // The lower-case "project" still finds the project field, and an unknown name gives −1.
    const int project = source.fieldIndex("project");
    const int seconds = source.fieldIndex("Seconds");
    ASSERT_GE(project, 0);
    EXPECT_EQ(source.fieldIndex("NoSuchField"), -1);
    // Rows are counted from zero, so 3 is the last of the four.
    source.setCurrentRow(3);
    EXPECT_EQ(source.fieldValue(project), ReportValue::text("Internal"));
    EXPECT_EQ(source.fieldValue(seconds), ReportValue::number(5400));
    // Narrowing the display table to one day changes the count the same source reports, without
    // building a new source.
    fixture.display.table().setRange(std::vector<std::string>{"2004", "3", "13"},
                                     std::vector<std::string>{"2004", "3", "13"});
    EXPECT_EQ(source.rowCount(), 1U);
}

} // namespace
} // namespace kn::testing
