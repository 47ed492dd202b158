/*
 * Serves the display log's table to the report engine one row at a time. setCurrentRow maps a
 * report row to a visible table row, and fieldValue reads that row according to each field's type.
 */
#include "reporter/report/display_log_source.h"

#include "platform/code_page.h"

namespace kn {

DisplayLogSource::DisplayLogSource(const DisplayLog& display) : table_(display.table()) {}

// Linear search with report::sameName; returns -1 when no field matches.
int DisplayLogSource::fieldIndex(std::string_view fieldName) const {
    for (std::size_t field = 0; field < table_.fieldCount(); ++field) {
        if (report::sameName(table_.field(static_cast<table::FieldId>(field)).name, fieldName)) {
            return static_cast<int>(field);
        }
    }
    return -1;
}

std::size_t DisplayLogSource::rowCount() const {
    return table_.recordCount();
}

// Report rows map through visibleRow, so the report follows the display's order and range.
void DisplayLogSource::setCurrentRow(std::size_t row) {
    current_ = table_.visibleRow(row);
}

report::ReportValue DisplayLogSource::fieldValue(int field) const {
    // Before any setCurrentRow, or when the row maps to none, every field reads as empty text.
    if (current_ == table::kNoRow) {
        return report::ReportValue::text({});
    }
    const table::RowView row = table_.row(current_);
    switch (table_.field(field).type) {
    case table::FieldType::Int32:
    case table::FieldType::Double:
        return report::ReportValue::number(row.asDouble(field));
    case table::FieldType::Text: {
        std::string text;
        appendUtf8FromAnsi(text, row.asText(field));
        return report::ReportValue::text(std::move(text));
    }
    default:
        // Other field types print with the table's display text.
        return report::ReportValue::text(row.displayText(field));
    }
}

} // namespace kn
