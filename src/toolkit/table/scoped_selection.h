#pragma once

#include "toolkit/table/table.h"

namespace kn::table {

// For a piece of work that moves a table to another index or range: the table's views are
// suspended, and its index, range, filtering and current row come back on every way out,
// an exception included, before the views resume.
class ScopedSelection {
public:
    explicit ScopedSelection(Table& table);
    ~ScopedSelection();
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;

private:
    ViewSuspension suspension_; // first made, last undone
    Table& table_;
    Table::Selection saved_;
};

} // namespace kn::table
