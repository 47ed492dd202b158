/*
 * Tests the status bar texts: day captions, record counts, periods and the scope text built for a
 * node of the data tree. ScopeTextTest fills a store, rebuilds the display set and tree with a
 * grouping chain, walks the tree by captions, and restricts the display set to that node before
 * GetDataScopeStr reads it. Scope text lines are joined by "\n\r", and the last line names the
 * grouping order.
 */
#include "reporter/views/status/status_texts.h"
#include "reporter/views/support/view_test_records.h"
#include "reporter/views/tree/node_range.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

TEST(DayCaption, TodayYesterdayOrTheDate) {
    const Date today = makeDate(2004, 3, 12);
    const LocaleFormats formats{"dd.MM.yyyy"};
    // The reference day gives "Today" and the day before gives "Yesterday"; every other day, a
    // later one too, gets the short date format.
    EXPECT_EQ(dayCaption(today, today, formats), "Today");
    EXPECT_EQ(dayCaption(today - 1, today, formats), "Yesterday");
    EXPECT_EQ(dayCaption(today - 2, today, formats), "10.03.2004");
    EXPECT_EQ(dayCaption(today + 1, today, formats), "13.03.2004");
    // "Yesterday" also holds across a year change.
    EXPECT_EQ(dayCaption(makeDate(2005, 1, 1) - 1, makeDate(2005, 1, 1), formats), "Yesterday");
}

TEST(StatusTexts, CountAndPeriod) {
    // Both texts begin with a space.
    EXPECT_EQ(recordCountText(0), " Number of records: 0");
    EXPECT_EQ(recordCountText(1234567), " Number of records: 1234567");
    EXPECT_EQ(periodText({makeDate(2003, 12, 20), makeDate(2004, 1, 10)}, LocaleFormats{"d/M/yyyy"}),
              " Data for period from 20/12/2003 to 10/1/2004");
}

class ScopeTextTest : public ::testing::Test {
protected:
    void SetUp() override { display_.table().setLocaleFormats(LocaleFormats{"dd.MM.yyyy"}); }

    // Walks from the root one child caption at a time, so an empty list leaves the root. The
    // display set must be restricted to the node before GetDataScopeStr reads it.
    DataScope scopeOf(const std::vector<std::string>& captions, const std::vector<std::string>& projects = {},
                      const std::vector<std::string>& tasks = {}) {
        DataTree::NodeId node = DataTree::kRoot;
        for (const std::string& caption : captions) {
            node = tree_.childWithCaption(node, caption);
        }
        auto& t = display_.table();
        t.selectIndex(DisplayLog::kCustom);
        restrictToNode(display_, tree_, node);
        return GetDataScopeStr(ScopeInputs{tree_, node, display_, projects, tasks});
    }

    bool calculation_ = true;
    LogRecords store_{calculation_};
    DisplayLog display_{calculation_};
    DataTree tree_;
};

TEST_F(ScopeTextTest, RootSpansThePeriodAndNamesTheOrder) {
    testing::fill(store_, testing::clientsExample());
    testing::rebuild(store_, display_, tree_, defaultGroupingChain());
    const DataScope scope = scopeOf({});
    EXPECT_EQ(scope.text, "Data for period from 12.03.2004 to 13.03.2004\n\r"
                          "Data grouping order: Year, Month, Day, Project, Task");
    ASSERT_TRUE(scope.period);
    // The period spans the first and last days of the records, here 12 and 13 March 2004.
    EXPECT_EQ(*scope.period, (Period{makeDate(2004, 3, 12), makeDate(2004, 3, 13)}));
}

TEST_F(ScopeTextTest, ProjectNodeNamesItsPathAndOneDayOneDate) {
    testing::fill(store_, testing::clientsExample());
    testing::rebuild(store_, display_, tree_, defaultGroupingChain());
    // A one-day node gets "for date" instead of a period. A node under a project names that
    // project, so the "Internal" filter is not listed.
    EXPECT_EQ(scopeOf({"2004", "March", "12", "Clients", "Acme"}, {"Internal"}).text,
              "Data for date 12.03.2004\n\r"
              "and for project: 'Clients\\Acme'\n\r"
              "Data grouping order: Year, Month, Day, Project, Task");
}

TEST_F(ScopeTextTest, FilterListsAreNamedWhenTheNodeNamesNoProjectOrTask) {
    testing::fill(store_, testing::clientsExample());
    testing::rebuild(store_, display_, tree_, {"Date", "Project", "Task"});
    // Here the node names neither project nor task, so both filter lists appear in plural form,
    // quoted and joined by commas.
    EXPECT_EQ(scopeOf({"12.03.2004"}, {"Clients\\Acme", "Clients\\Beta"}, {"Design"}).text,
              "Data for date 12.03.2004\n\r"
              "and for project(s): 'Clients\\Acme','Clients\\Beta'\n\r"
              "and for task(s): 'Design'\n\r"
              "Data grouping order: Date, Project, Task");
}

TEST_F(ScopeTextTest, TaskNodesAreNamedByCaption) {
    testing::fill(store_, testing::clientsExample());
    testing::rebuild(store_, display_, tree_, {"Task", "Project", "Year", "Month", "Day"});
    // The task comes from the node's caption, so the "Coding" filter is not listed.
    EXPECT_EQ(scopeOf({"Design", "Clients", "Acme"}, {}, {"Coding"}).text,
              "Data for date 12.03.2004\n\r"
              "and for project: 'Clients\\Acme'\n\r"
              "and for task: 'Design'\n\r"
              "Data grouping order: Task, Project, Year, Month, Day");
}

TEST_F(ScopeTextTest, NothingInViewGivesNoText) {
    testing::rebuild(store_, display_, tree_, defaultGroupingChain());
    // kNone stands for no node in view: the text is empty and no period is set.
    const DataScope scope = GetDataScopeStr(ScopeInputs{tree_, DataTree::kNone, display_, {}, {}});
    EXPECT_EQ(scope.text, "");
    EXPECT_FALSE(scope.period);
}

} // namespace
} // namespace kn::testing
