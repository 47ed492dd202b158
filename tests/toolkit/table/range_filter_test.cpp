/*
 * Tests the table's key ranges and filters over the sample log rows. SampleRanges loads the sample
 * rows, adds a one-field ByDate index and sets the date format that date keys are parsed with.
 * Each RangeCase selects an index, sets a low and a high key, and checks the visible rows, the
 * record count and the cursor. The other tests check four things: keys that do not convert are
 * refused with a readable text, selecting an index drops the range, a filter combines with a range
 * and keeps its text when switched off, and posting an edit rechecks the filter.
 */
#include "log_fixture.h"
#include "toolkit/table/table.h"
#include "toolkit/table/table_error.h"

#include <gtest/gtest.h>

namespace kn::testing {

using namespace table;
namespace {

using testing::LogTable;
using testing::sampleRows;
using Texts = std::vector<std::string>;

class SampleRanges : public ::testing::Test {
protected:
    void SetUp() override {
        log.addAll(sampleRows());
        // ByDate is on the record date alone, so a single text such as "07.03.2004" is its whole
        // key.
        log.table.addIndex({"ByDate", {log.f.recordDate}, 1});
        // With this format "07.03.2004" parses as a ByDate key, while "2004-03-07" is refused as
        // not a valid date.
        log.table.setLocaleFormats({"dd.MM.yyyy", "AM", "PM"});
    }
    LogTable log;
};

// Low and high hold one text per index field in order, and an empty list leaves that end of the
// range open. Expected lists row ids in index order, not id order, as in OneDay's 1, 0, 6, 2.
struct RangeCase {
    const char* name;
    const char* index;
    Texts low;
    Texts high;
    std::vector<RowId> expected;
};

class RangeCases : public SampleRanges, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeCases, ShowsTheRowsBetweenTheKeys) {
    const RangeCase& c = GetParam();
    log.table.selectIndex(c.index);
    log.table.setRange(c.low, c.high);
    EXPECT_EQ(log.visibleRows(), c.expected);
    EXPECT_EQ(log.table.recordCount(), c.expected.size());
    // The guard is needed because front() on an empty vector is undefined; the cases that expect
    // no rows skip the cursor check.
    if (!c.expected.empty()) {
        EXPECT_EQ(log.table.currentRow(), c.expected.front()); // a range starts at its first row
    }
}

// A key shorter than the index matches by prefix. YearMonth's {"2004", "3"} takes every row of
// March 2004, while OneDay narrows to the 7th and drops row 3, which DaysAcrossMonths shows to be
// on the 8th. Blanks around a number are ignored, project texts compare with case, and a low key
// above the high key yields no rows.
INSTANTIATE_TEST_SUITE_P(
    Keys, RangeCases,
    ::testing::Values(
        RangeCase{"YearMonth", "TasksByProject", {"2004", "3"}, {"2004", "3"}, {1, 0, 6, 2, 3}},
        RangeCase{"OneDay", "TasksByProject", {"2004", "3", "7"}, {"2004", "3", "7"}, {1, 0, 6, 2}},
        RangeCase{"DaysAcrossMonths", "ByTimeStart", {"2004", "3", "8"}, {"2005", "1", "2"}, {3, 4, 5}},
        RangeCase{"BlanksAroundNumbers", "TasksByProject", {" 2005 "}, {"2005"}, {5}},
        RangeCase{"Project", "ProjectsByDate", {"Garden\\Shed"}, {"Garden\\Shed"}, {1, 0, 6, 3}},
        RangeCase{"ProjectCaseMatters", "ProjectsByDate", {"office"}, {"office"}, {}},
        RangeCase{"ProjectAndTask", "ProjectsByDate", {"Office", "Mail"}, {"Office", "Mail"}, {2, 4}},
        RangeCase{"Date", "ByDate", {"07.03.2004"}, {"08.03.2004"}, {0, 1, 2, 6, 3}},
        RangeCase{"TimeOfDay", "ByTimeStart", {"2004", "3", "7", "8:30"}, {"2004", "3", "7", "12:00:00"}, {0, 2}},
        RangeCase{"OpenHighEnd", "TasksByProject", {"2004", "4"}, {}, {4, 5}},
        RangeCase{"OpenLowEnd", "TasksByProject", {}, {"2004", "3", "7"}, {1, 0, 6, 2}},
        RangeCase{"LowAboveHigh", "TasksByProject", {"2005"}, {"2004"}, {}},
        RangeCase{"NothingInBetween", "TasksByProject", {"2004", "5"}, {"2004", "12"}, {}}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// The seven sample rows have ids 0 to 6, so the added rows get 7, 8 and 9. "Garden" (7) and
// "Garden\\Pond" (8) fall inside the range, while "Gardening" (9) stays out.
TEST_F(SampleRanges, ProjectRangeTakesSubProjects) {
    log.add({2004, 5, 1, "8:00:00", "Garden", "Rake", 10, 0.0});
    log.add({2004, 5, 1, "8:00:00", "Garden\\Pond", "Dig", 10, 0.0});
    log.add({2004, 5, 1, "8:00:00", "Gardening", "Read", 10, 0.0});
    log.table.selectIndex("ProjectsByDate");
    log.table.setRange(Texts{"Garden"}, Texts{"Garden\\Shed"});
    EXPECT_EQ(log.visibleRows(), (std::vector<RowId>{7, 8, 1, 0, 6, 3}));
}

struct BadKey {
    const char* index;
    Texts low;
    const char* message;
};

// Each bad key is passed as both ends of the range. hasRange staying false shows that a refused
// setRange leaves no range behind, and ADD_FAILURE only runs when no TableError is thrown.
TEST_F(SampleRanges, KeysThatDoNotConvertAreRefusedWithAReadableText) {
    const BadKey cases[] = {
        {"TasksByProject", {"20x4"}, "'20x4' is not a valid integer value"},
        {"ByDate", {"2004-03-07"}, "'2004-03-07' is not a valid date"},
        {"ByTimeStart", {"2004", "3", "7", "9h"}, "'9h' is not a valid time"},
        {"ByTimeStart", {"1", "2", "3", "4:00", "5"}, "The range has more values than index 'ByTimeStart' has fields"},
    };
    for (const BadKey& c : cases) {
        log.table.selectIndex(c.index);
        try {
            log.table.setRange(c.low, c.low);
            ADD_FAILURE() << "accepted " << c.low.front();
        } catch (const TableError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_FALSE(log.table.hasRange());
    }
}

// The range is set on whichever index is current after SetUp. Selecting another index removes it,
// so all seven rows count again.
TEST_F(SampleRanges, SelectingAnIndexDropsTheRange) {
    log.table.setRange(Texts{"2005"}, Texts{"2005"});
    ASSERT_EQ(log.table.recordCount(), 1U);
    log.table.selectIndex("TasksByProject");
    EXPECT_FALSE(log.table.hasRange());
    EXPECT_EQ(log.table.recordCount(), 7U);
}

TEST_F(SampleRanges, FilterOnAndOffKeepsItsText) {
    log.table.setFilter("Project = 'Office'", [&](const RowView& r) { return r.asText(log.f.project) == "Office"; });
    EXPECT_EQ(log.table.recordCount(), 7U); // filtering still off
    log.table.setFiltered(true);
    EXPECT_EQ(log.visibleRows(), (std::vector<RowId>{2, 4, 5}));
    // With the filter on, the range keeps the 2004 rows among the three Office rows, which are 2
    // and 4, so the filter and the range both apply.
    log.table.setRange(Texts{"2004"}, Texts{"2004"});
    EXPECT_EQ(log.visibleRows(), (std::vector<RowId>{2, 4}));
    log.table.first();
    EXPECT_EQ(log.table.aggregate("SumTime1"), 900); // sums see the filtered rows
    log.table.setFiltered(false);
    EXPECT_EQ(log.table.filterText(), "Project = 'Office'");
    EXPECT_FALSE(log.table.isFiltered());
    // The count is six because the 2004 range is still set: with the filter off it only drops row
    // 5, the one 2005 row.
    EXPECT_EQ(log.table.recordCount(), 6U);
}

// Posting the edit rechecks the filter, so row 2, now "Home", leaves the visible rows at once.
TEST_F(SampleRanges, AnEditedRowLeavesTheFilterWhenItNoLongerMatches) {
    log.table.setFilter("Office", [&](const RowView& r) { return r.asText(log.f.project) == "Office"; });
    log.table.setFiltered(true);
    ASSERT_TRUE(log.table.gotoRow(2));
    log.table.edit().setText(log.f.project, "Home");
    log.table.post();
    EXPECT_EQ(log.visibleRows(), (std::vector<RowId>{4, 5}));
}

} // namespace
} // namespace kn::testing
