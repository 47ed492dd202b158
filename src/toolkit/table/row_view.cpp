/*
 * Reads and writes one row's fields by FieldId. Stored fields go straight to the storage. Computed
 * fields are evaluated through the definition's onRead with this view and converted by
 * keyValueFor, and only stored fields can be written. Typed getters check the field's type against
 * an allowed list and read null as 0, an empty text or false. The optional getters test isNull
 * first and return nullopt for null. MutableRowView's setters check type and storedness before
 * they call the writable storage.
 */
#include "toolkit/table/row_view.h"

#include "toolkit/table/display_format.h"
#include "toolkit/table/row_compare.h"
#include "toolkit/table/storage.h"
#include "toolkit/table/table_error.h"

#include <algorithm>

namespace kn::table {

namespace {

[[noreturn]] void typeMismatch(const FieldDef& def, const char* wanted) {
    throw TableError("Field '" + def.name + "' is not of type " + wanted);
}

} // namespace

std::size_t RowView::fieldCount() const {
    return storage_->fields().size();
}

const FieldDef& RowView::field(FieldId field) const {
    return storage_->field(field);
}

FieldId RowView::fieldId(std::string_view name) const {
    const FieldId id = storage_->fieldId(name);
    // A negative id is the storage's answer for an unknown name.
    if (id < 0) {
        throw TableError("Field '" + std::string(name) + "' not found");
    }
    return id;
}

const FieldDef& RowView::readable(FieldId field, std::initializer_list<FieldType> types) const {
    const FieldDef& def = storage_->field(field);
    if (std::find(types.begin(), types.end(), def.type) == types.end()) {
        // The message names only the first allowed type.
        typeMismatch(def, fieldTypeName(*types.begin()));
    }
    return def;
}

bool RowView::isNull(FieldId field) const {
    const FieldDef& def = storage_->field(field);
    // A computed field is evaluated in full just to test it for null.
    return def.isStored() ? storage_->isNull(row_, field) : kn::table::isNull(def.onRead(*this));
}

Value RowView::value(FieldId field) const {
    const FieldDef& def = storage_->field(field);
    return def.isStored() ? storage_->storedValue(row_, field) : detail::keyValueFor(def, def.onRead(*this));
}

std::int32_t RowView::asInt32(FieldId field) const {
    const FieldDef& def = readable(field, {FieldType::Int32, FieldType::Date, FieldType::Time, FieldType::Bool});
    // Stored non-Bool fields are read directly. Bool and computed fields go through value(), so a
    // flag becomes 1 or 0.
    if (def.isStored() && def.type != FieldType::Bool) {
        return storage_->isNull(row_, field) ? 0 : storage_->intAt(row_, field);
    }
    const Value v = value(field);
    if (const auto* flag = std::get_if<bool>(&v)) {
        return *flag ? 1 : 0;
    }
    return kn::table::isNull(v) ? 0 : std::get<std::int32_t>(v);
}

double RowView::asDouble(FieldId field) const {
    const FieldDef& def = readable(field, {FieldType::Double, FieldType::Int32, FieldType::Date, FieldType::Time});
    if (def.type != FieldType::Double) {
        // Int32, Date and Time fields are read as integers and then widened.
        return asInt32(field);
    }
    if (def.isStored()) {
        return storage_->isNull(row_, field) ? 0 : storage_->doubleAt(row_, field);
    }
    const Value v = value(field);
    return kn::table::isNull(v) ? 0 : std::get<double>(v);
}

std::string_view RowView::asText(FieldId field) const {
    const FieldDef& def = readable(field, {FieldType::Text});
    if (def.isStored()) {
        return storage_->textAt(row_, field);
    }
    const Value v = value(field);
    // The computed text is kept in computedText_ so the returned view outlives this call. The next
    // asText of a computed field on this view overwrites it.
    computedText_ = kn::table::isNull(v) ? std::string() : std::get<std::string>(v);
    return computedText_;
}

Date RowView::asDate(FieldId field) const {
    // Narrows asInt32, which also accepts Int32 and Bool, to Date fields only.
    readable(field, {FieldType::Date});
    return asInt32(field);
}

TimeMs RowView::asTime(FieldId field) const {
    readable(field, {FieldType::Time});
    return asInt32(field);
}

bool RowView::asBool(FieldId field) const {
    const FieldDef& def = readable(field, {FieldType::Bool});
    if (def.isStored()) {
        return !storage_->isNull(row_, field) && storage_->boolAt(row_, field);
    }
    const Value v = value(field);
    return !kn::table::isNull(v) && std::get<bool>(v);
}

std::string RowView::displayText(FieldId field) const {
    // Computed fields are evaluated and converted before they are formatted with the storage's
    // locale.
    return formatValue(value(field), storage_->field(field), storage_->locale());
}

const FieldDef& MutableRowView::writable(FieldId field, std::initializer_list<FieldType> types) const {
    const FieldDef& def = readable(field, types);
    // Computed fields have no storage to write to, so any setter on them throws after the type
    // check.
    if (!def.isStored()) {
        throw TableError("Field '" + def.name + "' cannot be modified");
    }
    return def;
}

void MutableRowView::setNull(FieldId field) {
    // A field of any of these six types may be set to null.
    writable(field,
             {FieldType::Int32, FieldType::Double, FieldType::Text, FieldType::Date, FieldType::Time, FieldType::Bool});
    writable_->setNull(row_, field);
}

void MutableRowView::setInt32(FieldId field, std::int32_t value) {
    const FieldDef& def = writable(field, {FieldType::Int32, FieldType::Date, FieldType::Time, FieldType::Double});
    // An integer written to a Double field is stored as a double.
    if (def.type == FieldType::Double) {
        writable_->setDouble(row_, field, value);
    } else {
        writable_->setInt(row_, field, value);
    }
}

void MutableRowView::setDouble(FieldId field, double value) {
    writable(field, {FieldType::Double});
    writable_->setDouble(row_, field, value);
}

void MutableRowView::setText(FieldId field, std::string_view value) {
    writable(field, {FieldType::Text});
    writable_->setText(row_, field, value);
}

void MutableRowView::setDate(FieldId field, Date value) {
    writable(field, {FieldType::Date});
    writable_->setInt(row_, field, value);
}

void MutableRowView::setTime(FieldId field, TimeMs value) {
    writable(field, {FieldType::Time});
    writable_->setInt(row_, field, value);
}

void MutableRowView::setBool(FieldId field, bool value) {
    writable(field, {FieldType::Bool});
    writable_->setBool(row_, field, value);
}

void MutableRowView::setValue(FieldId field, const Value& value) {
    // keyValueFor rejects a value of the wrong type before anything is written. It also turns an
    // Int32 into a double for Double fields, so the double branch handles those.
    const Value v = detail::keyValueFor(storage_->field(field), value);
    if (kn::table::isNull(v)) {
        setNull(field);
    } else if (const auto* text = std::get_if<std::string>(&v)) {
        setText(field, *text);
    } else if (const auto* real = std::get_if<double>(&v)) {
        setDouble(field, *real);
    } else if (const auto* flag = std::get_if<bool>(&v)) {
        setBool(field, *flag);
    } else {
        // What remains is an Int32 value, which is valid for Int32, Date and Time fields.
        writable(field, {FieldType::Int32, FieldType::Date, FieldType::Time});
        writable_->setInt(row_, field, std::get<std::int32_t>(v));
    }
}

std::optional<std::int32_t> RowView::optionalInt32(FieldId field) const {
    // Testing isNull first keeps the getters' 0 for null out of the optional.
    return isNull(field) ? std::nullopt : std::optional<std::int32_t>(asInt32(field));
}

std::optional<double> RowView::optionalDouble(FieldId field) const {
    return isNull(field) ? std::nullopt : std::optional<double>(asDouble(field));
}

std::optional<std::string> RowView::optionalText(FieldId field) const {
    return isNull(field) ? std::nullopt : std::optional<std::string>(asText(field));
}

std::optional<TimeMs> RowView::optionalTime(FieldId field) const {
    return isNull(field) ? std::nullopt : std::optional<TimeMs>(asTime(field));
}

void MutableRowView::setOptionalInt32(FieldId field, std::optional<std::int32_t> value) {
    // An empty optional clears the field instead of writing a default.
    value ? setInt32(field, *value) : setNull(field);
}

void MutableRowView::setOptionalText(FieldId field, const std::optional<std::string>& value) {
    value ? setText(field, *value) : setNull(field);
}

void MutableRowView::setOptionalDate(FieldId field, std::optional<Date> value) {
    value ? setDate(field, *value) : setNull(field);
}

void MutableRowView::setOptionalTime(FieldId field, std::optional<TimeMs> value) {
    value ? setTime(field, *value) : setNull(field);
}

} // namespace kn::table
