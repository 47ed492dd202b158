/*
 * Answers a table's field, index, range, filter and view calls by passing them to a TableState.
 * Field lookups go to its Storage, while index, range and filter changes adjust the state's orders
 * and view flags. Each changing call checks its input first, posts any pending edit with
 * postIfEditing, changes the state, invalidates what depends on it and tells observers through
 * notifyReset. Selection records the index, range, filter flag and current row so that
 * restoreSelection can apply them again later. memoryUsage adds up the byte counts of the storage,
 * orders, lookups and view caches.
 */
#include "toolkit/table/table.h"

#include "toolkit/table/display_format.h"
#include "toolkit/table/row_compare.h"
#include "toolkit/table/table_error.h"
#include "toolkit/table/table_state.h"

#include <algorithm>

namespace kn::table {

namespace {

void checkIndexFields(const detail::Storage& storage, const std::string& name, const std::vector<FieldId>& fields,
                      int groupingLevel) {
    // Only stored fields can be keys; storage.field also throws for an id that does not exist.
    for (const FieldId field : fields) {
        if (!storage.field(field).isStored()) {
            throw TableError("Field '" + storage.field(field).name + "' cannot be a key field of index '" + name + "'");
        }
    }
    // The level may range from 0 up to the number of key fields. With two fields, 0, 1 and 2 pass
    // and 3 throws.
    if (groupingLevel < 0 || static_cast<std::size_t>(groupingLevel) > fields.size()) {
        throw TableError("Grouping level " + std::to_string(groupingLevel) + " exceeds the fields of index '" + name +
                         "'");
    }
}

} // namespace

double MemoryUsage::bytesPerRowWithoutText() const {
    // Example: 1000 bytes in all, 200 of them text, over 4 rows gives 200. No rows gives 0 instead
    // of dividing by zero.
    return rows == 0 ? 0.0 : static_cast<double>(total() - textBytes) / static_cast<double>(rows);
}

Table::Table(std::vector<FieldDef> fields) : d_(std::make_unique<detail::TableState>(std::move(fields))) {}

Table::~Table() = default;

// --- Fields

std::size_t Table::fieldCount() const {
    return d_->storage.fields().size();
}

const FieldDef& Table::field(FieldId field) const {
    return d_->storage.field(field);
}

FieldId Table::fieldId(std::string_view name) const {
    const FieldId id = d_->storage.fieldId(name);
    // Storage reports an unknown name as -1. Here that becomes TableError, while findField turns
    // it into nullopt.
    if (id < 0) {
        throw TableError("Field '" + std::string(name) + "' not found");
    }
    return id;
}

std::optional<FieldId> Table::findField(std::string_view name) const {
    const FieldId id = d_->storage.fieldId(name);
    return id < 0 ? std::nullopt : std::optional<FieldId>(id);
}

void Table::setLocaleFormats(LocaleFormats formats) {
    d_->storage.locale() = std::move(formats);
    // Views reset because display text and range parsing depend on the locale formats.
    d_->notifyReset();
}

const LocaleFormats& Table::localeFormats() const {
    return d_->storage.locale();
}

// --- Indexes

void Table::addIndex(IndexDef def) {
    if (def.name.empty() || d_->findOrder(def.name) != nullptr) {
        throw TableError("Index name '" + def.name + "' is empty or used already");
    }
    checkIndexFields(d_->storage, def.name, def.fields, def.groupingLevel);
    d_->postIfEditing();
    d_->orders.emplace_back(std::move(def));
    d_->invalidateView(); // the current order may have moved in memory
}

void Table::setIndexFields(std::string_view name, std::vector<FieldId> fields, int groupingLevel) {
    // An unknown name throws here, before the empty-name check. The empty name denotes the row
    // order, which cannot take fields.
    detail::Order& order = d_->requireOrder(name);
    if (name.empty()) {
        throw TableError("The row order has no fields");
    }
    checkIndexFields(d_->storage, order.def().name, fields, groupingLevel);
    d_->postIfEditing();
    order.redefine(std::move(fields), groupingLevel);
    // Parked groups refer to an order by its position in orders. Those of the redefined order no
    // longer match its fields, so they are dropped.
    std::erase_if(d_->parked, [&](const detail::TableState::ParkedGroups& p) {
        return p.order == static_cast<int>(&order - d_->orders.data());
    });
    if (&order == &d_->order()) {
        // The range's values were given for the old key fields, so the range is cancelled.
        d_->hasRange = false;
        d_->invalidateView();
        d_->notifyReset();
    }
}

const IndexDef& Table::index(std::string_view name) const {
    return d_->requireOrder(name).def();
}

std::vector<std::string> Table::indexNames() const {
    std::vector<std::string> names;
    for (const detail::Order& o : d_->orders) {
        names.push_back(o.def().name);
    }
    return names;
}

void Table::selectIndex(std::string_view name) {
    detail::Order& order = d_->requireOrder(name);
    d_->postIfEditing();
    // Selecting the current index again keeps its order and only recomputes the range view. For
    // any other index, the empty name passes -1 to switchOrder for the row order.
    if (&order == &d_->order()) {
        d_->invalidateRange(); // the order's groups and sums stay valid
    } else {
        d_->switchOrder(name.empty() ? -1 : static_cast<int>(&order - d_->orders.data()));
    }
    d_->hasRange = false;
    d_->bofFlag = d_->eofFlag = false;
    d_->notifyReset();
}

const IndexDef& Table::currentIndex() const {
    return d_->order().def();
}

// --- Range

void Table::setRange(std::span<const std::string> low, std::span<const std::string> high) {
    const IndexDef& def = d_->order().def();
    auto convert = [&](std::span<const std::string> texts) {
        // Fewer values than key fields are allowed, and they bound only the leading fields.
        if (texts.size() > def.fields.size()) {
            throw TableError("The range has more values than index '" + def.name + "' has fields");
        }
        std::vector<Value> key;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Each text is parsed as its key field's type, using the table's locale formats.
            key.push_back(parseFieldText(texts[i], d_->storage.field(def.fields[i]), d_->storage.locale()));
        }
        return key;
    };
    setRangeValues(convert(low), convert(high));
}

void Table::setRangeValues(std::vector<Value> low, std::vector<Value> high) {
    const IndexDef& def = d_->order().def();
    auto check = [&](std::vector<Value>& key) {
        if (key.size() > def.fields.size()) {
            throw TableError("The range has more values than index '" + def.name + "' has fields");
        }
        for (std::size_t i = 0; i < key.size(); ++i) {
            // Each value is converted to its key field's form. Both keys are checked before
            // anything changes, so a throw leaves the current range in place.
            key[i] = detail::keyValueFor(d_->storage.field(def.fields[i]), std::move(key[i]));
        }
    };
    check(low);
    check(high);
    d_->postIfEditing();
    d_->rangeLow = std::move(low);
    d_->rangeHigh = std::move(high);
    d_->hasRange = true;
    d_->invalidateRange();
    d_->cursorRow = kNoRow; // a new range starts at its first row
    d_->bofFlag = d_->eofFlag = false;
    d_->notifyReset();
}

void Table::cancelRange() {
    // A pending edit is posted even when there is no range to cancel.
    d_->postIfEditing();
    if (!d_->hasRange) {
        return;
    }
    d_->hasRange = false;
    d_->rangeLow.clear();
    d_->rangeHigh.clear();
    d_->invalidateRange();
    d_->notifyReset();
}

bool Table::hasRange() const {
    return d_->hasRange;
}

Table::Selection Table::selection() const {
    Selection selection{currentIndex().name, std::nullopt, d_->filtered, currentRow()};
    if (d_->hasRange) {
        selection.range.emplace(d_->rangeLow, d_->rangeHigh);
    }
    return selection;
}

void Table::restoreSelection(const Selection& selection) {
    // Order matters: selectIndex drops any range, so the range is set only after the index and the
    // filter.
    selectIndex(selection.index);
    setFiltered(selection.filtered);
    if (selection.range) {
        setRangeValues(selection.range->first, selection.range->second);
    }
    // When there is no saved row, or gotoRow fails, the cursor falls back to the first row.
    if (selection.row == kNoRow || !gotoRow(selection.row)) {
        first();
    }
}

// --- Filter

void Table::setFilter(std::string text, RowPredicate predicate) {
    d_->postIfEditing();
    d_->filterText = std::move(text);
    d_->predicate = std::move(predicate);
    // With filtering off, the new filter is only stored; it takes effect when setFiltered(true) is
    // called.
    if (d_->filtered) {
        d_->invalidateView();
        d_->notifyReset();
    }
}

const std::string& Table::filterText() const {
    return d_->filterText;
}

void Table::setFiltered(bool on) {
    d_->postIfEditing();
    if (d_->filtered == on) {
        return;
    }
    d_->filtered = on;
    d_->invalidateView();
    d_->notifyReset();
}

bool Table::isFiltered() const {
    return d_->filtered;
}

// --- Views

void Table::addObserver(TableObserver* observer) {
    // Adding an observer twice registers it once.
    if (std::find(d_->observers.begin(), d_->observers.end(), observer) == d_->observers.end()) {
        d_->observers.push_back(observer);
    }
}

void Table::removeObserver(TableObserver* observer) {
    std::erase(d_->observers, observer);
}

void Table::suspendViews() {
    ++d_->suspendCount;
}

void Table::resumeViews() {
    // Extra resumes are ignored, so the count never goes below zero, and only the last resume
    // sends the reset.
    if (d_->suspendCount == 0) {
        return;
    }
    if (--d_->suspendCount == 0) {
        d_->notifyReset();
    }
}

bool Table::viewsSuspended() const {
    return d_->suspendCount > 0;
}

MemoryUsage Table::memoryUsage() const {
    MemoryUsage usage;
    usage.rows = d_->storage.liveCount();
    usage.rowBytes = d_->storage.rowBytes();
    usage.textBytes = d_->storage.textBytes();
    usage.textIndexBytes = d_->storage.poolIndexBytes();
    usage.orderBytes = d_->natural.bytes();
    d_->forEachOrder([&](const detail::Order& o) { usage.orderBytes += o.bytes(); });
    for (const detail::RowLookup& l : d_->lookups) {
        usage.orderBytes += l.bytes();
    }
    // Capacity is counted, so space reserved for filtered rows shows in the total too.
    usage.viewBytes = d_->filteredRows.capacity() * sizeof(RowId) + d_->groups.bytes() + d_->sums.bytes();
    for (const detail::TableState::ParkedGroups& p : d_->parked) {
        usage.viewBytes += p.groups.bytes() + p.sums.bytes();
    }
    return usage;
}

} // namespace kn::table
