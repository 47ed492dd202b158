/*
 * Tests the table's cursor (walking, positions, ranges, locate) and the notifications it sends to
 * attached observers. SampleCursor loads the shared sample rows and selects the TasksByProject
 * index; the expectations rely on its order 1, 0, 6, 2, 3, 4, 5. SampleViews attaches a Recorder
 * only after that setup, so its counts start at zero. The view tests check when a change sends a
 * full reset, a single row change or a cursor move, how suspending views folds everything into one
 * reset, and how ScopedSelection and ViewSuspension restore state whether the scope ends normally
 * or by an exception.
 */
#include "log_fixture.h"
#include "toolkit/table/scoped_selection.h"
#include "toolkit/table/table.h"
#include "toolkit/table/table_error.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace kn::testing {

using namespace table;
namespace {

using testing::LogTable;
using testing::sampleRows;

class SampleCursor : public ::testing::Test {
protected:
    void SetUp() override {
        log.addAll(sampleRows());
        log.table.selectIndex("TasksByProject"); // rows 1, 0, 6, 2, 3, 4, 5
    }
    LogTable log;
};

TEST_F(SampleCursor, WalksForwardAndBackWithBofAndEof) {
    std::vector<RowId> forward;
    for (log.table.first(); !log.table.eof(); log.table.next()) {
        forward.push_back(log.table.currentRow());
    }
    EXPECT_EQ(forward, (std::vector<RowId>{1, 0, 6, 2, 3, 4, 5}));
    // eof is reached without leaving the last row, so currentRow still names row 5 after the loop.
    EXPECT_EQ(log.table.currentRow(), 5U); // next() on the last row stays there
    std::vector<RowId> backward;
    for (log.table.last(); !log.table.bof(); log.table.prior()) {
        backward.push_back(log.table.currentRow());
    }
    EXPECT_EQ(backward, (std::vector<RowId>{5, 4, 3, 2, 6, 0, 1}));
    // moveTo takes a position in the current order. With seven rows, 0 to 6 are valid; 7 fails and
    // leaves the position at 6.
    EXPECT_TRUE(log.table.moveTo(6));
    EXPECT_FALSE(log.table.moveTo(7));
    EXPECT_EQ(log.table.position(), 6U);
}

TEST_F(SampleCursor, EmptyRangeHasNoCurrentRow) {
    // A range on the first key with no matching year leaves no visible rows.
    log.table.setRange(std::vector<std::string>{"1999"}, std::vector<std::string>{"1999"});
    log.table.first();
    EXPECT_TRUE(log.table.bof());
    EXPECT_TRUE(log.table.eof());
    EXPECT_EQ(log.table.position(), Table::npos);
    // With no current row, reading it throws, and group tests answer false.
    EXPECT_THROW((void)log.table.current(), TableError);
    EXPECT_FALSE(log.table.isFirstInGroup(1));
}

// locate searches in index order, not by row id. Row 1 comes first but is not "Paint", so row 0 is
// found.
TEST_F(SampleCursor, LocateFindsTheFirstVisibleMatch) {
    EXPECT_TRUE(log.table.locateText(log.f.name, "Paint"));
    EXPECT_EQ(log.table.currentRow(), 0U);
    EXPECT_TRUE(log.table.locate(log.f.seconds, Value(std::int32_t{300})));
    EXPECT_EQ(log.table.currentRow(), 4U);
    // Matching is case-sensitive, and a failed locate keeps the cursor where it was.
    EXPECT_FALSE(log.table.locateText(log.f.name, "paint"));
    EXPECT_EQ(log.table.currentRow(), 4U);
    log.table.setRange(std::vector<std::string>{"2005"}, std::vector<std::string>{"2005"});
    EXPECT_FALSE(log.table.locateText(log.f.name, "Paint")); // outside the range
    // gotoRow fails for a row outside the range, while locate still finds a matching row inside
    // it.
    EXPECT_FALSE(log.table.gotoRow(0));
    EXPECT_TRUE(log.table.locate(log.f.dRate, Value(0.333)));
}

// Records what attached views hear.
class Recorder : public TableObserver {
public:
    // The counters for the three notifications; changedRows keeps each position passed to
    // rowChanged.
    void tableReset() override { ++resets; }
    void rowChanged(std::size_t position) override { changedRows.push_back(position); }
    void currentRowChanged() override { ++moves; }
    int resets = 0;
    int moves = 0;
    std::vector<std::size_t> changedRows;
};

class SampleViews : public SampleCursor {
protected:
    void SetUp() override {
        SampleCursor::SetUp();
        // Attached only after the base setup, so the loading and index selection are not recorded.
        log.table.addObserver(&views);
    }
    void TearDown() override { log.table.removeObserver(&views); }
    Recorder views;
};

// Suspensions nest. Views hear nothing until the count returns to zero, and then one reset stands
// in for the index change, the append and every cursor move.
TEST_F(SampleViews, NestedSuspensionSendsOneResetAtTheEnd) {
    log.table.suspendViews();
    log.table.suspendViews();
    log.table.selectIndex("ProjectsByDate");
    log.add({2006, 1, 1, "1:00:00", "P", "N", 1, 1.0});
    for (log.table.first(); !log.table.eof(); log.table.next()) {
    }
    log.table.resumeViews();
    EXPECT_TRUE(log.table.viewsSuspended());
    EXPECT_EQ(views.resets + views.moves + static_cast<int>(views.changedRows.size()), 0);
    log.table.resumeViews();
    EXPECT_FALSE(log.table.viewsSuspended());
    EXPECT_EQ(views.resets, 1);
    EXPECT_EQ(views.moves, 0);
    // Resuming with nothing suspended sends no further reset.
    log.table.resumeViews(); // one resume too many changes nothing
    EXPECT_EQ(views.resets, 1);
}

TEST_F(SampleViews, GuardResumesWhenTheScopeEndsByAnException) {
    // The guard's destructor resumes the views during unwinding, which gives one reset and no move
    // events.
    EXPECT_THROW(
        {
            ViewSuspension guard(log.table);
            log.table.first();
            throw std::runtime_error("stop");
        },
        std::runtime_error);
    EXPECT_FALSE(log.table.viewsSuspended());
    EXPECT_EQ(views.resets, 1);
    EXPECT_EQ(views.moves, 0);
}

TEST_F(SampleViews, EditThatKeepsItsPlaceReportsOnlyThatRow) {
    // A lower bound only, on three key fields. The empty upper list leaves the range open at the
    // top, showing rows 3, 4 and 5.
    log.table.setRange(std::vector<std::string>{"2004", "3", "8"}, {}); // rows 3, 4, 5
    log.table.moveTo(1);
    // Replacing the recorder drops the notification from moveTo, so only the edit is counted.
    views = Recorder();
    log.table.edit().setInt32(log.f.seconds, 301);
    log.table.post();
    // Row 4 keeps position 1 after the edit, so views get only rowChanged for that position.
    EXPECT_EQ(views.changedRows, (std::vector<std::size_t>{1}));
    EXPECT_EQ(views.resets, 0);

    // The new year puts the row outside the range. A reset is sent, two rows remain, and the
    // cursor is on row 3.
    log.table.edit().setInt32(log.f.year, 1990); // leaves the range
    log.table.post();
    EXPECT_EQ(views.resets, 1);
    EXPECT_EQ(log.table.recordCount(), 2U);
    EXPECT_EQ(log.table.currentRow(), 3U);
}

TEST_F(SampleViews, StructuralChangesResetTheViews) {
    // Gives each change a fresh recorder and returns how many resets it caused.
    const auto resetsAfter = [&](auto change) {
        views = Recorder();
        change();
        return views.resets;
    };
    EXPECT_EQ(resetsAfter([&] { log.table.selectIndex("ByTimeStart"); }), 1);
    EXPECT_EQ(
        resetsAfter([&] { log.table.setRange(std::vector<std::string>{"2004"}, std::vector<std::string>{"2004"}); }),
        1);
    EXPECT_EQ(resetsAfter([&] { log.table.cancelRange(); }), 1);
    EXPECT_EQ(resetsAfter([&] { log.table.setFiltered(true); }), 1);
    EXPECT_EQ(resetsAfter([&] { log.table.deleteCurrent(); }), 1);
    // A plain cursor move is reported as a move, not a reset. moves counts only this next(),
    // because the recorder was just replaced.
    EXPECT_EQ(resetsAfter([&] { log.table.next(); }), 0);
    EXPECT_EQ(views.moves, 1);
}

// A scoped selection gives the table its index, range, filtering and row back however the work
// inside ends, and the views hear one reset for all of it.
TEST_F(SampleViews, ScopedSelectionPutsEverythingBackOnEveryWayOut) {
    Table& t = log.table;
    t.selectIndex("ByTimeStart");
    t.setRange(std::vector<std::string>{"2004", "3", "7"}, std::vector<std::string>{"2004", "3", "7"});
    t.setFilter("no Office", [&](const RowView& row) { return row.asText(log.f.project) != "Office"; });
    t.setFiltered(true);
    t.last();
    // A snapshot of index, range, filter and row, plus the rows shown, to compare against after
    // each scope.
    const Table::Selection before = t.selection();
    const std::vector<RowId> shownBefore = log.visibleRows();
    views.resets = views.moves = 0;

    // The same work runs once ending normally and once ending by an exception.
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "work that fails" : "work that ends");
        try {
            // Everything changed inside the block is put back when the scope is destroyed,
            // including during unwinding.
            const ScopedSelection scope(t);
            t.selectIndex("ProjectsByDate");
            t.setFiltered(false);
            t.setRange(std::vector<std::string>{"Garden\\Shed"}, std::vector<std::string>{"Garden\\Shed"});
            if (fails) {
                throw std::runtime_error("the work stops");
            }
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(t.currentIndex().name, "ByTimeStart");
        EXPECT_TRUE(t.isFiltered());
        EXPECT_EQ(log.visibleRows(), shownBefore);
        EXPECT_EQ(t.currentRow(), before.row);
    }
    // Each scope gives exactly one reset for all its changes and its restore, and the restored row
    // brings no move event.
    EXPECT_EQ(views.resets, 2); // one per scope
    EXPECT_EQ(views.moves, 0);
}

// The saved row is deleted inside the scope, so on exit the cursor goes to the first visible row.
TEST_F(SampleViews, ScopedSelectionStartsAtTheFirstRowWhenItsRowIsGone) {
    Table& t = log.table;
    t.selectIndex("TasksByProject");
    t.last();
    {
        const ScopedSelection scope(t);
        t.deleteCurrent();
    }
    EXPECT_EQ(t.currentRow(), log.visibleRows().front());
}

} // namespace
} // namespace kn::testing
