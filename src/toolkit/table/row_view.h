#pragma once

#include "platform/date_time.h"
#include "toolkit/table/field_def.h"
#include "toolkit/table/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kn::table {

namespace detail {
class Storage;
}

// Read access to one row. A null value reads as 0, "" or false; isNull() tells them apart.
// Reading a field as a type it does not hold throws TableError (asDouble also reads integers).
// Cheap to copy; valid while the row exists.
class RowView {
public:
    RowView(const detail::Storage& storage, RowId row) : storage_(&storage), row_(row) {}

    RowId id() const { return row_; }
    std::size_t fieldCount() const;
    const FieldDef& field(FieldId field) const;
    FieldId fieldId(std::string_view name) const; // throws TableError for an unknown name

    bool isNull(FieldId field) const;
    std::int32_t asInt32(FieldId field) const; // Int32, Date, Time, Bool (0/1)
    double asDouble(FieldId field) const;      // Double, Int32, Date, Time
    std::string_view asText(FieldId field) const;
    Date asDate(FieldId field) const;
    TimeMs asTime(FieldId field) const;
    bool asBool(FieldId field) const;
    // The same, with nothing for a null value.
    std::optional<std::int32_t> optionalInt32(FieldId field) const;
    std::optional<double> optionalDouble(FieldId field) const;
    std::optional<std::string> optionalText(FieldId field) const;
    std::optional<TimeMs> optionalTime(FieldId field) const;
    Value value(FieldId field) const;
    // The field's display text (see display_format.h).
    std::string displayText(FieldId field) const;

protected:
    const FieldDef& readable(FieldId field, std::initializer_list<FieldType> types) const;

    const detail::Storage* storage_;
    RowId row_;
    mutable std::string computedText_; // keeps asText() of a field calculated on read alive
};

// Write access to a row being appended or edited (and to the row handed to the calculation
// handler). Texts longer than the field's maximum length are cut.
class MutableRowView : public RowView {
public:
    MutableRowView(detail::Storage& storage, RowId row) : RowView(storage, row), writable_(&storage) {}

    void setNull(FieldId field);
    void setInt32(FieldId field, std::int32_t value); // Int32, Date, Time; Double takes it too
    void setDouble(FieldId field, double value);
    void setText(FieldId field, std::string_view value);
    void setDate(FieldId field, Date value);
    void setTime(FieldId field, TimeMs value);
    void setBool(FieldId field, bool value);
    void setValue(FieldId field, const Value& value);
    // Null for nothing, else the value.
    void setOptionalInt32(FieldId field, std::optional<std::int32_t> value);
    void setOptionalText(FieldId field, const std::optional<std::string>& value);
    void setOptionalDate(FieldId field, std::optional<Date> value);
    void setOptionalTime(FieldId field, std::optional<TimeMs> value);

private:
    const FieldDef& writable(FieldId field, std::initializer_list<FieldType> types) const;

    detail::Storage* writable_;
};

} // namespace kn::table
