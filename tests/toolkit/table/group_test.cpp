/*
 * Checks how a table's groups and per-group sums follow its current index, using the seven sample
 * log rows and one random table. A group at level L holds consecutive records that agree on the
 * index's first L key fields, so level 0 is the whole visible set. isFirstInGroupAt and
 * isLastInGroupAt report a group's edges, and aggregate returns the sum for the current record's
 * group. The tests move with first, next, moveTo and gotoRow, then check sums against hand totals,
 * formatNumber's rounding, a range, switching aggregates off and on, and switching indexes away
 * and back. The random test compares states and sums with a brute-force grouping.
 */
#include "log_fixture.h"
#include "toolkit/table/display_format.h"
#include "toolkit/table/table.h"
#include "toolkit/table/table_error.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace kn::testing {

using namespace table;
namespace {

using testing::LogTable;
using testing::sampleRows;

// Each test starts from a fresh LogTable holding sampleRows, so row ids 0..6 match the sample's
// order.
class SampleGroups : public ::testing::Test {
protected:
    void SetUp() override { log.addAll(sampleRows()); }

    // Reads the aggregate named by prefix plus level. For example, sumAt("SumTime", 3) reads
    // "SumTime3", the day total on TasksByProject. The tests expect nullopt when that aggregate's
    // index is not current, when aggregates are off, or when its group holds only nulls.
    std::optional<double> sumAt(const std::string& name, int level) {
        return log.table.aggregate(name + std::to_string(level));
    }

    LogTable log;
};

// Per position of "TasksByProject" (rows 1, 0, 6, 2, 3, 4, 5): how many leading key fields the
// row shares with the row before, which decides the group states.
TEST_F(SampleGroups, FirstAndLastOfGroupPerLevel) {
    // r0 shares year, month, day and project with r1 before it, so 4. r6 matches r0 on all five
    // fields, so 5. r2 differs from r6 at the project, so 3. Then r3 changes the day (2), r4 the
    // month (1) and r5 the year (0).
    const std::vector<int> shared = {0, 4, 5, 3, 2, 1, 0};
    log.table.selectIndex("TasksByProject");
    for (std::size_t p = 0; p < shared.size(); ++p) {
        for (int level = 0; level <= 5; ++level) {
            SCOPED_TRACE("position " + std::to_string(p) + " level " + std::to_string(level));
            // A record starts a group at level L when it shares fewer than L fields with its
            // predecessor. At position 3, r2 shares 3, so it opens groups at levels 4 and 5 only.
            // At level 0 no count is below 0, so only position 0 starts a group.
            const bool first = p == 0 || shared[p] < level;
            // Ending a group uses the next record's count. Position 2 (r6) is last at levels 4 and
            // 5 because r2 after it shares only 3.
            const bool last = p + 1 == shared.size() || shared[p + 1] < level;
            EXPECT_EQ(log.table.isFirstInGroupAt(p, level), first);
            EXPECT_EQ(log.table.isLastInGroupAt(p, level), last);
        }
    }
    // Position 3 holds r2, so the current-record forms must give the level 4 and level 3 answers
    // above. Level 6 is past this index's five key fields and throws.
    log.table.moveTo(3);
    EXPECT_TRUE(log.table.isFirstInGroup(4));
    EXPECT_FALSE(log.table.isFirstInGroup(3));
    EXPECT_THROW((void)log.table.isFirstInGroup(6), TableError);
}

// Expected time sums of one record's enclosing groups on the index under test, coarsest first.
struct SumRow {
    RowId row;
    std::vector<double> time; // levels 1..5
};

TEST_F(SampleGroups, TimeSumsFollowTheCurrentOrder) {
    // Totals from sampleRows: year 2004 is 8460 minus r5's 60 = 8400. March drops r4's 300 (8100),
    // and the 7th drops r3's 1200 (6900). Garden\Shed that day is 1800+3600+900 = 6300, and the
    // task level splits Build (1800) from Paint (3600+900 = 4500).
    const std::vector<SumRow> byTasks = {
        {1, {8400, 8100, 6900, 6300, 1800}}, {0, {8400, 8100, 6900, 6300, 4500}}, {6, {8400, 8100, 6900, 6300, 4500}},
        {2, {8400, 8100, 6900, 600, 600}},   {3, {8400, 8100, 1200, 1200, 1200}}, {4, {8400, 300, 300, 300, 300}},
        {5, {60, 60, 60, 60, 60}},
    };
    // On ProjectsByDate level 1 is the project. Garden\Shed is 1800+3600+900+1200 = 7500 and
    // Office is 600+300+60 = 960; the deeper levels narrow by task, then year, month and day.
    const std::vector<SumRow> byProjects = {
        {1, {7500, 1800, 1800, 1800, 1800}}, {0, {7500, 5700, 5700, 5700, 4500}}, {6, {7500, 5700, 5700, 5700, 4500}},
        {3, {7500, 5700, 5700, 5700, 1200}}, {5, {960, 60, 60, 60, 60}},          {2, {960, 900, 900, 600, 600}},
        {4, {960, 900, 900, 300, 300}},
    };
    // Each case walks one index and expects the other index's sums to have no value, because only
    // the current index's aggregates answer.
    const struct {
        const char* index;
        const char* sum;
        const char* otherSum;
        const std::vector<SumRow>& rows;
    } cases[] = {{"TasksByProject", "SumTime", "SumTimeProject", byTasks},
                 {"ProjectsByDate", "SumTimeProject", "SumTime", byProjects}};
    for (const auto& c : cases) {
        log.table.selectIndex(c.index);
        log.table.first();
        for (const SumRow& expected : c.rows) {
            ASSERT_EQ(log.table.currentRow(), expected.row);
            for (int level = 1; level <= 5; ++level) {
                SCOPED_TRACE(std::string(c.sum) + std::to_string(level) + " row " + std::to_string(expected.row));
                EXPECT_EQ(sumAt(c.sum, level), expected.time[static_cast<std::size_t>(level - 1)]);
                EXPECT_EQ(sumAt(c.otherSum, level), std::nullopt); // its index is not current
            }
            // Total has no index and level 0, so every record reports the sum of all seven rows,
            // 8460, whatever the order.
            EXPECT_EQ(log.table.aggregate("Total"), 8460);
            log.table.next();
        }
    }
}

TEST_F(SampleGroups, MoneySumsRoundToTwoDecimalsAndAllNullGroupsAreNull) {
    log.table.selectIndex("TasksByProject");
    // r2 is the only member of its level 4 group and its rate is null, so that sum has no value
    // rather than 0. The day sum counts the others: 10.00+5.50+2.50 = 18.0.
    ASSERT_TRUE(log.table.gotoRow(2)); // the day's only "Office" row has no rate
    EXPECT_EQ(sumAt("SumRate", 4), std::nullopt);
    EXPECT_EQ(sumAt("SumRate", 3), 18.0);
    EXPECT_EQ(sumAt("SumRate", 1), 22.38); // 22.375
    ASSERT_TRUE(log.table.gotoRow(4));
    EXPECT_EQ(sumAt("SumRate", 5), 0.12); // 0.125, rounded as a record's own "#0.00" text is
}

// A money sum rounds as the value's own two-decimal text does, so a group of one record shows
// what the record shows.
TEST(MoneySums, RoundAsTheDisplayFormatDoes) {
    // Each rate gets a one-row table, so SumRate1 is that rate alone after rounding. The values
    // include ties at the third decimal and negatives, and both numbers must give the same "#0.00"
    // text.
    for (const double rate : {0.125, 0.375, -0.125, 22.375, 0.135, 1.005, 2.675, 0.005, -0.005}) {
        LogTable log;
        LogRow row = sampleRows().front();
        row.rate = rate;
        log.add(row);
        log.table.moveTo(0);
        const std::optional<double> sum = log.table.aggregate("SumRate1");
        ASSERT_TRUE(sum.has_value()) << rate;
        EXPECT_EQ(formatNumber(*sum, "#0.00"), formatNumber(rate, "#0.00")) << rate;
        // A negative rate whose sum rounds to zero must come back as +0, not -0.
        EXPECT_FALSE(std::signbit(*sum) && *sum == 0) << rate << ": a sum of nothing has no sign";
    }
}

TEST_F(SampleGroups, RangeClipsTheGroupsItCuts) {
    log.table.selectIndex("TasksByProject");
    // The range keeps year 2004, month 3 only: r1, r0, r6, r2 and r3, five records.
    log.table.setRange(std::vector<std::string>{"2004", "3"}, std::vector<std::string>{"2004", "3"});
    ASSERT_EQ(log.table.recordCount(), 5U);
    log.table.first();
    EXPECT_EQ(sumAt("SumTime", 1), 8100); // year 2004 shows only March here
    EXPECT_EQ(sumAt("SumTime", 3), 6900);
    // Total is clipped too: the five records' seconds add to 8100.
    EXPECT_EQ(log.table.aggregate("Total"), 8100);
    // The range cuts the 2004 group, so its first and last visible records count as that group's
    // edges at level 1.
    EXPECT_TRUE(log.table.isFirstInGroup(1));
    log.table.last();
    EXPECT_TRUE(log.table.isLastInGroup(1));
    // Cancelling the range restores the full year group, 8400.
    log.table.cancelRange();
    log.table.first();
    EXPECT_EQ(sumAt("SumTime", 1), 8400);
}

TEST_F(SampleGroups, SwitchingAggregatesOffAndOnRecomputesAfterChanges) {
    log.table.selectIndex("TasksByProject");
    log.table.first();
    EXPECT_EQ(sumAt("SumTime", 3), 6900);
    // While aggregates are off every sum reads as no value. The record added meanwhile (100
    // seconds on the 7th) must show once they are back on: 6900 + 100 = 7000.
    log.table.setAggregatesActive(false);
    EXPECT_EQ(sumAt("SumTime", 3), std::nullopt);
    log.add({2004, 3, 7, "16:00:00", "Zoo", "Feed", 100, 1.0});
    log.table.setAggregatesActive(true);
    log.table.first();
    EXPECT_EQ(sumAt("SumTime", 3), 7000);
}

TEST_F(SampleGroups, AggregateDefinitionsAreChecked) {
    // Rejected in turn: a sum over the text field Project, a level deeper than ByTimeStart's four
    // key fields, a name already defined, and reading a name never defined.
    EXPECT_THROW(log.table.addAggregate({"X", "TasksByProject", log.f.project, 1, 0}), TableError);
    EXPECT_THROW(log.table.addAggregate({"X", "ByTimeStart", log.f.seconds, 5, 0}), TableError);
    EXPECT_THROW(log.table.addAggregate({"SumTime1", "TasksByProject", log.f.seconds, 1, 0}), TableError);
    EXPECT_THROW((void)log.table.aggregate("Nope"), TableError);
}

// Groups and sums kept for an order that was left are used again only while nothing changed.
TEST_F(SampleGroups, SwitchingBackReusesSumsOnlyWhileNothingChanged) {
    log.table.selectIndex("TasksByProject");
    log.table.first();
    EXPECT_EQ(sumAt("SumTime", 3), 6900);
    log.table.selectIndex("ProjectsByDate");
    log.table.first();
    EXPECT_EQ(sumAt("SumTimeProject", 1), 7500);
    // Coming back with nothing changed must give the same 6900 from the parked groups.
    log.table.selectIndex("TasksByProject");
    log.table.first();
    EXPECT_EQ(sumAt("SumTime", 3), 6900);

    // A record added while another order is current.
    log.table.selectIndex("ProjectsByDate");
    // The added 100 seconds must reach TasksByProject's parked sums, giving 7000.
    log.add({2004, 3, 7, "16:00:00", "Zoo", "Feed", 100, 1.0});
    log.table.selectIndex("TasksByProject");
    log.table.first();
    EXPECT_EQ(sumAt("SumTime", 3), 7000);

    // Aggregates switched off and on while the order is parked.
    log.table.selectIndex("ProjectsByDate");
    log.table.setAggregatesActive(false);
    // A record added while aggregates are off, under the other index, must still be counted on
    // return: 7000 + 100 = 7100.
    log.add({2004, 3, 7, "17:00:00", "Zoo", "Feed", 100, 1.0});
    log.table.setAggregatesActive(true);
    log.table.selectIndex("TasksByProject");
    log.table.first();
    EXPECT_EQ(sumAt("SumTime", 3), 7100);
}

// Group states and sums on random data with a filter and a range, against brute force.
TEST(RandomGroups, StatesAndSumsMatchBruteForceUnderFilterAndRange) {
    // Three key fields with few values (A 0..5, B 'a'..'d', C 0..2) give many ties. S0..S3 sum V
    // on ABC at levels 0 to 3.
    Table t({FieldDef::int32("A"), FieldDef::text("B", 4), FieldDef::int32("C"), FieldDef::real("V")});
    t.addIndex({"ABC", {0, 1, 2}, 3});
    for (int level = 0; level <= 3; ++level) {
        t.addAggregate({"S" + std::to_string(level), "ABC", 3, level, -1});
    }
    std::mt19937 rng(7);
    for (int i = 0; i < 2000; ++i) {
        MutableRowView r = t.append();
        r.setInt32(0, std::uniform_int_distribution<int>(0, 5)(rng));
        r.setText(1, std::string(1, static_cast<char>('a' + std::uniform_int_distribution<int>(0, 3)(rng))));
        r.setInt32(2, std::uniform_int_distribution<int>(0, 2)(rng));
        // Every seventh row leaves V null.
        if (i % 7 != 0) {
            r.setDouble(3, std::uniform_int_distribution<int>(1, 100)(rng) / 4.0);
        }
        t.post();
    }
    t.selectIndex("ABC");
    // The filter hides C = 1 and the range keeps keys from (1, "b") to (4, "c"). Groups are
    // therefore cut both by hidden rows and at the range ends.
    t.setFilter("C <> 1", [](const RowView& r) { return r.asInt32(2) != 1; });
    t.setFiltered(true);
    t.setRange(std::vector<std::string>{"1", "b"}, std::vector<std::string>{"4", "c"});
    (void)t.aggregateAt(t.aggregateId("S2"), 0); // builds the groups, which the switch below parks
    // ABC is selected again and the range set again, so the checks below run on the groups this
    // switch gives back.
    t.selectIndex("");
    t.selectIndex("ABC");
    t.setRange(std::vector<std::string>{"1", "b"}, std::vector<std::string>{"4", "c"});

    const std::size_t n = t.recordCount();
    ASSERT_GT(n, 100U);
    // Key of a record's group at a level: the first `level` fields of ABC, with the rest held
    // constant. Two positions share a group exactly when their tuples match, and at level 0 all
    // tuples are equal.
    auto key = [&](std::size_t p, int level) {
        const RowView r = t.row(t.visibleRow(p));
        return std::make_tuple(level > 0 ? r.asInt32(0) : 0, level > 1 ? std::string(r.asText(1)) : "",
                               level > 2 ? r.asInt32(2) : 0);
    };
    for (int level = 0; level <= 3; ++level) {
        // Brute-force sum per group key over the visible records.
        std::map<decltype(key(0, 0)), double> sums;
        for (std::size_t p = 0; p < n; ++p) {
            ASSERT_NE(t.row(t.visibleRow(p)).asInt32(2), 1);
            sums[key(p, level)] += t.row(t.visibleRow(p)).asDouble(3);
        }
        const std::size_t id = t.aggregateId("S" + std::to_string(level));
        for (std::size_t p = 0; p < n; ++p) {
            SCOPED_TRACE("level " + std::to_string(level) + " position " + std::to_string(p));
            ASSERT_EQ(t.isFirstInGroupAt(p, level), p == 0 || key(p - 1, level) != key(p, level));
            ASSERT_EQ(t.isLastInGroupAt(p, level), p + 1 == n || key(p + 1, level) != key(p, level));
            // value_or(0) turns a sum with no value into 0 for the comparison.
            ASSERT_DOUBLE_EQ(t.aggregateAt(id, p).value_or(0), sums[key(p, level)]);
        }
    }
}

} // namespace
} // namespace kn::testing
