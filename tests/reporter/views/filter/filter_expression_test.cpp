/*
 * Tests FilterExpression, which turns FilterSettings into a filter text and a row predicate over
 * the record store's fields. The date range, the projects and the tasks are each optional, and the
 * helpers below build settings with just one of them set. The text and the predicate join
 * whichever conditions are in force with and.
 */
#include "reporter/views/filter/filter_expression.h"
#include "reporter/views/support/view_test_records.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

using testing::Rec;

// Sets only the date range; projects and tasks stay unset.
FilterSettings dates(Date first, Date last) {
    FilterSettings s;
    s.dates = FilterSettings::DateRange{first, last};
    return s;
}

FilterSettings projects(std::vector<std::string> names) {
    FilterSettings s;
    s.projects = std::move(names);
    return s;
}

FilterSettings tasks(std::vector<std::string> names) {
    FilterSettings s;
    s.tasks = std::move(names);
    return s;
}

TEST(FilterExpression, TextNamesEveryCondition) {
    // With no condition set, the text is empty.
    EXPECT_EQ(FilterExpression(FilterSettings{}).text(), "");
    // Dates are written as quoted year-month-day values, and both ends are inclusive comparisons.
    EXPECT_EQ(FilterExpression(dates(makeDate(2004, 3, 12), makeDate(2004, 3, 31))).text(),
              "RecordDate >= '2004-03-12' and RecordDate <= '2004-03-31'");
    FilterSettings all = dates(makeDate(2004, 1, 1), makeDate(2004, 1, 2));
    all.projects = std::vector<std::string>{"Clients\\Acme", "O'Neil"};
    all.tasks = std::vector<std::string>{"Paint"};
    // A quote inside a name is doubled, a backslash stays as it is, and tasks are matched on the
    // Name field.
    EXPECT_EQ(FilterExpression(all).text(), "RecordDate >= '2004-01-01' and RecordDate <= '2004-01-02' and "
                                            "Project in ('Clients\\Acme', 'O''Neil') and Name in ('Paint')");
}

TEST(FilterExpression, TickedButEmptyListsRestrictNothing) {
    // Lists that are set but empty add no condition and report as empty.
    FilterSettings s = projects({});
    s.tasks = std::vector<std::string>{};
    const FilterExpression filter(s);
    EXPECT_EQ(filter.text(), "");
    EXPECT_TRUE(filter.projects().empty());
    EXPECT_TRUE(filter.tasks().empty());
}

TEST(FilterExpression, ListsInForceAreKept) {
    FilterSettings s = projects({"Internal", "Garden"});
    s.tasks = std::vector<std::string>{"Paint"};
    const FilterExpression filter(s);
    // The names in force are kept in the order given.
    EXPECT_EQ(filter.projects(), (std::vector<std::string>{"Internal", "Garden"}));
    EXPECT_EQ(filter.tasks(), (std::vector<std::string>{"Paint"}));
}

struct MatchCase {
    const char* name;
    FilterSettings settings;
    std::vector<std::string> passingIds;
};

class FilterMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(FilterMatchTest, PassesExactlyTheseRecords) {
    bool calculation = true;
    LogRecords store(calculation);
    testing::fill(store, {
                             {2004, 3, 11, 0, 10, "Clients\\Acme", "Design"},
                             {2004, 3, 12, 0, 10, "Clients", "Design"},
                             {2004, 3, 13, 0, 10, "Clients\\Acme", "design"},
                             {2004, 3, 14, 0, 10, "clients\\acme", "Paint"},
                             {2004, 3, 15, 0, 10, "Internal", "Paint"},
                         });
    // 30 February is no real date, so this record's RecordDate stays empty; id 6 passes only
    // filters that set no dates.
    LogRecord undated = testing::makeRecord({2004, 2, 30, 0, 10, "Internal", "Paint"}, 6);
    store.append(undated); // 30 February: no RecordDate
    // The predicate reads fields through the store's field set, so it is built after the store.
    const auto pass = FilterExpression(GetParam().settings).predicate(store.fields());
    std::vector<std::string> passing;
    auto& t = store.table();
    for (t.first(); !t.eof(); t.next()) {
        if (pass(t.current())) {
            passing.emplace_back(t.current().asText(store.fields().TaskId));
        }
    }
    // The ids are single digits, so sorting them as text gives numeric order and frees the check
    // from store order.
    std::sort(passing.begin(), passing.end());
    EXPECT_EQ(passing, GetParam().passingIds);
}

// Names match exactly and with letter case: clients\acme and design count as different names. A
// parent project leaves its sub-projects out, and a reversed date range passes nothing.
INSTANTIATE_TEST_SUITE_P(
    Filters, FilterMatchTest,
    ::testing::Values(MatchCase{"NothingRestricts", FilterSettings{}, {"1", "2", "3", "4", "5", "6"}},
                      MatchCase{
                          "DatesIncludeBothEnds", dates(makeDate(2004, 3, 12), makeDate(2004, 3, 14)), {"2", "3", "4"}},
                      MatchCase{"OneDay", dates(makeDate(2004, 3, 15), makeDate(2004, 3, 15)), {"5"}},
                      MatchCase{"ReversedDatesPassNothing", dates(makeDate(2004, 3, 14), makeDate(2004, 3, 12)), {}},
                      MatchCase{"ProjectsExactlyAsListed", projects({"Clients\\Acme"}), {"1", "3"}},
                      MatchCase{"ParentProjectLeavesSubProjectsOut", projects({"Clients"}), {"2"}},
                      MatchCase{"TasksExactlyAsListed", tasks({"Design"}), {"1", "2"}},
                      MatchCase{"TasksOfSeveralNames", tasks({"Paint", "design"}), {"3", "4", "5", "6"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilterExpression, ConditionsHoldTogether) {
    bool calculation = true;
    LogRecords store(calculation);
    testing::fill(store, {{2004, 3, 12, 0, 10, "Internal", "Paint"},
                          {2004, 3, 13, 0, 10, "Internal", "Paint"},
                          {2004, 3, 12, 0, 10, "Internal", "Design"},
                          {2004, 3, 12, 0, 10, "Garden", "Paint"}});
    FilterSettings s = dates(makeDate(2004, 3, 12), makeDate(2004, 3, 12));
    s.projects = std::vector<std::string>{"Internal"};
    s.tasks = std::vector<std::string>{"Paint"};
    auto& t = store.table();
    // The table takes both the text and the predicate; setFiltered then switches the filter on,
    // after which only records passing all three conditions count.
    t.setFilter(FilterExpression(s).text(), FilterExpression(s).predicate(store.fields()));
    t.setFiltered(true);
    ASSERT_EQ(t.recordCount(), 1U);
    t.first();
    // Only record 1 matches the date, the project and the task at once.
    EXPECT_EQ(t.current().asText(store.fields().TaskId), "1");
}

} // namespace
} // namespace kn::testing
