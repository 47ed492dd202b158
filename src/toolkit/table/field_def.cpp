/*
 * Builds FieldDef values. Each static factory goes through make, which sets only the name and type
 * and leaves every other member at its default. text also sets maxLength, and computed also sets
 * onRead. The with… setters are rvalue-qualified and return the moved object, so they chain on a
 * temporary, as in FieldDef::real("x").withFormat("#0.00").
 */
#include "toolkit/table/field_def.h"

#include <utility>

namespace kn::table {

namespace {

FieldDef make(std::string name, FieldType type) {
    FieldDef def;
    def.name = std::move(name);
    def.type = type;
    return def;
}

} // namespace

const char* fieldTypeName(FieldType type) {
    switch (type) {
    case FieldType::Int32:
        return "integer";
    case FieldType::Double:
        return "float";
    case FieldType::Text:
        return "text";
    case FieldType::Date:
        return "date";
    case FieldType::Time:
        return "time";
    case FieldType::Bool:
        return "boolean";
    }
    // Reached only for a value outside the six named types.
    return "unknown";
}

FieldDef FieldDef::int32(std::string name) {
    return make(std::move(name), FieldType::Int32);
}
FieldDef FieldDef::real(std::string name) {
    return make(std::move(name), FieldType::Double);
}
FieldDef FieldDef::date(std::string name) {
    return make(std::move(name), FieldType::Date);
}
FieldDef FieldDef::time(std::string name) {
    return make(std::move(name), FieldType::Time);
}
FieldDef FieldDef::boolean(std::string name) {
    return make(std::move(name), FieldType::Bool);
}

FieldDef FieldDef::text(std::string name, std::size_t maxLength) {
    FieldDef def = make(std::move(name), FieldType::Text);
    def.maxLength = maxLength;
    return def;
}

FieldDef FieldDef::computed(std::string name, FieldType type, Compute compute) {
    FieldDef def = make(std::move(name), type);
    def.onRead = std::move(compute);
    return def;
}

// *this is moved from afterwards, so only the returned FieldDef should be used.
FieldDef FieldDef::withLabel(std::string displayLabel) && {
    label = std::move(displayLabel);
    return std::move(*this);
}

FieldDef FieldDef::withFormat(std::string displayFormat) && {
    format = std::move(displayFormat);
    return std::move(*this);
}

FieldDef FieldDef::withCollation(TextCollation textCollation) && {
    collation = textCollation;
    return std::move(*this);
}

FieldDef FieldDef::withTextStorage(TextStorage storage) && {
    textStorage = storage;
    return std::move(*this);
}

} // namespace kn::table
