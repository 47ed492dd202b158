#pragma once

#include "toolkit/table/group_index.h"
#include "toolkit/table/group_sums.h"
#include "toolkit/table/order.h"
#include "toolkit/table/row_lookup.h"
#include "toolkit/table/storage.h"
#include "toolkit/table/table.h"

#include <vector>

namespace kn::table::detail {

// Everything a Table holds. The derived structures form a chain, each built on demand from the
// one before: order -> filtered view -> range bounds -> cursor position, and view -> groups -> sums.
struct TableState {
    explicit TableState(std::vector<FieldDef> fields) : storage(std::move(fields)), natural(IndexDef{}) {}

    Storage storage;
    Order natural;
    std::vector<Order> orders;
    int currentOrder = -1;          // into orders; -1 = row order
    std::vector<RowLookup> lookups; // one per field that findRow was asked about

    bool hasRange = false;
    std::vector<Value> rangeLow;
    std::vector<Value> rangeHigh;

    std::string filterText;
    Table::RowPredicate predicate;
    bool filtered = false;

    std::vector<AggregateDef> aggregates;
    std::vector<int> aggregateOrders; // into orders, for sums above level 0
    bool aggregatesActive = true;

    Table::CalcHandler calcHandler;
    Table::EditState editState = Table::EditState::Browse;
    RowId editRow = kNoRow;
    RowId rowBeforeInsert = kNoRow; // where the cursor stood when the insert began
    std::vector<Value> editBackup;
    std::size_t editPosition = Table::npos;

    std::vector<TableObserver*> observers;
    int suspendCount = 0;

    // Cursor: the current row and Delphi-style bof/eof flags.
    RowId cursorRow = kNoRow;
    bool bofFlag = false;
    bool eofFlag = false;

    // Derived, rebuilt on demand.
    bool viewValid = false;
    std::vector<RowId> filteredRows;
    const std::vector<RowId>* viewRows = nullptr;
    bool boundsValid = false;
    std::size_t lo = 0;
    std::size_t hi = 0;
    bool positionValid = false;
    std::size_t position = Table::npos;
    GroupIndex groups;
    GroupSums sums;
    // The groups and sums of orders that selectIndex left, kept while the rows, the filter and
    // the aggregates stay as they are: a selection that runs in another order and switches back
    // finds them ready instead of reading every row again.
    struct ParkedGroups {
        int order;
        GroupIndex groups;
        GroupSums sums;
    };
    std::vector<ParkedGroups> parked;

    // Makes `next` the current order, parking the groups and sums of the one left.
    void switchOrder(int next);
    Order& order() { return currentOrder < 0 ? natural : orders[static_cast<std::size_t>(currentOrder)]; }
    Order* findOrder(std::string_view name);
    Order& requireOrder(std::string_view name);

    void invalidateView();
    void invalidateRange();
    const std::vector<RowId>& view();
    void ensureBounds();
    // Resolves the cursor to a visible row: its own row when visible, else the nearest one after
    // its place in the order (or the last).
    void ensurePosition();
    void ensureGroups();
    void setCursor(std::size_t position);
    void checkLevel(int level);
    std::optional<double> aggregateAt(std::size_t aggregate, std::size_t position);

    void rowTouched(RowId row);
    // Every order and the row order.
    template <typename Visit> void forEachOrder(Visit visit) {
        visit(natural);
        for (Order& o : orders) {
            visit(o);
        }
    }
    void dataChanged();
    void post();
    void cancelEdit();
    void postIfEditing() {
        if (editState != Table::EditState::Browse) {
            post();
        }
    }

    void notifyReset();
    void notifyRowChanged(std::size_t position);
    void notifyCurrent();
};

} // namespace kn::table::detail
