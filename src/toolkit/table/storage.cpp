/*
 * Keeps a table's rows column by column. The constructor checks the field names and builds one
 * Column per field. appendNullRow adds a null slot to every stored column, and the set and at
 * accessors read or write one cell by row and field. Deleting a row only flags its slot in
 * deleted_, so row numbers stay fixed until compact() squeezes the flagged slots out of every
 * array and renumbers the rows that remain. Text cells hold pool ids, where id 0 means null, while
 * every other type keeps a separate null bit.
 */
#include "toolkit/table/storage.h"

#include "toolkit/table/table_error.h"

#include <algorithm>
#include <utility>

namespace kn::table::detail {

namespace {

// Keeps the entries whose slot is not deleted, in order.
template <typename Vector> void keepLive(Vector& values, const BitVector& deleted) {
    // Compacts in place: out never passes i, so each write lands on a slot already read. Example:
    // values a, b, c with slot 1 deleted become a, c.
    std::size_t out = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!deleted.test(i)) {
            values[out++] = values[i];
        }
    }
    values.resize(out);
    values.shrink_to_fit();
}

void keepLiveBits(BitVector& bits, const BitVector& deleted) {
    // A bit vector the column's type does not use is empty and is left as it is.
    if (bits.size() == 0) {
        return;
    }
    BitVector kept;
    kept.reserve(bits.size());
    for (std::size_t i = 0; i < bits.size(); ++i) {
        if (!deleted.test(i)) {
            kept.pushBack(bits.test(i));
        }
    }
    bits = std::move(kept);
}

} // namespace

Storage::Storage(std::vector<FieldDef> fields) : fields_(std::move(fields)) {
    columns_.reserve(fields_.size());
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const FieldDef& def = fields_[i];
        columns_.emplace_back(def);
        if (def.name.empty()) {
            throw TableError("A field needs a name");
        }
        // Names must be non-empty and unique; each name is compared with all earlier ones, so the
        // first repeat throws TableError.
        for (std::size_t j = 0; j < i; ++j) {
            if (fields_[j].name == def.name) {
                throw TableError("Duplicate field name '" + def.name + "'");
            }
        }
    }
}

const FieldDef& Storage::field(FieldId id) const {
    // Unlike the unchecked accessors below, this rejects negative and too-large ids with
    // TableError.
    if (id < 0 || static_cast<std::size_t>(id) >= fields_.size()) {
        throw TableError("Field number " + std::to_string(id) + " does not exist");
    }
    return fields_[static_cast<std::size_t>(id)];
}

FieldId Storage::fieldId(std::string_view name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].name == name) {
            return static_cast<FieldId>(i);
        }
    }
    // Table turns this -1 into TableError in fieldId and into an empty optional in findField.
    return -1;
}

void Column::appendNull() {
    // Text columns keep no null bits; the null text id alone marks null.
    if (type == FieldType::Text) {
        textIds.push_back(0); // id 0 is the null text
        return;
    }
    if (isIntLike(type)) {
        ints.push_back(0);
    } else if (type == FieldType::Double) {
        doubles.push_back(0);
    } else {
        bools.pushBack(false);
    }
    nulls.pushBack(true);
}

void Column::reserve(std::size_t rows) {
    if (type == FieldType::Text) {
        textIds.reserve(rows);
        return;
    }
    if (isIntLike(type)) {
        ints.reserve(rows);
    } else if (type == FieldType::Double) {
        doubles.reserve(rows);
    } else {
        bools.reserve(rows);
    }
    nulls.reserve(rows);
}

RowId Storage::appendNullRow() {
    // Keeps every returned row number below kNoRow - 1, so a real row never equals kNoRow.
    if (slots_ >= kNoRow - 1) {
        throw TableError("Too many rows for one table");
    }
    // Fields that are not stored get no slot, so their column arrays stay empty.
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].isStored()) {
            columns_[i].appendNull();
        }
    }
    deleted_.pushBack(false);
    return static_cast<RowId>(slots_++);
}

void Storage::popLastRow() {
    // Removes the newest slot from every array that has one, and skips the arrays a column's type
    // leaves empty. It needs at least one slot. If that slot was marked deleted, deletedCount_
    // drops with it.
    for (Column& c : columns_) {
        if (!c.ints.empty()) {
            c.ints.pop_back();
        }
        if (!c.doubles.empty()) {
            c.doubles.pop_back();
        }
        if (!c.textIds.empty()) {
            c.textIds.pop_back();
        }
        if (c.bools.size() != 0) {
            c.bools.popBack();
        }
        if (c.nulls.size() != 0) {
            c.nulls.popBack();
        }
    }
    --slots_;
    if (deleted_.test(slots_)) {
        --deletedCount_;
    }
    deleted_.popBack();
}

void Storage::markDeleted(RowId row) {
    // Marking the same row twice is harmless, because the count only rises on the first mark.
    if (!deleted_.test(row)) {
        deleted_.set(row, true);
        ++deletedCount_;
    }
}

void Storage::compact() {
    // Every column filters all five arrays; the ones its type leaves empty come through unchanged.
    for (Column& c : columns_) {
        keepLive(c.ints, deleted_);
        keepLive(c.doubles, deleted_);
        keepLive(c.textIds, deleted_);
        keepLiveBits(c.bools, deleted_);
        keepLiveBits(c.nulls, deleted_);
    }
    // Must run before deletedCount_ is reset, because liveCount() subtracts it from the old slot
    // count. Example: 10 slots with 3 deleted leave 7.
    slots_ = liveCount();
    deletedCount_ = 0;
    deleted_.clear();
    deleted_.reserve(slots_);
    for (std::size_t i = 0; i < slots_; ++i) {
        deleted_.pushBack(false);
    }
}

void Storage::clear() {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        // A fresh Column also drops the pool's texts, not only the row arrays.
        columns_[i] = Column(fields_[i]);
    }
    deleted_.clear();
    slots_ = 0;
    deletedCount_ = 0;
}

void Storage::reserve(std::size_t rows) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].isStored()) {
            columns_[i].reserve(rows);
        }
    }
    deleted_.reserve(rows);
}

bool Storage::isNull(RowId row, FieldId id) const {
    // The field id is not range-checked here, so callers pass a valid stored field.
    if (fields_[static_cast<std::size_t>(id)].type == FieldType::Text) {
        return textIdAt(row, id) == 0;
    }
    return column(id).nulls.test(row);
}

Value Storage::storedValue(RowId row, FieldId id) const {
    // A null cell comes back as an empty Value, and Date and Time cells come back as their int32
    // value.
    if (isNull(row, id)) {
        return {};
    }
    switch (fields_[static_cast<std::size_t>(id)].type) {
    case FieldType::Int32:
    case FieldType::Date:
    case FieldType::Time:
        return intAt(row, id);
    case FieldType::Double:
        return doubleAt(row, id);
    case FieldType::Text:
        return std::string(textAt(row, id));
    case FieldType::Bool:
        return boolAt(row, id);
    }
    return {};
}

void Storage::setNull(RowId row, FieldId id) {
    Column& c = mutableColumn(id);
    if (fields_[static_cast<std::size_t>(id)].type == FieldType::Text) {
        // The old text stays in the pool; only the row's id changes.
        c.textIds[row] = 0;
    } else {
        c.nulls.set(row, true);
    }
}

void Storage::setInt(RowId row, FieldId id, std::int32_t value) {
    Column& c = mutableColumn(id);
    // Writing a value also clears the null bit, so the cell stops reading as null.
    c.ints[row] = value;
    c.nulls.set(row, false);
}

void Storage::setDouble(RowId row, FieldId id, double value) {
    Column& c = mutableColumn(id);
    c.doubles[row] = value;
    c.nulls.set(row, false);
}

void Storage::setText(RowId row, FieldId id, std::string_view value) {
    const std::size_t maxLength = fields_[static_cast<std::size_t>(id)].maxLength;
    // A maxLength of 0 means no limit. Otherwise the text is cut by bytes: "abcdefg" with
    // maxLength 5 is stored as "abcde".
    if (maxLength != 0 && value.size() > maxLength) {
        value = value.substr(0, maxLength);
    }
    Column& c = mutableColumn(id);
    // In a sharing pool an equal text reuses its id. Otherwise each write adds the text to the
    // pool again, even when the row already held it.
    c.textIds[row] = c.pool.intern(value);
}

void Storage::setBool(RowId row, FieldId id, bool value) {
    Column& c = mutableColumn(id);
    c.bools.set(row, value);
    c.nulls.set(row, false);
}

std::size_t Storage::rowBytes() const {
    std::size_t bytes = deleted_.bytes();
    for (const Column& c : columns_) {
        // Capacities are summed rather than sizes, so reserved but unused space counts too.
        bytes += c.ints.capacity() * sizeof(std::int32_t) + c.doubles.capacity() * sizeof(double) +
                 c.textIds.capacity() * sizeof(std::uint32_t) + c.bools.bytes() + c.nulls.bytes();
    }
    return bytes;
}

std::size_t Storage::textBytes() const {
    std::size_t bytes = 0;
    for (const Column& c : columns_) {
        bytes += c.pool.textBytes();
    }
    return bytes;
}

std::size_t Storage::poolIndexBytes() const {
    std::size_t bytes = 0;
    for (const Column& c : columns_) {
        bytes += c.pool.overheadBytes();
    }
    return bytes;
}

} // namespace kn::table::detail
