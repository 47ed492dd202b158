/*
 * Tests the display set, the copy of the record store that the grids read. projectLevels splits a
 * project path into the lengths of its prefixes, one per level. When the calculation switch is on,
 * copyRecords fills the display set from the store and computes derived fields such as seconds,
 * earnings, month name and project levels. The grouping key sets the order of the custom index and
 * the level each group sum belongs to, and copyWhenFilterChanged copies again only when the filter
 * differs from the one last applied.
 */
#include "reporter/logstore/record_schema.h"
#include "reporter/views/display/display_copy.h"
#include "reporter/views/display/display_log.h"
#include "reporter/views/display/project_levels.h"
#include "reporter/views/rebuild/display_rebuild.h"
#include "reporter/views/support/view_test_records.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

using testing::Rec;

struct LevelsCase {
    const char* path;
    std::array<int, 6> levels;
};

class ProjectLevelsTest : public ::testing::TestWithParam<LevelsCase> {};

TEST_P(ProjectLevelsTest, PrefixLengthsPerLevel) {
    // Each level holds the length of the path up to the end of that level's name: for
    // Clients\Acme\Web that is 7, 12 and 16, and unused levels are 0.
    EXPECT_EQ(projectLevels(GetParam().path), GetParam().levels);
}

INSTANTIATE_TEST_SUITE_P(Paths, ProjectLevelsTest,
                         ::testing::Values(LevelsCase{"A\\B\\C\\D", {1, 3, 5, 7, 0, 0}},
                                           LevelsCase{"Internal", {8, 0, 0, 0, 0, 0}},
                                           LevelsCase{"Clients\\Acme\\Web", {7, 12, 16, 0, 0, 0}},
                                           LevelsCase{"a\\b\\c\\d\\e\\f\\g\\h", {1, 3, 5, 7, 9, 15}},
                                           LevelsCase{"a\\b\\c\\d\\e\\f", {1, 3, 5, 7, 9, 11}},
                                           LevelsCase{"", {0, 0, 0, 0, 0, 0}},
                                           LevelsCase{"Garden\\", {6, 7, 0, 0, 0, 0}}));

// The display set holds the record store's fields as the store defines them, so the two grids and
// both exports show a field alike; only the project compares as a path.
TEST(DisplayLogFields, AreTheRecordStoresFields) {
    bool calculation = true;
    const LogRecords store(calculation);
    const DisplayLog display(calculation);
    // Walks every field the store's schema defines and looks up its namesake in the display set.
    for (const table::FieldDef& def : logRecordFields()) {
        const auto shown = display.table().findField(def.name);
        if (!shown) {
            EXPECT_EQ(def.name, "Days"); // the only record field the display set leaves out
            continue;
        }
        const table::FieldDef& copy = display.table().field(*shown);
        const table::FieldDef& stored = store.table().field(store.table().fieldId(def.name));
        SCOPED_TRACE(def.name);
        EXPECT_EQ(copy.type, stored.type);
        EXPECT_EQ(copy.maxLength, stored.maxLength);
        EXPECT_EQ(copy.label, stored.label);
        EXPECT_EQ(copy.format, stored.format);
        // Only Project uses path collation; every other field compares by bytes.
        EXPECT_EQ(copy.collation, def.name == "Project" ? table::TextCollation::Path : table::TextCollation::Bytes);
    }
}

class DisplayLogTest : public ::testing::Test {
protected:
    // Moves the display table's current row to the record with this id and returns it; a missing
    // id fails the test but still returns whatever row is current.
    table::RowView rowWithId(const char* id) {
        auto& t = display_.table();
        EXPECT_TRUE(t.locateText(display_.fields().TaskId, id));
        return t.current();
    }

    // calculation_ is declared first because both sets are built from it; the calculation-switch
    // test changes it after construction and expects the copy to follow the new value.
    bool calculation_ = true;
    LogRecords store_{calculation_};
    DisplayLog display_{calculation_};
};

TEST_F(DisplayLogTest, CopyCarriesStoredFieldsAndComputesTheRest) {
    testing::fill(store_, {{2004, 3, 12, 9 * 60, 90, "Clients\\Acme\\Web", "Design", 4000},
                           {2003, 12, 31, 23 * 60, 15, "Internal", "Planning", 2500}});
    copyRecords(store_, display_);
    ASSERT_EQ(display_.table().recordCount(), 2U);
    const auto& f = display_.fields();

    const table::RowView acme = rowWithId("1");
    // 90 minutes is 5400 seconds, and 1.5 hours at 40.00 an hour earns 60.0, which is shown with
    // two decimals.
    EXPECT_EQ(acme.asInt32(f.Seconds), 5400);
    EXPECT_DOUBLE_EQ(acme.asDouble(f.dRate), 60.0);
    EXPECT_EQ(acme.displayText(f.dRate), "60.00");
    EXPECT_EQ(acme.asText(f.sMonth), "March");
    EXPECT_EQ(acme.asDate(f.RecordDate), makeDate(2004, 3, 12));
    EXPECT_EQ(acme.asText(f.Project), "Clients\\Acme\\Web");
    EXPECT_EQ(acme.asText(f.Name), "Design");
    // TimeEnd counts milliseconds since midnight: 9:00 plus 90 minutes is 10:30, which is 630
    // minutes times 60000.
    EXPECT_EQ(acme.asTime(f.TimeEnd), (10 * 60 + 30) * 60'000);
    EXPECT_TRUE(acme.isNull(f.Prolog));
    // The level entries match what projectLevels gives for the same path.
    EXPECT_EQ(acme.asInt32(f.ProjectLevel[0]), 7);
    EXPECT_EQ(acme.asInt32(f.ProjectLevel[2]), 16);

    const table::RowView internal = rowWithId("2");
    EXPECT_EQ(internal.asText(f.sMonth), "December");
    // Fifteen minutes at 25.00 an hour earns 6.25, and the record starting at 23:00 on 31 December
    // still counts in December.
    EXPECT_DOUBLE_EQ(internal.asDouble(f.dRate), 6.25);
}

// The views over the display set hear one reset for a whole copy, not one per record (each of
// which would also bring the order up to date).
TEST_F(DisplayLogTest, ViewsHearOneResetForAWholeCopy) {
    // Counts table resets only; the other two notifications are ignored.
    struct Resets : table::TableObserver {
        void tableReset() override { ++count; }
        void rowChanged(std::size_t) override {}
        void currentRowChanged() override {}
        int count = 0;
    } views;
    testing::fill(store_, clientsExample());
    display_.table().addObserver(&views);
    copyRecords(store_, display_);
    // The observer is a local object, so it is removed before it goes out of scope.
    display_.table().removeObserver(&views);
    // Four records were copied, yet the observer saw exactly one reset.
    EXPECT_EQ(views.count, 1);
    EXPECT_EQ(display_.table().recordCount(), 4U);
}

TEST_F(DisplayLogTest, CompactedFlagIsCopiedNotDerived) {
    LogRecord compacted = testing::makeRecord({2004, 3, 12, 0, 60, "Internal", "Paint"}, 1);
    // The prolog holds the marker between other text, and the Compacted field of the copy must
    // come out true.
    compacted.prolog = "x[CMP]y";
    store_.append(compacted);
    copyRecords(store_, display_);
    EXPECT_TRUE(rowWithId("1").asBool(display_.fields().Compacted));
}

TEST_F(DisplayLogTest, NothingIsComputedWhileTheCalculationSwitchIsOff) {
    testing::fill(store_, {{2004, 3, 12, 0, 60, "Internal", "Paint", 1000}});
    // The switch is turned off after both sets are built; the copy then leaves Seconds and
    // RecordDate null.
    calculation_ = false;
    copyRecords(store_, display_);
    const table::RowView row = rowWithId("1");
    EXPECT_TRUE(row.isNull(display_.fields().Seconds));
    EXPECT_TRUE(row.isNull(display_.fields().RecordDate));
}

TEST_F(DisplayLogTest, GroupSumsFollowTheGroupingKey) {
    testing::fill(store_, testing::clientsExample());
    copyRecords(store_, display_);
    auto& t = display_.table();
    // Group sums are read with the current row on record 3 in the custom index. Under the default
    // key, level 3 is the day and level 4 is the project.
    t.selectIndex(DisplayLog::kCustom);
    rowWithId("3");
    // 60, 30 and 15 minutes fall on 12 March, all summed in seconds at the day level.
    EXPECT_EQ(t.aggregate("SumTime3"), 60 * 60 + 30 * 60 + 15 * 60); // the whole of 12 March
    EXPECT_EQ(t.aggregate("SumTime4"), 75 * 60);                     // Clients\Acme that day
    EXPECT_DOUBLE_EQ(*t.aggregate("SumRate4"), 50.0);

    // The call returns true because the key changes. After it, level 1 is the project, so SumTime1
    // sums Clients\Acme over every day.
    ASSERT_TRUE(display_.applyGroupingKey(buildGroupingKey({"Project", "Task", "Year", "Month", "Day"}), false));
    t.selectIndex(DisplayLog::kCustom);
    rowWithId("3");
    EXPECT_EQ(t.aggregate("SumTime1"), 75 * 60); // now per project over all days
    // The chain word Task becomes the field Name.
    EXPECT_EQ(display_.keyFieldNames(), (std::vector<std::string>{"Project", "Name", "Year", "Month", "Day"}));
    // Applying the same key a second time reports no change; passing true forces it and reports
    // true.
    EXPECT_FALSE(display_.applyGroupingKey(buildGroupingKey({"Project", "Task", "Year", "Month", "Day"}), false));
    EXPECT_TRUE(display_.applyGroupingKey(buildGroupingKey({"Project", "Task", "Year", "Month", "Day"}), true));
}

TEST_F(DisplayLogTest, KeyFieldTextNamesMonthsAndFormatsDates) {
    testing::fill(store_, {{2004, 3, 12, 0, 60, "Internal", "Paint"}});
    copyRecords(store_, display_);
    const table::RowView row = rowWithId("1");
    // KeyFieldText counts key fields from 1. Under the default key, field 1 is the year, field 2
    // the month shown by name, and field 4 the project.
    EXPECT_EQ(display_.KeyFieldText(row, 1), "2004");
    EXPECT_EQ(display_.KeyFieldText(row, 2), "March");
    EXPECT_EQ(display_.KeyFieldText(row, 4), "Internal");
    display_.applyGroupingKey(buildGroupingKey({"Date", "Project", "Task"}), false);
    // The date key field uses the table's short date format, set here after the key, so 12 March
    // shows as 12/3/2004.
    display_.table().setLocaleFormats(LocaleFormats{"d/M/yyyy"});
    EXPECT_EQ(display_.KeyFieldText(row, 1), "12/3/2004");
}

TEST_F(DisplayLogTest, SecondApplyWithTheSameFilterDoesNotCopy) {
    testing::fill(store_, testing::clientsExample());
    const FilterExpression none(FilterSettings{});
    showWholeRecordStore(store_);
    // The last argument marks the first build, which copies whatever the filter is.
    EXPECT_TRUE(copyWhenFilterChanged(store_, display_, none, true)); // the first build always copies
    EXPECT_EQ(display_.table().recordCount(), 4U);

    display_.table().first();
    display_.table().deleteCurrent(); // as the record editor would
    // The same filter again does not copy, so the row deleted from the display set stays deleted.
    EXPECT_FALSE(copyWhenFilterChanged(store_, display_, none, false));
    EXPECT_EQ(display_.table().recordCount(), 3U);

    FilterSettings acme;
    acme.projects = std::vector<std::string>{"Clients\\Acme"};
    // A new filter puts its text and predicate on the store and copies again, now only the two
    // Clients\Acme records.
    EXPECT_TRUE(copyWhenFilterChanged(store_, display_, FilterExpression(acme), false));
    EXPECT_EQ(display_.table().recordCount(), 2U);
    EXPECT_TRUE(store_.table().isFiltered());
    EXPECT_EQ(store_.table().filterText(), "Project in ('Clients\\Acme')");

    // Going back to no filter differs from the Acme filter, so it copies again and lifts the
    // store's filter.
    EXPECT_TRUE(copyWhenFilterChanged(store_, display_, none, false));
    EXPECT_FALSE(store_.table().isFiltered());
    EXPECT_EQ(display_.table().recordCount(), 4U);
}

} // namespace
} // namespace kn::testing
