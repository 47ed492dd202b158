/*
 * Implements the comparisons behind index orders and lookups. compareField orders two rows, while
 * compareFieldToKey and compareToKeyPrefix order a row against search values. RowLess chains the
 * field comparisons and uses the row number as the last tie-breaker. keyValueFor must convert a
 * search value first, since the key comparisons read it with std::get of the field's type.
 */
#include "toolkit/table/row_compare.h"

#include "toolkit/table/table_error.h"

#include <bit>
#include <string>

namespace kn::table::detail {

namespace {

template <typename T> int threeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareNulls(bool aNull, bool bNull) {
    // Nulls come first: a null a against a non-null b gives 0 - 1 = -1, and two nulls give 0.
    return static_cast<int>(bNull) - static_cast<int>(aNull);
}

} // namespace

std::uint64_t orderedBits(double value) {
    // -0.0 equals 0, so this folds both zeros into +0 before the bits are read.
    if (value == 0) {
        value = 0; // -0 and +0 are one value
    }
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // Negative doubles have every bit flipped, which reverses their order and puts them below the
    // positives; positives get the top bit set. Example: 1.0 becomes 0xBFF0000000000000 and -1.0
    // becomes 0x400FFFFFFFFFFFFF.
    return (bits >> 63) != 0 ? ~bits : (bits | (std::uint64_t{1} << 63));
}

int compareField(const Storage& storage, FieldId field, RowId a, RowId b) {
    const FieldType type = storage.field(field).type;
    if (type == FieldType::Text) {
        const std::uint32_t ia = storage.textIdAt(a, field);
        const std::uint32_t ib = storage.textIdAt(b, field);
        // Equal text ids mean equal texts, so the collation is skipped.
        if (ia == ib) {
            return 0;
        }
        // Id 0 orders before every other id without reading any text.
        if (ia == 0 || ib == 0) {
            return ia == 0 ? -1 : 1;
        }
        // Texts kept per row may be equal under different ids; no collation ranks different texts equal.
        return compareTexts(storage.field(field).collation, storage.textAt(a, field), storage.textAt(b, field));
    }
    const bool aNull = storage.isNull(a, field);
    const bool bNull = storage.isNull(b, field);
    if (aNull || bNull) {
        return compareNulls(aNull, bNull);
    }
    switch (type) {
    case FieldType::Double:
        return threeWay(orderedBits(storage.doubleAt(a, field)), orderedBits(storage.doubleAt(b, field)));
    case FieldType::Bool:
        return threeWay(storage.boolAt(a, field), storage.boolAt(b, field));
    default:
        return threeWay(storage.intAt(a, field), storage.intAt(b, field));
    }
}

int compareFieldToKey(const Storage& storage, FieldId field, RowId row, const Value& key) {
    const bool rowNull = storage.isNull(row, field);
    if (rowNull || isNull(key)) {
        return compareNulls(rowNull, isNull(key));
    }
    switch (storage.field(field).type) {
    case FieldType::Text:
        return compareTexts(storage.field(field).collation, storage.textAt(row, field), std::get<std::string>(key));
    case FieldType::Double:
        return threeWay(orderedBits(storage.doubleAt(row, field)), orderedBits(std::get<double>(key)));
    case FieldType::Bool:
        return threeWay(storage.boolAt(row, field), std::get<bool>(key));
    default:
        return threeWay(storage.intAt(row, field), std::get<std::int32_t>(key));
    }
}

int compareToKeyPrefix(const Storage& storage, std::span<const FieldId> fields, RowId row, std::span<const Value> key) {
    // Only the first key.size() fields are compared, so a short key matches a run of rows; fields
    // must have at least that many entries.
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (const int c = compareFieldToKey(storage, fields[i], row, key[i]); c != 0) {
            return c;
        }
    }
    return 0;
}

bool RowLess::operator()(RowId a, RowId b) const {
    for (const FieldId field : fields_) {
        if (const int c = compareField(*storage_, field, a, b); c != 0) {
            return c < 0;
        }
    }
    // Equal field values fall back to row numbers. This makes the order total, so lower_bound
    // finds exactly one place for a row.
    return a < b;
}

Value keyValueFor(const FieldDef& field, Value value) {
    if (isNull(value)) {
        return value;
    }
    const bool fits = [&] {
        switch (field.type) {
        case FieldType::Text:
            return std::holds_alternative<std::string>(value);
        case FieldType::Bool:
            return std::holds_alternative<bool>(value);
        case FieldType::Double:
            // An Int32 key for a Double field is widened, so 3 becomes 3.0. Date and Time fields
            // take the default branch and need an Int32.
            if (const auto* number = std::get_if<std::int32_t>(&value)) {
                value = static_cast<double>(*number);
            }
            return std::holds_alternative<double>(value);
        default:
            return std::holds_alternative<std::int32_t>(value);
        }
    }();
    if (!fits) {
        throw TableError("Type mismatch for field '" + field.name + "': expecting " + fieldTypeName(field.type));
    }
    return value;
}

} // namespace kn::table::detail
