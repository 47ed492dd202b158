#pragma once

#include "reporter/export/export_source.h"
#include "toolkit/table/table.h"

#include <vector>

namespace kn {

// The visible rows of a table, in its current order, range and filter, through a grid's columns.
// The table's cursor is not moved.
class TableExportRows : public ExportRows {
public:
    // Throws ExportError when a visible column names no field of the table.
    TableExportRows(const table::Table& table, const std::vector<ExportColumn>& columns);

    std::size_t rowCount() const override;
    ExportValue value(std::size_t row, std::size_t column) const override;

private:
    const table::Table& table_;
    std::vector<table::FieldId> fields_; // per column; -1 for a hidden column
    mutable std::string textBuffer_;     // texts that have no lasting storage in the table
};

} // namespace kn
