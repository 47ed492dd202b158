/*
 * Implements the cursor, lookups, group states and group sums of Table on top of the shared
 * TableState. Each reading method first brings the lazy state up to date: ensureBounds builds the
 * view (current order, then filter) and the range limits lo and hi, and ensurePosition also finds
 * the cursor row's place in that view. Callers see positions counted from lo, while TableState
 * positions index the whole view. Moving methods post a pending edit first, then call setCursor,
 * set the bof and eof flags, and tell observers through notifyCurrent.
 */
#include "toolkit/table/display_format.h"
#include "toolkit/table/row_compare.h"
#include "toolkit/table/table.h"
#include "toolkit/table/table_error.h"
#include "toolkit/table/table_state.h"

#include <algorithm>

namespace kn::table {

// The visible rows are view positions lo to hi; for a view of ten rows whose range covers
// positions 3 to 6, lo is 3, hi is 7 and the count is 4.
std::size_t Table::recordCount() const {
    d_->ensureBounds();
    return d_->hi - d_->lo;
}

std::size_t Table::rowCount() const {
    return d_->storage.liveCount();
}

void Table::first() {
    d_->postIfEditing();
    d_->ensureBounds();
    // With nothing visible the cursor becomes npos, yet bof is still set, so both flags read true.
    d_->setCursor(d_->lo < d_->hi ? d_->lo : npos);
    d_->bofFlag = true;
    d_->eofFlag = false;
    d_->notifyCurrent();
}

void Table::last() {
    d_->postIfEditing();
    d_->ensureBounds();
    d_->setCursor(d_->lo < d_->hi ? d_->hi - 1 : npos);
    d_->eofFlag = true;
    d_->bofFlag = false;
    d_->notifyCurrent();
}

void Table::next() {
    d_->postIfEditing();
    // ensurePosition and not ensureBounds, because after a change the cursor row may sit at a
    // different place in the rebuilt order.
    d_->ensurePosition();
    d_->bofFlag = false;
    if (d_->position != npos && d_->position + 1 < d_->hi) {
        d_->setCursor(d_->position + 1);
        d_->eofFlag = false;
        d_->notifyCurrent();
    } else {
        // On the last row the cursor stays where it is and observers hear nothing; only eof
        // changes.
        d_->eofFlag = true;
    }
}

void Table::prior() {
    d_->postIfEditing();
    d_->ensurePosition();
    d_->eofFlag = false;
    if (d_->position != npos && d_->position > d_->lo) {
        d_->setCursor(d_->position - 1);
        d_->bofFlag = false;
        d_->notifyCurrent();
    } else {
        // On the first row the cursor stays and only bof changes, mirroring next().
        d_->bofFlag = true;
    }
}

bool Table::bof() const {
    // An empty view reports bof whatever the flag says.
    return d_->bofFlag || recordCount() == 0;
}

bool Table::eof() const {
    return d_->eofFlag || recordCount() == 0;
}

std::size_t Table::position() const {
    d_->ensurePosition();
    // Converts the view position to one counted from lo; with lo 3 and view position 5 the result
    // is 2.
    return d_->position == npos ? npos : d_->position - d_->lo;
}

bool Table::moveTo(std::size_t position) {
    d_->postIfEditing();
    d_->ensureBounds();
    // The pending edit is already posted when a position is rejected; npos also fails this test.
    if (position >= d_->hi - d_->lo) {
        return false;
    }
    d_->setCursor(d_->lo + position);
    d_->bofFlag = d_->eofFlag = false;
    d_->notifyCurrent();
    return true;
}

RowId Table::currentRow() const {
    // While editing or inserting, the edited row is current without reading the view, so an
    // appended row that is not yet posted is current too.
    if (d_->editState != EditState::Browse) {
        return d_->editRow;
    }
    d_->ensurePosition();
    return d_->cursorRow;
}

RowView Table::current() const {
    const RowId row = currentRow();
    if (row == kNoRow) {
        throw TableError("Cannot perform this operation on an empty dataset");
    }
    return RowView(d_->storage, row);
}

bool Table::gotoRow(RowId row) {
    d_->postIfEditing();
    d_->ensureBounds();
    // A deleted row has no place in any order, so it is turned away before the search.
    if (row >= d_->storage.slotCount() || d_->storage.isDeleted(row)) {
        return false;
    }
    const std::vector<RowId>& rows = *d_->viewRows;
    const detail::RowLess less(d_->storage, d_->order().def().fields);
    const auto begin = rows.begin() + static_cast<std::ptrdiff_t>(d_->lo);
    const auto end = rows.begin() + static_cast<std::ptrdiff_t>(d_->hi);
    // The filtered view is a subsequence of the sorted order, so it stays sorted and a binary
    // search over lo to hi works; the equality test below rejects rows that are filtered out, out
    // of range, or whose place holds another row.
    const auto found = std::lower_bound(begin, end, row, less);
    if (found == end || *found != row) {
        return false;
    }
    d_->setCursor(static_cast<std::size_t>(found - rows.begin()));
    d_->bofFlag = d_->eofFlag = false;
    d_->notifyCurrent();
    return true;
}

bool Table::locate(FieldId field, const Value& value) {
    const FieldDef& def = d_->storage.field(field);
    // The value is converted to the field's key form before any edit is posted, so a conversion
    // error leaves the table as it was.
    const Value key = detail::keyValueFor(def, value);
    d_->postIfEditing();
    d_->ensureBounds();
    const std::vector<RowId>& rows = *d_->viewRows;
    std::size_t found = npos;
    auto scan = [&](auto matches) {
        // A linear scan in the current order from lo, stopping at the first match, so the earliest
        // visible match wins.
        for (std::size_t p = d_->lo; p < d_->hi && found == npos; ++p) {
            if (matches(rows[p])) {
                found = p;
            }
        }
    };
    if (!def.isStored()) {
        scan([&](RowId row) { return RowView(d_->storage, row).value(field) == key; });
    } else if (def.type == FieldType::Text && !isNull(key) && d_->storage.column(field).pool.sharesEqualTexts()) {
        // Equal texts share one pool id, so the scan compares numbers.
        const std::uint32_t id = d_->storage.column(field).pool.find(std::get<std::string>(key));
        const std::vector<std::uint32_t>& ids = d_->storage.column(field).textIds;
        // A zero id skips the scan, leaving found at npos so locate returns false.
        if (id != 0) {
            scan([&](RowId row) { return ids[row] == id; });
        }
    } else {
        // Null keys and fields whose pool does not share equal texts compare row by row here.
        scan([&](RowId row) { return detail::compareFieldToKey(d_->storage, field, row, key) == 0; });
    }
    if (found == npos) {
        return false;
    }
    d_->setCursor(found);
    d_->bofFlag = d_->eofFlag = false;
    d_->notifyCurrent();
    return true;
}

RowId Table::findRow(FieldId field, const Value& value) const {
    const FieldDef& def = d_->storage.field(field);
    // Calculated fields have no stored values to hash, so they are refused rather than scanned.
    if (!def.isStored()) {
        throw TableError("Field '" + def.name + "' is calculated and can not be looked up");
    }
    const Value key = detail::keyValueFor(def, value);
    // One lookup per field, kept in the state; a const call may still create one, since the state
    // is reached through the pointer.
    for (detail::RowLookup& l : d_->lookups) {
        if (l.field() == field) {
            return l.find(d_->storage, key);
        }
    }
    // The first call for a field builds its lookup here and keeps it for later calls.
    return d_->lookups.emplace_back(field).find(d_->storage, key);
}

bool Table::locateText(FieldId field, std::string_view text) {
    // parseFieldText runs before locate, so a text that does not convert throws before the cursor
    // moves or an edit is posted.
    return locate(field, parseFieldText(text, d_->storage.field(field), d_->storage.locale()));
}

RowId Table::visibleRow(std::size_t position) const {
    d_->ensureBounds();
    if (position >= d_->hi - d_->lo) {
        // Unlike currentRow, an empty or short view throws rather than returning kNoRow.
        throw TableError("Row position " + std::to_string(position) + " is out of range");
    }
    return (*d_->viewRows)[d_->lo + position];
}

RowView Table::row(RowId row) const {
    // Only the slot count is checked, so a deleted row that still has a slot yields a view as
    // well.
    if (row >= d_->storage.slotCount()) {
        throw TableError("Row " + std::to_string(row) + " does not exist");
    }
    return RowView(d_->storage, row);
}

// --- Group states

bool Table::isFirstInGroup(int level) const {
    const std::size_t at = position();
    // position() is npos when nothing is visible, and then no row is first in any group.
    return at != npos && isFirstInGroupAt(at, level);
}

bool Table::isLastInGroup(int level) const {
    const std::size_t at = position();
    return at != npos && isLastInGroupAt(at, level);
}

bool Table::isFirstInGroupAt(std::size_t position, int level) const {
    d_->checkLevel(level);
    d_->ensureGroups();
    if (position >= d_->hi - d_->lo) {
        return false;
    }
    // Caller positions count from lo while groups index the view, so lo is added, and lo is also
    // passed as the lower visible limit.
    return d_->groups.isFirst(d_->lo + position, level, d_->lo);
}

bool Table::isLastInGroupAt(std::size_t position, int level) const {
    d_->checkLevel(level);
    d_->ensureGroups();
    if (position >= d_->hi - d_->lo) {
        return false;
    }
    // Same conversion as isFirstInGroupAt, with hi passed as the upper visible limit.
    return d_->groups.isLast(d_->lo + position, level, d_->hi);
}

// --- Group sums

void Table::addAggregate(AggregateDef def) {
    const FieldDef& source = d_->storage.field(def.field);
    // Only stored Int32 and Double fields can be summed; calculated fields are refused even when
    // numeric.
    if (!source.isStored() || (source.type != FieldType::Int32 && source.type != FieldType::Double)) {
        throw TableError("Aggregate '" + def.name + "': field '" + source.name + "' cannot be summed");
    }
    const detail::Order& order = d_->requireOrder(def.indexName);
    if (def.level > order.def().groupingLevel) {
        throw TableError("Aggregate '" + def.name + "': grouping level " + std::to_string(def.level) +
                         " is not defined for index '" + def.indexName + "'");
    }
    // A negative level, an empty name or a name already used is refused; level 0 passes for any
    // index, including the row order.
    if (def.level < 0 || def.name.empty() ||
        std::any_of(d_->aggregates.begin(), d_->aggregates.end(),
                    [&](const AggregateDef& a) { return a.name == def.name; })) {
        throw TableError("Aggregate name '" + def.name + "' is empty or used already");
    }
    // aggregateOrders runs parallel to aggregates, holding the order's place in orders or -1 for
    // the row order, so an aggregate id indexes both lists.
    d_->aggregateOrders.push_back(&order == &d_->natural ? -1 : static_cast<int>(&order - d_->orders.data()));
    d_->aggregates.push_back(std::move(def));
}

std::size_t Table::aggregateId(std::string_view name) const {
    // The id is the aggregate's place in the list, found by a linear search.
    for (std::size_t i = 0; i < d_->aggregates.size(); ++i) {
        if (d_->aggregates[i].name == name) {
            return i;
        }
    }
    throw TableError("Aggregate '" + std::string(name) + "' not found");
}

std::optional<double> Table::aggregate(std::string_view name) const {
    return aggregate(aggregateId(name));
}

std::optional<double> Table::aggregate(std::size_t aggregateId) const {
    d_->ensurePosition();
    // d_->position is already a view position, so no lo is added here, unlike aggregateAt below.
    return d_->position == npos ? std::nullopt : d_->aggregateAt(aggregateId, d_->position);
}

std::optional<double> Table::aggregateAt(std::size_t aggregateId, std::size_t position) const {
    d_->ensureBounds();
    // The caller's position counts from lo; positions past the visible rows come back as nullopt
    // from TableState::aggregateAt.
    return d_->aggregateAt(aggregateId, d_->lo + position);
}

void Table::setAggregatesActive(bool on) {
    if (d_->aggregatesActive == on) {
        return;
    }
    d_->aggregatesActive = on;
    // Turning aggregates either way drops the current and the parked sums, so switching on
    // recomputes each sum when next read.
    d_->sums.reset();
    d_->parked.clear();
    d_->notifyReset();
}

bool Table::aggregatesActive() const {
    return d_->aggregatesActive;
}

} // namespace kn::table
