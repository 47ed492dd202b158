#pragma once

#include "toolkit/table/scoped_selection.h"

#include <optional>
#include <string_view>

namespace kn {

// Holds a data set still while an export walks through it: its views are suspended for the
// scope's life. Given an index, the export sees the whole table in that order, without a range;
// on leaving, however the export ends, the table has its former order, range and
// current row back before its views resume.
class ExportRunScope {
public:
    explicit ExportRunScope(table::Table& table, std::optional<std::string_view> wholeTableOrder = std::nullopt);

private:
    table::ScopedSelection selection_;
};

} // namespace kn
