/*
 * Tests the in-memory record table: the row order of each index, the group sums tied to an index,
 * the fields derived when a record is appended, and reading a record back out. The fixture appends
 * six records over two days, reads rows by walking the current index, and finds a row by its
 * TaskId before asking for a named sum. A sum is only available for the groups of the index
 * selected at that moment, so each check selects its index first.
 */
#include "reporter/logstore/record_store.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

// Milliseconds for a clock time: hms(1, 30) is 5,400,000.
constexpr TimeMs hms(int h, int m, int s = 0) {
    return ((h * 60 + m) * 60 + s) * 1000;
}

// timeEnd is set to start plus delta, so every test record is consistent.
LogRecord rec(int y, int m, int d, TimeMs start, TimeMs delta, const char* project, const char* task, double rate,
              const char* id) {
    LogRecord r;
    r.prolog = "";
    r.year = y;
    r.month = m;
    r.day = d;
    r.timeStart = start;
    r.timeEnd = start + delta;
    r.timeDelta = delta;
    r.project = project;
    r.name = task;
    r.rate = rate;
    r.taskId = id;
    return r;
}

class RecordStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two days, two projects; texts compare by bytes, so "B" < "Web" < "b".
        store_.append(rec(2004, 3, 7, hms(11, 0), hms(0, 30), "Garden\\Shed", "Paint", 2000, "4"));
        store_.append(rec(2004, 3, 7, hms(9, 0), hms(1, 0), "Garden\\Shed", "Paint", 2000, "1"));
        store_.append(rec(2004, 3, 7, hms(10, 0), hms(0, 15), "Acme", "Web", 4000, "2"));
        store_.append(rec(2004, 3, 8, hms(8, 0), hms(2, 0), "Acme", "Web", 4000, "3"));
        store_.append(rec(2004, 3, 8, hms(12, 0), hms(0, 45), "Acme", "b", 0, "5"));
        store_.append(rec(2004, 3, 8, hms(13, 0), hms(0, 5), "Acme", "B", 0, "6"));
    }

    // Walks from first to eof through the current index, so the result shows that index's order.
    std::vector<std::string> idsInOrder() {
        std::vector<std::string> ids;
        auto& t = store_.table();
        for (t.first(); !t.eof(); t.next()) {
            ids.emplace_back(t.current().asText(store_.fields().TaskId));
        }
        return ids;
    }

    // Moves the cursor to the row with that TaskId and reads the sum for the group containing it;
    // an empty result means the sum is not defined for the current index.
    std::optional<double> sumAtId(const char* id, const char* sum) {
        auto& t = store_.table();
        EXPECT_TRUE(t.locateText(store_.fields().TaskId, id));
        return t.aggregate(sum);
    }

    // Declared before store_ so it already holds its value when store_ is built from it.
    bool calculationSwitch_ = true;
    LogRecords store_{calculationSwitch_};
};

TEST_F(RecordStoreTest, OpensInTasksByProjectOrder) {
    EXPECT_EQ(store_.table().currentIndex().name, "TasksByProject");
    // Day first, then project and task by bytes: on 7 March Acme (2) precedes Garden\Shed (4, 1),
    // and on 8 March B (6), Web (3), b (5) follow; ids 4 and 1 stay in append order whatever their
    // start times.
    EXPECT_EQ(idsInOrder(), (std::vector<std::string>{"2", "4", "1", "6", "3", "5"}));
}

TEST_F(RecordStoreTest, EachOrderSortsByItsFields) {
    store_.table().selectIndex(LogRecords::kByTimeStart);
    // By day, then start time: 9:00, 10:00, 11:00 on the 7th, then 8:00, 12:00, 13:00 on the 8th.
    EXPECT_EQ(idsInOrder(), (std::vector<std::string>{"1", "2", "4", "3", "5", "6"}));
    store_.table().selectIndex(LogRecords::kProjectsByDate);
    // equal keys (ids 4 and 1) keep the order in which they were added
    EXPECT_EQ(idsInOrder(), (std::vector<std::string>{"6", "2", "3", "5", "4", "1"}));
}

TEST_F(RecordStoreTest, GroupSumsFollowTheirOrder) {
    store_.table().selectIndex(LogRecords::kTasksByProject);
    // Sums are in seconds: ids 1 and 4 give 3600 + 1800 = 5400, and id 2 adds 900.
    EXPECT_EQ(sumAtId("1", "SumTime3"), 5400 + 900); // the whole of 7 March
    EXPECT_EQ(sumAtId("1", "SumTime5"), 5400);       // Garden\Shed / Paint that day
    // The whole store, 16,500 seconds.
    EXPECT_EQ(sumAtId("3", "SumTime1"), 5400 + 900 + 7200 + 2700 + 300);
    EXPECT_DOUBLE_EQ(*sumAtId("3", "SumRate3"), 80.0); // 2 h at 40.00
    EXPECT_DOUBLE_EQ(*sumAtId("1", "SumRate4"), 30.0); // 1.5 h at 20.00
    EXPECT_FALSE(sumAtId("1", "SumTimeProject2"));     // not the current order
    store_.table().selectIndex(LogRecords::kProjectsByDate);
    EXPECT_EQ(sumAtId("2", "SumTimeProject2"), 900 + 7200); // Acme / Web over both days
    EXPECT_EQ(sumAtId("2", "SumTimeProject1"), 900 + 7200 + 2700 + 300);
    // A quarter hour plus two hours at 40.00 gives 10 + 80.
    EXPECT_DOUBLE_EQ(*sumAtId("2", "SumRateProject2"), 90.0);
}

TEST_F(RecordStoreTest, DerivedFieldsFilledOnEntry) {
    ASSERT_TRUE(store_.table().locateText(store_.fields().TaskId, "1"));
    const auto row = store_.table().current();
    const auto& f = store_.fields();
    // Derived values for id 1: Seconds from its one-hour delta, dRate as the stored 2000 divided
    // by 100, and Days as year * 366 + month * 31 + day, here 733,464 + 93 + 7 = 733,564.
    EXPECT_EQ(row.asInt32(f.Seconds), 3600);
    EXPECT_EQ(row.asDate(f.RecordDate), makeDate(2004, 3, 7));
    EXPECT_DOUBLE_EQ(row.asDouble(f.dRate), 20.0);
    EXPECT_EQ(row.asInt32(f.Days), 2004 * 366 + 3 * 31 + 7);
    // Compacted is false for an empty prolog; the record with "[CMP]" further down reads true.
    EXPECT_FALSE(row.asBool(f.Compacted));
    EXPECT_EQ(row.displayText(f.dRate), "20.00");
    EXPECT_EQ(row.displayText(f.TimeDelta), "1:00:00");
    EXPECT_EQ(row.field(f.TimeStart).displayLabel(), "Start time");
}

TEST(RecordStore, CalculationSwitchOffLeavesDerivedFieldsEmpty) {
    bool calculationSwitch = false;
    LogRecords store(calculationSwitch);
    LogRecord r = rec(2004, 3, 7, 0, hms(1, 0), "P", "T", 2500, "9");
    r.rate.reset();
    store.append(r);
    store.table().first();
    // With the switch off nothing is derived, not even Seconds.
    EXPECT_TRUE(store.table().current().isNull(store.fields().Seconds));
    EXPECT_EQ(store.table().current().asDouble(store.fields().Rate), 0.0); // an empty rate is stored as 0
    EXPECT_EQ(store.current().rate, 0.0);
}

TEST(RecordStore, CurrentGivesBackWhatWasStored) {
    bool calculationSwitch = true;
    LogRecords store(calculationSwitch);
    LogRecord r =
        rec(2004, 3, 7, hms(9, 5, 7), hms(1, 14, 53), "Caf\xE9\\Menu", "Tom & Jerry", 1250.5, "12345678901234");
    r.prolog = "[CMP]";
    store.append(r);
    store.table().first();
    // The round trip keeps the prolog, the non-ASCII byte, the backslash and the half rate
    // exactly.
    EXPECT_EQ(store.current(), r);
    EXPECT_TRUE(store.table().current().asBool(store.fields().Compacted));
}

TEST(RecordStore, MissingValuesStayMissing) {
    bool calculationSwitch = true;
    LogRecords store(calculationSwitch);
    LogRecord r;
    r.month = 3;
    r.timeDelta = hms(0, 10);
    store.append(r);
    store.table().first();
    LogRecord expected = r;
    expected.rate = 0.0; // the only value filled in on entry
    EXPECT_EQ(store.current(), expected);
    const auto row = store.table().current();
    // Without year and day no date or day count can be formed, yet Seconds still comes from the
    // delta: 10 minutes give 600.
    EXPECT_TRUE(row.isNull(store.fields().RecordDate));
    EXPECT_TRUE(row.isNull(store.fields().Days));
    EXPECT_EQ(row.asInt32(store.fields().Seconds), 600);
}

} // namespace
} // namespace kn::testing
