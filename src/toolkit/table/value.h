#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <variant>

namespace kn::table {

enum class FieldType : std::uint8_t { Int32, Double, Text, Date, Time, Bool };

// A field's position in the table's field list.
using FieldId = int;

// A row's number in the table's storage. It stays valid until the table is emptied or reopened.
using RowId = std::uint32_t;
inline constexpr RowId kNoRow = std::numeric_limits<RowId>::max();

// A field value as callers hand it over: null, an int32 (also Date day numbers and TimeMs
// milliseconds), a double, a text or a boolean.
using Value = std::variant<std::monostate, std::int32_t, double, std::string, bool>;

inline bool isNull(const Value& value) {
    return std::holds_alternative<std::monostate>(value);
}

// Int32, Date and Time hold an int32 each.
inline bool isIntLike(FieldType type) {
    return type == FieldType::Int32 || type == FieldType::Date || type == FieldType::Time;
}

const char* fieldTypeName(FieldType type);

} // namespace kn::table
