#pragma once

#include "toolkit/table/table.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kn {

// Holds a data set still while an export walks through it: its views are suspended for the
// scope's life. For the whole record store, the table is switched to the given order without
// a range, and on leaving, however the export ends, it gets its former order back and then the
// restore action runs (which sets the chosen day's range again), before the views resume.
class ExportRunScope {
public:
    // The data set as it stands.
    explicit ExportRunScope(table::Table& table);
    // The whole table in the order of the index; restoreRange may be empty.
    ExportRunScope(table::Table& table, std::string_view index, std::function<void()> restoreRange);
    ~ExportRunScope();
    ExportRunScope(const ExportRunScope&) = delete;
    ExportRunScope& operator=(const ExportRunScope&) = delete;

private:
    table::ViewSuspension suspension_;
    table::Table& table_;
    std::optional<std::string> formerIndex_;
    std::function<void()> restoreRange_;
};

} // namespace kn
