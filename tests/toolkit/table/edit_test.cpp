/*
 * Tests editing a table: appending, editing, posting, cancelling and deleting rows, and how rows,
 * cursor position, orders, aggregates and lookups follow. CalculatedFields builds a table whose
 * calculation handler fills Seconds and dRate from TimeDelta and Rate at post time, plus a
 * computed field derived on each read. SampleEdits works on the shared sample rows. An edit starts
 * with append() or edit(), which return a view to write through, and ends with post() or cancel().
 * Several tests check that the cursor follows the edited row and that deleted or cancelled rows
 * leave no trace in any order.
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

// A record-store-like table whose derived fields come from a calculation handler guarded by
// the owner's switch, plus a field calculated on every read.
class CalculatedFields : public ::testing::Test {
protected:
    // Field ids 0 to 5 follow this list, matching the constants below.
    CalculatedFields()
        : t({FieldDef::time("TimeDelta").withFormat("h:mm:ss"), FieldDef::real("Rate"), FieldDef::text("Project", 256),
             FieldDef::int32("Seconds"), FieldDef::real("dRate").withFormat("#0.00"),
             FieldDef::computed("ProjectLevel1", FieldType::Int32, [](const RowView& r) {
                 if (r.isNull(2)) {
                     return Value();
                 }
                 const std::string_view p = r.asText(2);
                 // The position of the first backslash, or the whole length if there is none:
                 // "Clients\\Acme\\Web" gives 7 and "Internal" gives 8.
                 return Value(static_cast<std::int32_t>(std::min(p.find('\\'), p.size())));
             })}) {
        // calls counts every invocation, even with the switch off, so tests can see that the
        // handler ran without changing anything.
        t.setCalcHandler([this](MutableRowView& r) {
            ++calls;
            if (!calculationOn) {
                return;
            }
            const TimeMs delta = r.asTime(kDelta);
            // Integer division drops the milliseconds: 750 ms gives 0 seconds.
            r.setInt32(kSeconds, delta / 1000);
            // Money is seconds times the rate over 3600, divided by 100: 5400 s at 4000 gives 60.
            r.setDouble(kMoney, delta / 1000.0 * (r.asDouble(kRate) / 3600) / 100);
        });
    }

    static constexpr FieldId kDelta = 0, kRate = 1, kProject = 2, kSeconds = 3, kMoney = 4, kLevel1 = 5;
    Table t;
    bool calculationOn = true;
    int calls = 0;
};

TEST_F(CalculatedFields, PostComputesTheDerivedFieldsFromTheFinalValues) {
    MutableRowView r = t.append();
    calculationOn = false;
    // The switch is off during the setters and on only for the post. calls is 1 afterwards, so the
    // handler ran once at post and not once per setter.
    r.setTime(kDelta, 5400000); // 1:30:00
    r.setDouble(kRate, 4000);
    calculationOn = true;
    t.post();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t.current().asInt32(kSeconds), 5400);
    EXPECT_EQ(t.current().displayText(kMoney), "60.00");
    EXPECT_EQ(t.current().displayText(kDelta), "1:30:00");

    t.edit().setTime(kDelta, 750); // 0:00:00.750
    t.post();
    EXPECT_EQ(t.current().asInt32(kSeconds), 0);
    // Money uses the unrounded 0.75 s, while Seconds was truncated to 0.
    EXPECT_DOUBLE_EQ(t.current().asDouble(kMoney), 0.75 * 4000 / 360000);
}

TEST_F(CalculatedFields, SwitchedOffTheHandlerLeavesTheFieldsAlone) {
    calculationOn = false;
    t.append().setTime(kDelta, 60000);
    t.post();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(t.current().isNull(kSeconds));
}

TEST_F(CalculatedFields, FieldsCalculatedOnReadFollowTheStoredValues) {
    t.append().setText(kProject, "Clients\\Acme\\Web");
    t.post();
    EXPECT_EQ(t.current().asInt32(kLevel1), 7);
    t.edit().setText(kProject, "Internal");
    // A computed field reads the pending value during an edit, before the post.
    EXPECT_EQ(t.current().asInt32(kLevel1), 8); // read while editing, before the post
    t.post();
    t.edit().setNull(kProject);
    t.post();
    EXPECT_TRUE(t.current().isNull(kLevel1));
    EXPECT_EQ(t.current().displayText(kLevel1), "");
    // Computed fields cannot be written.
    EXPECT_THROW(t.edit().setInt32(kLevel1, 3), TableError);
}

TEST_F(CalculatedFields, CancelUndoesAnAppendOrAnEdit) {
    t.append().setText(kProject, "Kept");
    t.post();
    t.append().setText(kProject, "Dropped");
    t.cancel();
    EXPECT_EQ(t.rowCount(), 1U);
    t.edit().setText(kProject, "Changed");
    t.cancel();
    EXPECT_EQ(t.current().asText(kProject), "Kept");
    EXPECT_EQ(t.state(), Table::EditState::Browse);
    // Cancel does not run the handler; the single call came from the first post.
    EXPECT_EQ(calls, 1);
}

TEST(TableEditing, ValuesAreTypedAndTextsCut) {
    Table t({FieldDef::int32("I"), FieldDef::text("T", 5), FieldDef::real("D"), FieldDef::boolean("B")});
    MutableRowView r = t.append();
    // Text longer than the field's length of 5 is cut to "Undef" when stored.
    r.setText(1, "Undefined");
    r.setInt32(2, 3); // a double takes an integer
    r.setValue(3, true);
    EXPECT_THROW(r.setText(0, "1"), TableError);
    EXPECT_THROW(r.setValue(0, std::string("x")), TableError);
    EXPECT_THROW(r.setDouble(0, 1.5), TableError);
    t.post();
    const RowView row = t.current();
    EXPECT_EQ(row.asText(1), "Undef");
    EXPECT_EQ(row.asDouble(2), 3.0);
    EXPECT_EQ(row.displayText(3), "True");
    EXPECT_TRUE(row.isNull(0));
    // A null integer reads as 0, but reading it as text throws because the type differs.
    EXPECT_EQ(row.asInt32(0), 0);
    EXPECT_THROW((void)row.asText(0), TableError);
    // editing() throws after post, once the table is back in browse state.
    EXPECT_THROW(t.editing(), TableError);
}

class SampleEdits : public ::testing::Test {
protected:
    void SetUp() override { log.addAll(sampleRows()); }
    LogTable log;
};

TEST_F(SampleEdits, PostedRowsTakeTheirPlaceAndTheCursorFollows) {
    log.table.selectIndex("TasksByProject");
    const RowId added = log.add({2004, 3, 7, "6:00:00", "Garden\\Shed", "Clean", 5, 0.0});
    EXPECT_EQ(log.table.currentRow(), added);
    // In project-then-task order the new row lands at position 1.
    EXPECT_EQ(log.table.position(), 1U); // between Build and Paint
    ASSERT_TRUE(log.table.gotoRow(5));
    log.table.edit().setInt32(log.f.year, 2003);
    log.table.post();
    EXPECT_EQ(log.table.currentRow(), 5U);
    // The edited row moves to position 0 and stays current.
    EXPECT_EQ(log.table.position(), 0U);
}

TEST_F(SampleEdits, DeleteMovesToTheNextRowElseThePrevious) {
    log.table.selectIndex("TasksByProject"); // rows 1, 0, 6, 2, 3, 4, 5
    // Position 2 holds row 6. After it is deleted, the next row in order, row 2, becomes current.
    log.table.moveTo(2);
    log.table.deleteCurrent();
    EXPECT_EQ(log.table.currentRow(), 2U);
    log.table.last();
    log.table.deleteCurrent();
    // Row 5 was last, so with no next row the cursor goes to the previous one, row 4.
    EXPECT_EQ(log.table.currentRow(), 4U);
    EXPECT_EQ(log.visibleRows(), (std::vector<RowId>{1, 0, 2, 3, 4}));
    log.table.first();
    // The aggregate falls by the 900 seconds of the two deleted rows.
    EXPECT_EQ(log.table.aggregate("SumTime3"), 6900 - 900);
    EXPECT_FALSE(log.table.gotoRow(6)); // deleted rows are gone from every order
}

// A read during an insert may build the order with the pending row; a cancel must take it out
// of every order again, whether the order was built before the insert or during it.
TEST_F(SampleEdits, ACancelledInsertLeavesNoTrace) {
    for (const bool builtBefore : {true, false}) {
        SCOPED_TRACE(builtBefore ? "order built before" : "order built during the insert");
        LogTable fresh;
        fresh.addAll(sampleRows());
        fresh.table.selectIndex("ByTimeStart");
        const std::vector<RowId> before{1, 0, 2, 6, 3, 4, 5};
        // In the first pass the order is built before the append. In the second, the reads during
        // the insert build it first.
        if (builtBefore) {
            ASSERT_EQ(fresh.visibleRows(), before);
        }
        MutableRowView pending = fresh.table.append();
        pending.setInt32(fresh.f.year, 2004);
        (void)fresh.table.recordCount(); // a read while inserting
        (void)fresh.table.findRow(fresh.f.name, std::string("Paint"));
        // After cancel, the count, the order and the next row id are as if the append never
        // happened; the following add gets row id 7.
        fresh.table.cancel();
        EXPECT_EQ(fresh.table.recordCount(), 7U);
        EXPECT_EQ(fresh.visibleRows(), before);
        EXPECT_THROW((void)fresh.table.visibleRow(7), TableError);
        fresh.table.last();
        EXPECT_EQ(fresh.table.currentRow(), 5U);
        fresh.add({2003, 1, 1, "1:00:00", "P", "N", 1, 1.0});
        EXPECT_EQ(fresh.table.recordCount(), 8U);
        // The row from 2003 sorts first in this order.
        EXPECT_EQ(fresh.table.visibleRow(0), 7U);
    }
}

TEST_F(SampleEdits, DeleteRowsRemovesABatchFromEveryOrder) {
    log.table.selectIndex("TasksByProject"); // rows 1, 0, 6, 2, 3, 4, 5
    log.table.first();
    EXPECT_EQ(log.table.aggregate("SumTime3"), 6900);
    ASSERT_TRUE(log.table.gotoRow(0));
    // Ids may be given in any order, and the cursor's row 0 is among them.
    const std::vector<RowId> doomed{6, 0, 3};
    log.table.deleteRows(doomed);
    EXPECT_EQ(log.table.rowCount(), 4U);
    EXPECT_EQ(log.visibleRows(), (std::vector<RowId>{1, 2, 4, 5}));
    // In the order 1, 0, 6, 2 the cursor's row 0 and the following row 6 are both gone, so row 2
    // becomes current.
    EXPECT_EQ(log.table.currentRow(), 2U); // the first survivor after the cursor's row
    log.table.first();
    // 6900 falls to 2400 once rows 0, 3 and 6 are removed.
    EXPECT_EQ(log.table.aggregate("SumTime3"), 1800 + 600);
    log.table.selectIndex("ProjectsByDate");
    EXPECT_EQ(log.visibleRows(), (std::vector<RowId>{1, 5, 2, 4}));
    EXPECT_EQ(log.table.findRow(log.f.name, std::string("Paint")), kNoRow);
    // Row 1 is removed once and the unknown id 99 is ignored, so four rows become three.
    log.table.deleteRows(std::vector<RowId>{1, 1, 99}); // repeats and unknown rows are ignored
    EXPECT_EQ(log.table.rowCount(), 3U);
}

TEST_F(SampleEdits, FindRowFollowsEditsAndDeletes) {
    // Among equal rows, findRow returns the one with the lowest row id.
    EXPECT_EQ(log.table.findRow(log.f.name, std::string("Paint")), 0U); // the first of equal rows
    EXPECT_EQ(log.table.findRow(log.f.name, std::string("Call")), 5U);
    EXPECT_EQ(log.table.findRow(log.f.name, std::string("Nap")), kNoRow);
    log.table.selectIndex("ByTimeStart");
    // A range does not restrict findRow.
    log.table.setRangeValues({Value(2005)}, {Value(2005)}); // a range does not hide rows from it
    EXPECT_EQ(log.table.findRow(log.f.name, std::string("Mail")), 2U);
    log.table.cancelRange();
    ASSERT_TRUE(log.table.gotoRow(5));
    log.table.edit().setText(log.f.name, "Nap");
    log.table.post();
    EXPECT_EQ(log.table.findRow(log.f.name, std::string("Call")), kNoRow);
    EXPECT_EQ(log.table.findRow(log.f.name, std::string("Nap")), 5U);
    ASSERT_TRUE(log.table.gotoRow(0));
    log.table.deleteCurrent();
    // With row 0 deleted, the next "Paint" row by id, row 3, is found.
    EXPECT_EQ(log.table.findRow(log.f.name, std::string("Paint")), 3U);
    const RowId added = log.add({2001, 1, 1, "1:00:00", "P", "Nap", 1, 1.0});
    // The added row gets a higher id, so the renamed row 5 still wins while it exists.
    EXPECT_EQ(log.table.findRow(log.f.name, std::string("Nap")), 5U);
    log.table.deleteRows(std::vector<RowId>{5});
    EXPECT_EQ(log.table.findRow(log.f.name, std::string("Nap")), added);
    log.table.reopen();
    // reopen renumbers the surviving rows from 0 in their existing order, so the added row gets
    // the last id.
    EXPECT_EQ(log.table.findRow(log.f.name, std::string("Nap")), log.table.rowCount() - 1);
}

TEST_F(SampleEdits, ReopenRenumbersRowsAndRebuildsOrders) {
    log.table.selectIndex("ProjectsByDate");
    log.table.setFilter("Task", [&](const RowView& r) { return r.asText(log.f.name) != "Call"; });
    log.table.setFiltered(true);
    ASSERT_TRUE(log.table.gotoRow(0));
    log.table.deleteCurrent();
    // reopen keeps the index and the filter but renumbers the rows and puts the cursor at position
    // 0.
    log.table.reopen();
    EXPECT_EQ(log.table.rowCount(), 6U);
    EXPECT_EQ(log.table.currentIndex().name, "ProjectsByDate");
    EXPECT_TRUE(log.table.isFiltered());
    EXPECT_EQ(log.table.position(), 0U);
    // Old rows 1..6 are now 0..5; "Call" (old 5) is filtered out.
    EXPECT_EQ(log.visibleRows(), (std::vector<RowId>{0, 5, 2, 1, 3}));
}

TEST_F(SampleEdits, ClearEmptiesButKeepsDefinitions) {
    // A filter with an empty function still keeps its text through clear.
    log.table.setFilter("kept", {});
    log.table.clear();
    EXPECT_EQ(log.table.rowCount(), 0U);
    EXPECT_TRUE(log.table.isEmpty());
    EXPECT_TRUE(log.table.bof() && log.table.eof());
    EXPECT_EQ(log.table.currentRow(), kNoRow);
    // With no rows, the aggregate has no value rather than zero.
    EXPECT_EQ(log.table.aggregate("SumTime1"), std::nullopt);
    EXPECT_THROW(log.table.deleteCurrent(), TableError);
    EXPECT_THROW(log.table.edit(), TableError);
    EXPECT_EQ(log.table.filterText(), "kept");
    log.add({2010, 1, 1, "1:00:00", "P", "N", 1, 1.0});
    log.table.first();
    EXPECT_EQ(log.table.aggregate("SumTime5"), 1);
    // The current index is still TasksByProject after clear.
    EXPECT_EQ(log.table.currentIndex().name, "TasksByProject");
}

TEST_F(SampleEdits, RepeatedTextsAreStoredOnce) {
    const std::size_t before = log.table.memoryUsage().textBytes;
    for (int i = 0; i < 2000; ++i) {
        log.add({2004, 3, 9, "9:00:00", "Garden\\Shed", "Paint", 1, 1.0});
    }
    // The 2000 added rows repeat texts already stored for the sample rows, so textBytes does not
    // grow.
    EXPECT_EQ(log.table.memoryUsage().textBytes, before);
}

} // namespace
} // namespace kn::testing
