#pragma once

#include "toolkit/table/storage.h"
#include "toolkit/table/value.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace kn::table::detail {

// Every order is ascending with nulls first, texts in their field's collation (text_collation.h),
// doubles in numeric order (-0 equal to 0). Rows with equal keys keep their row order, so each
// order is total and a row's place can be found by binary search. Built orders use pool ranks in
// the same collation, so moved rows, range bounds and cursor searches agree with them.

// Maps a double to an unsigned number with the same order.
std::uint64_t orderedBits(double value);

int compareField(const Storage& storage, FieldId field, RowId a, RowId b);

// Compares the row's value of the field with a key value of the field's type (or null).
int compareFieldToKey(const Storage& storage, FieldId field, RowId row, const Value& key);

// Compares the row's first key.size() fields with the key.
int compareToKeyPrefix(const Storage& storage, std::span<const FieldId> fields, RowId row, std::span<const Value> key);

// Strict "a before b" for an order on the fields, ties broken by row number.
class RowLess {
public:
    RowLess(const Storage& storage, std::span<const FieldId> fields) : storage_(&storage), fields_(fields) {}
    bool operator()(RowId a, RowId b) const;

private:
    const Storage* storage_;
    std::span<const FieldId> fields_;
};

// The key value converted to the field's type: integers are taken by Double fields; any other
// mismatch throws TableError.
Value keyValueFor(const FieldDef& field, Value value);

} // namespace kn::table::detail
