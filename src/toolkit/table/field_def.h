#pragma once

#include "toolkit/table/text_collation.h"
#include "toolkit/table/value.h"

#include <cstddef>
#include <functional>
#include <string>

namespace kn::table {

class RowView;

// How a text field keeps its values: equal texts stored once (a column of few distinct values),
// or each row's text kept on its own, which spares the hashing when nearly every text differs.
enum class TextStorage { Shared, PerRow };

// One typed, nullable field of a table.
struct FieldDef {
    using Compute = std::function<Value(const RowView&)>;

    std::string name;
    FieldType type = FieldType::Int32;
    std::size_t maxLength = 0; // Text only: longer values are cut to this many bytes; 0 = no limit
    std::string label;         // display label, e.g. a grid column title; empty = the name
    std::string format;        // display format: "#0.00" for a double, "h:mm:ss" for a time
    Compute onRead;            // set: the value is computed from the row on every read, never stored
    // Text only: how orders, ranges and group states compare the field's values.
    TextCollation collation = TextCollation::Bytes;
    TextStorage textStorage = TextStorage::Shared; // Text only

    static FieldDef int32(std::string name);
    static FieldDef real(std::string name);
    static FieldDef text(std::string name, std::size_t maxLength);
    static FieldDef date(std::string name);
    static FieldDef time(std::string name);
    static FieldDef boolean(std::string name);
    // A field calculated on every read (it cannot be an index key or a sum source).
    static FieldDef computed(std::string name, FieldType type, Compute compute);

    FieldDef withLabel(std::string displayLabel) &&;
    FieldDef withFormat(std::string displayFormat) &&;
    FieldDef withCollation(TextCollation textCollation) &&;
    FieldDef withTextStorage(TextStorage storage) &&;

    bool isStored() const { return !onRead; }
    const std::string& displayLabel() const { return label.empty() ? name : label; }
};

} // namespace kn::table
