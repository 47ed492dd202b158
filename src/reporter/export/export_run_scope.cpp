#include "reporter/export/export_run_scope.h"

namespace kn {

ExportRunScope::ExportRunScope(table::Table& table, std::optional<std::string_view> wholeTableOrder)
    : selection_(table) {
    if (wholeTableOrder) {
        table.selectIndex(*wholeTableOrder); // also drops the range
    }
}

} // namespace kn
