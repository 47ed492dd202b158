/*
 * Tests the filling of the totals table and its column set. The tree path goes through
 * `SetTasksTotal` with a tree node's level and prefix; the calendar path goes through `SetTotals`
 * for one day. Each test builds a `TotalsFixture` from records, selects a node or a day, then
 * reads the totals' field texts, visible titles, sums and the period the totals cover. Separate
 * tests cover `SubProjectName` and `tasksTotalRequestFor`, which supply the prefix and level the
 * tree path needs.
 */
#include "reporter/views/totals/totals_fill.h"
#include "reporter/views/totals/totals_test_fixture.h"
#include "toolkit/table/display_format.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

using testing::Rec;
using testing::TotalsFixture;
using Texts = std::vector<std::string>;

TEST(TotalsTreeTest, RootGivesOneRowPerYearWithTheYearsSums) {
    TotalsFixture fx({
        {2003, 5, 1, 9 * 60, 60, "Internal", "Planning", 3000},
        {2003, 11, 2, 9 * 60, 30, "Clients\\Acme", "Design", 6000},
        {2004, 1, 7, 9 * 60, 45, "Internal", "Planning", 0},
        {2004, 2, 8, 10 * 60, 120, "Clients\\Beta", "Support", 1200},
    });
    fx.selectNode({});
    // A reference to the field ids, which stay valid across later fills of the same fixture.
    const TasksTotal::Fields& t = fx.totals.fields();
    EXPECT_EQ(fx.texts(t.Year), (Texts{"2003", "2004"}));
    EXPECT_EQ(fx.visibleTitles(), (Texts{"Year", "Spent time", "Rate"}));
    EXPECT_EQ(fx.columns.labelColumn(), TotalsColumns::Year);
    // 2003: 60 + 30 minutes is 5400 s. 2004: 45 + 120 minutes is 9900 s.
    EXPECT_EQ(fx.texts(t.Seconds), (Texts{"5400", "9900"}));
    EXPECT_EQ(fx.texts(t.TotalTimeS), (Texts{"1:30:00", "2:45:00"}));
    // Rates are hundredths per hour. 2003 has 30.00 for one hour at 3000 plus 30.00 for half an
    // hour at 6000. 2004 has 0 plus 24.00 for two hours at 1200.
    EXPECT_EQ(fx.texts(t.Rate), (Texts{"60.00", "24.00"})); // 30 + 30, 0 + 24
    EXPECT_EQ(fx.totals.SumTime(), 15300);
    EXPECT_DOUBLE_EQ(*fx.totals.SumRate(), 84.0);
    // The period runs from the earliest to the latest record date under the node.
    EXPECT_EQ(fx.period, (Period{makeDate(2003, 5, 1), makeDate(2004, 2, 8)}));
}

TEST(TotalsTreeTest, DayGivesItsTopLevelProjectsTitledProject) {
    TotalsFixture fx(testing::clientsExample());
    fx.selectNode({"2004", "March", "12"});
    const TasksTotal::Fields& t = fx.totals.fields();
    EXPECT_EQ(fx.texts(t.Name), (Texts{"Clients"})); // Acme and Beta merged; Internal is on the 13th
    // The 12th holds 60 + 30 + 15 minutes, all under the top segment Clients.
    EXPECT_EQ(fx.texts(t.TotalTimeS), (Texts{"1:45:00"}));
    EXPECT_EQ(fx.visibleTitles(), (Texts{"Project", "Spent time", "Rate"}));

    TotalsFixture withInternal({
        {2004, 3, 12, 9 * 60, 60, "Clients\\Acme", "Design", 4000},
        {2004, 3, 12, 10 * 60, 30, "Clients\\Beta", "Support", 2000},
        {2004, 3, 12, 12 * 60, 20, "Internal", "Planning", 0},
    });
    withInternal.selectNode({"2004", "March", "12"});
    // The field ids of the first fixture work here too, since both fixtures build the same totals
    // fields.
    EXPECT_EQ(withInternal.texts(t.Name), (Texts{"Clients", "Internal"}));
    // Clients: 60 + 30 minutes. Internal: 20 minutes.
    EXPECT_EQ(withInternal.texts(t.Seconds), (Texts{"5400", "1200"}));
    EXPECT_EQ(withInternal.texts(t.Rate), (Texts{"50.00", "0.00"}));
    EXPECT_EQ(withInternal.visibleTitles(), (Texts{"Project", "Spent time", "Rate"}));
}

TEST(TotalsTreeTest, ProjectWithSubProjectsGivesThemThenItsOwnTasks) {
    TotalsFixture fx({
        {2004, 3, 12, 8 * 60, 10, "Clients", "Calls", 0},
        {2004, 3, 12, 9 * 60, 60, "Clients\\Acme", "Design", 4000},
        {2004, 3, 12, 10 * 60, 30, "Clients\\Acme\\Web", "Coding", 4000},
        {2004, 3, 12, 11 * 60, 30, "Clients\\Beta", "Support", 2000},
        {2004, 3, 12, 12 * 60, 5, "Clients", "Mail", 0},
        {2004, 3, 12, 13 * 60, 50, "Internal", "Planning", 0},
    });
    fx.selectNode({"2004", "March", "12", "Clients"});
    const TasksTotal::Fields& t = fx.totals.fields();
    // Sub-projects come first, then the project's own tasks. Internal falls outside the Clients
    // node.
    EXPECT_EQ(fx.texts(t.Name), (Texts{"Acme", "Beta", "Calls", "Mail"}));
    // Acme's 60 minutes plus Acme\Web's 30 make one Acme row of 5400 s.
    EXPECT_EQ(fx.texts(t.Seconds), (Texts{"5400", "1800", "600", "300"})); // Acme with Acme\Web
    EXPECT_EQ(fx.visibleTitles(), (Texts{"Project/Task", "Spent time", "Rate"}));
    // 90 + 30 + 10 + 5 minutes, which is 135 minutes.
    EXPECT_EQ(fx.totals.SumTime(), 8100);

    // Back at a year, the item column is titled plainly again.
    fx.selectNode({"2004"});
    EXPECT_EQ(fx.visibleTitles(), (Texts{"Month", "Spent time", "Rate"}));
    EXPECT_EQ(fx.texts(t.Month), (Texts{"March"}));
}

TEST(TotalsTreeTest, ProjectWithoutSubProjectsGivesItsTasks) {
    TotalsFixture fx(testing::clientsExample());
    fx.selectNode({"2004", "March", "12", "Clients", "Acme"});
    // Acme has no sub-projects, so each of its tasks is a row, sorted by name.
    EXPECT_EQ(fx.texts(fx.totals.fields().Name), (Texts{"Coding", "Design"}));
    EXPECT_EQ(fx.visibleTitles(), (Texts{"Task", "Spent time", "Rate"}));
}

TEST(TotalsTreeTest, SegmentComingBackStartsANewRow) {
    // Under a month with the top segments of the (day, project) groups, Clients comes back on
    // the 13th after Internal on the 12th: consecutive groups merge, that one does not.
    TotalsFixture fx({
        {2004, 3, 12, 9 * 60, 60, "Clients\\Acme", "Design", 0},
        {2004, 3, 12, 10 * 60, 30, "Clients\\Beta", "Support", 0},
        {2004, 3, 12, 11 * 60, 20, "Internal", "Planning", 0},
        {2004, 3, 13, 9 * 60, 15, "Clients\\Acme", "Design", 0},
    });
    // Sets up a month's range by hand, then fills with level 4 and prefix "*", the request a day
    // node produces in `TasksTotalRequestTest`. The top segments of the month's records then
    // become the rows.
    table::Table& t = fx.display.table();
    t.selectIndex(DisplayLog::kCustom);
    t.setRangeValues({2004, 3}, {2004, 3});
    SetTasksTotal({fx.totals, fx.columns, fx.period}, fx.display, 4, std::string("*"));
    EXPECT_EQ(fx.texts(fx.totals.fields().Name), (Texts{"Clients", "Internal", "Clients"}));
    // Clients on the 12th: 60 + 30 minutes. Internal: 20. Clients on the 13th: 15.
    EXPECT_EQ(fx.texts(fx.totals.fields().Seconds), (Texts{"5400", "1200", "900"}));
    EXPECT_EQ(fx.period, (Period{makeDate(2004, 3, 12), makeDate(2004, 3, 13)}));
}

TEST(TotalsTreeTest, LongTotalsKeepTheirHoursUnpadded) {
    std::vector<Rec> records;
    for (int day = 1; day <= 13; ++day) {
        records.push_back({2004, 3, day, 8 * 60, 10 * 60, "Internal", "Planning", 0});
    }
    TotalsFixture fx(records);
    // 5 minutes 9 seconds more on the 14th.
    LogRecord extra = testing::makeRecord({2004, 3, 14, 8 * 60, 0, "Internal", "Planning", 0}, 99);
    extra.timeDelta = (5 * 60 + 9) * 1000;
    fx.store.append(extra);
    // The constructor has already rebuilt, so the appended record needs another rebuild to reach
    // the display set and tree.
    testing::rebuild(fx.store, fx.display, fx.tree, defaultGroupingChain());
    fx.selectNode({});
    // Thirteen days of 10 hours make 130 hours. The hours are neither wrapped at 24 nor padded to
    // a fixed width.
    EXPECT_EQ(fx.texts(fx.totals.fields().TotalTimeS), (Texts{"130:05:09"}));
    EXPECT_EQ(fx.totals.SumTime(), 130 * 3600 + 5 * 60 + 9);
}

TEST(TotalsTreeTest, ShortDateFormatShowsTheDates) {
    // With Date first, the root's rows are dates and go into the RecordDate field.
    TotalsFixture fx(testing::clientsExample(), {"Date", "Project", "Task"});
    fx.selectNode({});
    EXPECT_EQ(fx.visibleTitles(), (Texts{"RecordDate", "Spent time", "Rate"}));
    // The 12th and the 13th.
    EXPECT_EQ(fx.texts(fx.totals.fields().RecordDate).size(), 2U);
    EXPECT_EQ(fx.columns.labelColumn(), TotalsColumns::RecordDate);
}

TEST(TotalsTreeTest, PeriodSpansEveryDateWhenProjectsComeFirst) {
    TotalsFixture fx(
        {
            {2004, 3, 13, 9 * 60, 60, "Alpha", "Design", 0},
            {2004, 3, 11, 9 * 60, 60, "Beta", "Design", 0},
            {2004, 3, 12, 9 * 60, 60, "Beta", "Support", 0},
        },
        {"Project", "Year", "Month", "Day", "Task"});
    fx.selectNode({});
    // The top segments go into the item field one level down, here Year, titled "Project".
    EXPECT_EQ(fx.texts(fx.totals.fields().Year), (Texts{"Alpha", "Beta"}));
    EXPECT_EQ(fx.visibleTitles(), (Texts{"Project", "Spent time", "Rate"}));
    // The period covers every record under the node, not only the first or last one listed.
    EXPECT_EQ(fx.period, (Period{makeDate(2004, 3, 11), makeDate(2004, 3, 13)}));
    fx.selectNode({"Beta"});
    EXPECT_EQ(fx.texts(fx.totals.fields().Year), (Texts{"2004"}));
    // Beta's records are on the 11th and the 12th.
    EXPECT_EQ(fx.period, (Period{makeDate(2004, 3, 11), makeDate(2004, 3, 12)}));
}

TEST(TotalsTreeTest, EmptySelectionClearsTotalsAndPeriod) {
    TotalsFixture fx({});
    fx.period = {makeDate(2004, 1, 1), makeDate(2004, 1, 2)};
    // Level 0 without a prefix is the request for the root of an empty tree, and it empties the
    // totals.
    SetTasksTotal({fx.totals, fx.columns, fx.period}, fx.display, 0, std::nullopt);
    EXPECT_TRUE(fx.totals.table().isEmpty());
    EXPECT_EQ(fx.totals.SumTime(), std::nullopt);
    EXPECT_EQ(totalRateText(fx.totals.SumRate()), "");
    // The period set before is reset to the default, unlike the calendar's empty day below.
    EXPECT_EQ(fx.period, Period{});
}

TEST(TotalsCalendarTest, DayGivesOneRowPerProjectAndTask) {
    TotalsFixture fx({
        {2004, 3, 12, 9 * 60, 60, "Clients\\Acme", "Design", 4000},
        {2004, 3, 12, 10 * 60, 30, "Clients\\Acme", "Coding", 3000},
        {2004, 3, 12, 11 * 60, 15, "Clients\\Acme", "Design", 4000},
        {2004, 3, 13, 8 * 60, 90, "Internal", "Planning", 0},
    });
    fx.selectDay(2004, 3, 12);
    const TasksTotal::Fields& t = fx.totals.fields();
    // Rows are sorted by task. The two Design records merge into one row.
    EXPECT_EQ(fx.texts(t.Name), (Texts{"Coding", "Design"}));
    EXPECT_EQ(fx.texts(t.TotalTime), (Texts{"0:30:00", "1:15:00"}));
    // Coding: half an hour at 3000 is 15.00. Design: 75 minutes at 4000 is 50.00.
    EXPECT_EQ(fx.texts(t.Rate), (Texts{"15.00", "50.00"}));
    EXPECT_EQ(fx.visibleTitles(), (Texts{"Project", "Task", "Spent time", "Rate"}));
    EXPECT_EQ(fx.columns.labelColumn(), TotalsColumns::Task);
    // The calendar fill shows times as times of day, in the TotalTime field rather than
    // TotalTimeS.
    EXPECT_TRUE(fx.columns.timeOfDay());
    EXPECT_EQ(totalRateText(fx.totals.SumRate()), "65.00");
    EXPECT_EQ(fx.period, (Period{makeDate(2004, 3, 12), makeDate(2004, 3, 12)}));
}

TEST(TotalsCalendarTest, DayTotalOfADayOrMoreIsNotWrapped) {
    // Two overlapping records of one task (possible through hand edits) make 28 hours.
    TotalsFixture fx({
        {2004, 3, 12, 0, 14 * 60, "Internal", "Planning", 100},
        {2004, 3, 12, 60, 14 * 60, "Internal", "Planning", 100},
    });
    fx.selectDay(2004, 3, 12);
    // 14 + 14 hours.
    EXPECT_EQ(fx.texts(fx.totals.fields().TotalTime), (Texts{"28:00:00"}));
    EXPECT_EQ(fx.totals.SumTime(), 28 * 3600);
}

TEST(TotalsCalendarTest, DayWithoutRecordsKeepsThePeriod) {
    TotalsFixture fx(testing::clientsExample());
    fx.selectDay(2004, 3, 12);
    const Period before = fx.period;
    fx.selectDay(2004, 3, 20);
    EXPECT_TRUE(fx.totals.table().isEmpty());
    EXPECT_EQ(fx.totals.SumTime(), std::nullopt);
    EXPECT_EQ(totalRateText(fx.totals.SumRate()), "");
    // A day with no records empties the totals but leaves the period of the last fill.
    EXPECT_EQ(fx.period, before);
}

// Three minutes at 2.50 an hour are exactly 0.125: every total shows it as the record does.
TEST(TotalsRoundingTest, HalfACentShowsAsTheRecordShowsIt) {
    TotalsFixture fx({{2004, 3, 12, 9 * 60, 3, "Internal", "Mail", 250}});
    // The number format of a record's own rate field is the reference every total must match.
    const std::string recordText = table::formatNumber(0.125, "#0.00");
    EXPECT_EQ(recordText, "0.12");
    fx.selectDay(2004, 3, 12);
    EXPECT_EQ(fx.texts(fx.totals.fields().Rate), (Texts{recordText}));
    EXPECT_EQ(totalRateText(fx.totals.SumRate()), recordText);
    for (const std::vector<std::string>& node :
         {std::vector<std::string>{}, std::vector<std::string>{"2004"}, std::vector<std::string>{"2004", "March"}}) {
        fx.selectNode(node);
        EXPECT_EQ(fx.texts(fx.totals.fields().Rate), (Texts{recordText})) << node.size();
        EXPECT_EQ(totalRateText(fx.totals.SumRate()), recordText) << node.size();
    }
}

TEST(SubProjectNameTest, Cases) {
    struct Case {
        const char* path;
        const char* prefix;
        const char* expected;
    };
    // A "*" prefix gives the path's top segment. Any other prefix gives the next segment below it,
    // or empty when the path does not continue below the prefix. Matching is case-sensitive.
    const Case cases[] = {
        {"Internal", "*", "Internal"},
        {"Clients\\Acme\\Web", "*", "Clients"},
        {"Clients\\Acme\\Web", "Clients", "Acme"},
        {"Clients\\Acme\\Web", "Clients\\Acme", "Web"},
        {"Clients\\Beta", "Clients", "Beta"},
        {"Clients", "Clients", ""},       // the project itself: nothing below it
        {"Internal", "Clients", ""},      // the prefix does not occur
        {"Clients\\Acme", "clients", ""}, // case counts
        {"", "*", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SubProjectName(c.path, c.prefix), c.expected) << c.path << " below " << c.prefix;
    }
}

TEST(TasksTotalRequestTest, FollowsTheNodesChildren) {
    TotalsFixture fx(testing::clientsExample());
    // The root asks for level 0 with no prefix.
    EXPECT_EQ(tasksTotalRequestFor(fx.tree, fx.find({})), (TasksTotalRequest{0, std::nullopt}));
    // A day asks for the project level, 4, with "*", that is, the top segments of its projects.
    EXPECT_EQ(tasksTotalRequestFor(fx.tree, fx.find({"2004", "March", "12"})), (TasksTotalRequest{4, "*"}));
    EXPECT_EQ(tasksTotalRequestFor(fx.tree, fx.find({"2004", "March", "12", "Clients"})),
              (TasksTotalRequest{4, "Clients"}));
    EXPECT_EQ(tasksTotalRequestFor(fx.tree, fx.find({"2004", "March", "12", "Clients", "Acme"})),
              (TasksTotalRequest{4, std::nullopt}));
}

} // namespace
} // namespace kn::testing
