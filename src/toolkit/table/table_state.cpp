/*
 * Implements TableState, which holds the lazily built parts of a table: the view (order, then
 * filter), the range limits lo and hi, the cursor position, and group boundaries and sums, each
 * guarded by a validity flag. Invalidation cascades from view to range to position, and each
 * ensure step rebuilds only what it needs. Groups and sums of an order that stops being current
 * are parked and brought back when it is selected again. post and cancelEdit end an edit, and the
 * notify methods reach observers only while views are not suspended.
 */
#include "toolkit/table/table_state.h"

#include "toolkit/table/row_compare.h"
#include "toolkit/table/table_error.h"

#include <algorithm>
#include <optional>

namespace kn::table::detail {

// Named indexes are searched first, so the empty name reaches the row order only when no index
// carries it.
Order* TableState::findOrder(std::string_view name) {
    for (Order& o : orders) {
        if (o.def().name == name) {
            return &o;
        }
    }
    return name.empty() ? &natural : nullptr;
}

Order& TableState::requireOrder(std::string_view name) {
    Order* found = findOrder(name);
    if (found == nullptr) {
        throw TableError("Index '" + std::string(name) + "' not found");
    }
    return *found;
}

void TableState::invalidateView() {
    viewValid = false;
    viewRows = nullptr;
    // While filtering the vector is refilled soon, so its capacity is kept; otherwise it is
    // swapped for an empty one.
    if (filtered) {
        filteredRows.clear();
    } else {
        filteredRows = {}; // give the memory back
    }
    groups.reset();
    sums.reset();
    parked.clear();
    invalidateRange();
}

void TableState::switchOrder(int next) {
    // The order about to become current is taken out of the parked list, and the others are kept.
    std::vector<ParkedGroups> kept;
    std::optional<ParkedGroups> found;
    for (ParkedGroups& p : parked) {
        if (p.order == next) {
            found = std::move(p);
        } else {
            kept.push_back(std::move(p));
        }
    }
    if (groups.isBuilt()) {
        kept.push_back({currentOrder, std::move(groups), std::move(sums)});
    }
    currentOrder = next;
    // invalidateView resets groups and sums and clears parked, so the kept list is assigned after
    // it.
    invalidateView();
    parked = std::move(kept);
    if (found) {
        groups = std::move(found->groups);
        sums = std::move(found->sums);
        // Restored sums are marked as having a changed range, because the range is dropped on
        // every order switch.
        sums.rangeChanged();
    }
}

void TableState::invalidateRange() {
    boundsValid = false;
    positionValid = false;
    sums.rangeChanged();
}

const std::vector<RowId>& TableState::view() {
    if (!viewValid) {
        const std::vector<RowId>& ordered = order().rows(storage);
        // The filter applies only while filtering is on and a predicate is set; viewRows then
        // points at filteredRows, else at the order's own rows, and stays valid until the next
        // invalidation.
        if (filtered && predicate) {
            filteredRows.clear();
            for (const RowId row : ordered) {
                if (predicate(RowView(storage, row))) {
                    filteredRows.push_back(row);
                }
            }
            viewRows = &filteredRows;
        } else {
            viewRows = &ordered;
        }
        viewValid = true;
    }
    return *viewRows;
}

void TableState::ensureBounds() {
    const std::vector<RowId>& rows = view();
    if (boundsValid) {
        return;
    }
    lo = 0;
    hi = rows.size();
    if (hasRange) {
        const std::span<const FieldId> fields = order().def().fields;
        // The view is sorted on the index fields, so partition_point finds the range limits; with
        // a low key B and a high key C on the first field, rows A, B, B, C, D give lo 1 and hi 4.
        lo = static_cast<std::size_t>(
            std::partition_point(rows.begin(), rows.end(),
                                 [&](RowId row) { return compareToKeyPrefix(storage, fields, row, rangeLow) < 0; }) -
            rows.begin());
        hi = static_cast<std::size_t>(
            std::partition_point(rows.begin() + static_cast<std::ptrdiff_t>(lo), rows.end(),
                                 [&](RowId row) { return compareToKeyPrefix(storage, fields, row, rangeHigh) <= 0; }) -
            rows.begin());
    }
    boundsValid = true;
}

void TableState::ensurePosition() {
    ensureBounds();
    if (positionValid) {
        return;
    }
    positionValid = true;
    if (lo == hi) {
        position = Table::npos;
        cursorRow = kNoRow;
        return;
    }
    std::size_t at = lo;
    // A row number past the slots, as after clear or reopen, falls back to the first visible row.
    if (cursorRow != kNoRow && cursorRow < storage.slotCount()) {
        const std::vector<RowId>& rows = *viewRows;
        const RowLess less(storage, order().def().fields);
        at =
            static_cast<std::size_t>(std::lower_bound(rows.begin() + static_cast<std::ptrdiff_t>(lo),
                                                      rows.begin() + static_cast<std::ptrdiff_t>(hi), cursorRow, less) -
                                     rows.begin());
        // A row no longer visible lands on the next row in the order and is held to the last
        // visible one; the deleted cursor row of deleteRows finds its place this way.
        at = std::min(at, hi - 1);
    }
    position = at;
    cursorRow = (*viewRows)[at];
}

void TableState::setCursor(std::size_t at) {
    position = at;
    // Needs a built view, since the row is read from viewRows.
    cursorRow = at == Table::npos ? kNoRow : (*viewRows)[at];
    positionValid = true;
}

void TableState::ensureGroups() {
    ensureBounds();
    if (!groups.isBuilt()) {
        const IndexDef& def = order().def();
        // Groups are built over the whole view, not only the range.
        groups.build(storage, *viewRows, def.fields, def.groupingLevel);
    }
}

void TableState::checkLevel(int level) {
    const IndexDef& def = order().def();
    if (level < 0 || level > def.groupingLevel) {
        throw TableError("Grouping level " + std::to_string(level) + " is not defined for index '" + def.name + "'");
    }
}

std::optional<double> TableState::aggregateAt(std::size_t aggregate, std::size_t at) {
    const AggregateDef& def = aggregates.at(aggregate);
    // Level 0 sums are not tied to an order; deeper levels need their index to be current and its
    // grouping level still deep enough after setIndexFields.
    if (!aggregatesActive ||
        (def.level > 0 && (aggregateOrders[aggregate] != currentOrder || def.level > order().def().groupingLevel))) {
        return std::nullopt;
    }
    ensureGroups();
    // at is a view position here, so anything outside lo to hi gives no sum.
    if (at < lo || at >= hi) {
        return std::nullopt;
    }
    const SumScope scope{storage, *viewRows, lo, hi};
    if (def.level > 0 && !sums.hasWholeGroups(aggregate)) {
        // The sums of one field usually come together (one per level), so they are made together.
        std::vector<GroupSums::Request> batch;
        for (std::size_t a = 0; a < aggregates.size(); ++a) {
            const AggregateDef& other = aggregates[a];
            if (other.field == def.field && other.level > 0 && aggregateOrders[a] == currentOrder &&
                other.level <= order().def().groupingLevel && !sums.hasWholeGroups(a)) {
                batch.push_back({a, &other});
            }
        }
        sums.computeWholeGroups(batch, scope, groups);
    }
    return sums.value(aggregate, def, scope, groups, at);
}

void TableState::rowTouched(RowId row) {
    const std::size_t live = storage.liveCount();
    forEachOrder([&](Order& o) { o.rowTouched(row, live); });
    for (RowLookup& l : lookups) {
        l.rowTouched(row);
    }
}

void TableState::dataChanged() {
    invalidateView();
}

void TableState::post() {
    if (editState == Table::EditState::Browse) {
        return;
    }
    if (calcHandler) {
        // The handler runs before the row is stored in the orders, so fields it sets count for
        // ordering.
        MutableRowView row(storage, editRow);
        calcHandler(row);
    }
    const bool wasEdit = editState == Table::EditState::Edit;
    // npos when the bounds were stale forces a reset below, because the old count is unknown.
    const std::size_t countBefore = boundsValid ? hi - lo : Table::npos;
    editState = Table::EditState::Browse;
    editBackup.clear();
    rowTouched(editRow);
    dataChanged();
    cursorRow = editRow;
    bofFlag = eofFlag = false;
    if (suspendCount > 0 || observers.empty()) {
        return; // nobody to tell: leave the order to be brought up to date when next read
    }
    ensurePosition();
    // rowChanged only when an edited row kept its position and the visible count did not change;
    // an insert, a moved row or a changed count sends a reset.
    if (wasEdit && position == editPosition && hi - lo == countBefore) {
        notifyRowChanged(position - lo);
    } else {
        notifyReset();
    }
    notifyCurrent();
}

void TableState::cancelEdit() {
    if (editState == Table::EditState::Insert) {
        // A read during the insert may have taken the pending row into an order or the view.
        storage.popLastRow();
        rowTouched(editRow);
        dataChanged();
        cursorRow = rowBeforeInsert;
        bofFlag = eofFlag = false;
    } else if (editState == Table::EditState::Edit) {
        MutableRowView row(storage, editRow);
        // Stored fields are written back from the backup; calculated fields are skipped.
        for (std::size_t f = 0; f < editBackup.size(); ++f) {
            if (storage.fields()[f].isStored()) {
                row.setValue(static_cast<FieldId>(f), editBackup[f]);
            }
        }
        if (positionValid && position != Table::npos) {
            notifyRowChanged(position - lo);
        }
    }
    editState = Table::EditState::Browse;
    editBackup.clear();
}

void TableState::notifyReset() {
    if (suspendCount == 0) {
        // Iterating over a copy lets an observer add or remove observers during its call.
        for (TableObserver* observer : std::vector<TableObserver*>(observers)) {
            observer->tableReset();
        }
    }
}

void TableState::notifyRowChanged(std::size_t at) {
    if (suspendCount == 0) {
        for (TableObserver* observer : std::vector<TableObserver*>(observers)) {
            observer->rowChanged(at);
        }
    }
}

void TableState::notifyCurrent() {
    if (suspendCount == 0) {
        for (TableObserver* observer : std::vector<TableObserver*>(observers)) {
            observer->currentRowChanged();
        }
    }
}

} // namespace kn::table::detail
