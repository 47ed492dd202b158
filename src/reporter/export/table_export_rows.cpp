/*
 * Adapts a table to ExportRows. The constructor maps each grid column to a field id once, and
 * value reads a visible row through that map, turning each field type into a typed ExportValue.
 */
#include "reporter/export/table_export_rows.h"

namespace kn {

TableExportRows::TableExportRows(const table::Table& table, const std::vector<ExportColumn>& columns) : table_(table) {
    fields_.reserve(columns.size());
    for (const ExportColumn& column : columns) {
        if (!column.visible) {
            // A hidden column keeps its slot, so the column indices given to value match the
            // grid's column list.
            fields_.push_back(-1);
            continue;
        }
        const auto field = table.findField(column.field);
        if (!field) {
            throw ExportError("Field '" + column.field + "' not found");
        }
        fields_.push_back(*field);
    }
}

std::size_t TableExportRows::rowCount() const {
    return table_.recordCount();
}

ExportValue TableExportRows::value(std::size_t row, std::size_t column) const {
    const table::FieldId field = fields_.at(column);
    if (field < 0) {
        return {};
    }
    // The export's row number counts only the visible rows; visibleRow turns it into the table's
    // own row.
    const table::RowView view = table_.row(table_.visibleRow(row));
    if (view.isNull(field)) {
        return {};
    }
    using Type = ExportValue::Type;
    switch (view.field(field).type) {
    case table::FieldType::Text:
        if (!view.field(field).isStored()) { // a calculated text lives only as long as its view
            textBuffer_ = view.asText(field);
            return {Type::Text, textBuffer_, 0};
        }
        return {Type::Text, view.asText(field), 0};
    case table::FieldType::Int32:
    case table::FieldType::Double:
        return {Type::Number, {}, view.asDouble(field)};
    case table::FieldType::Date:
        return {Type::Date, {}, static_cast<double>(view.asDate(field))};
    case table::FieldType::Time:
        return {Type::Time, {}, static_cast<double>(view.asTime(field))};
    case table::FieldType::Bool:
        // Booleans become text in the shared buffer, so, like any buffered text, they are
        // overwritten by the next call.
        textBuffer_ = view.asBool(field) ? "True" : "False";
        return {Type::Text, textBuffer_, 0};
    }
    return {};
}

} // namespace kn
