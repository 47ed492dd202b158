/*
 * Implements the totals test fixture. Construction fills the store and rebuilds the display set
 * and tree. `selectNode` repeats the tree selection's steps into the fixture's totals, columns and
 * period, and `selectDay` repeats the calendar's. The readers list the totals rows in display
 * order and the visible column titles.
 */
#include "reporter/views/totals/totals_test_fixture.h"

#include "reporter/views/tree/node_range.h"

#include <gtest/gtest.h>

namespace kn::testing {

TotalsFixture::TotalsFixture(const std::vector<Rec>& records, const GroupingChain& chain) {
    // The store must hold the records before the rebuild derives the display set and tree from it.
    fill(store, records);
    rebuild(store, display, tree, chain);
}

DataTree::NodeId TotalsFixture::find(const std::vector<std::string>& captions) const {
    DataTree::NodeId node = DataTree::kRoot;
    for (const std::string& caption : captions) {
        // Each caption is looked up among the children of the node found so far.
        node = tree.childWithCaption(node, caption);
        if (node == DataTree::kNone) {
            // The failure is recorded, and the root is returned instead of `kNone` so the test can
            // carry on with a valid id.
            ADD_FAILURE() << "no node " << caption;
            return DataTree::kRoot;
        }
    }
    return node;
}

void TotalsFixture::selectNode(const std::vector<std::string>& captions) {
    const DataTree::NodeId node = find(captions);
    table::Table& t = display.table();
    // The custom index must be selected before restricting, because the restriction applies a key
    // range to the table's current index.
    t.selectIndex(DisplayLog::kCustom);
    restrictToNode(display, tree, node);
    const TasksTotalRequest request = tasksTotalRequestFor(tree, node);
    SetTasksTotal({totals, columns, period}, display, request.level, request.prefix);
}

void TotalsFixture::selectDay(int year, int month, int day) {
    columns.resetTitles();
    // Reads the day straight from the record store, not the display set, and after the titles
    // reset so that tree titles don't linger.
    SetTotals({totals, columns, period}, store, {year, month, day});
}

std::vector<std::string> TotalsFixture::texts(table::FieldId field) const {
    std::vector<std::string> out;
    const table::Table& t = totals.table();
    for (std::size_t p = 0; p < t.recordCount(); ++p) {
        // `visibleRow` maps a position to the row shown there, so the texts follow the table's
        // current order.
        out.push_back(t.row(t.visibleRow(p)).displayText(field));
    }
    return out;
}

std::vector<std::string> TotalsFixture::visibleTitles() const {
    std::vector<std::string> out;
    for (const TotalsColumn& column : columns.columns()) {
        if (column.visible) {
            out.push_back(column.title);
        }
    }
    return out;
}

} // namespace kn::testing
