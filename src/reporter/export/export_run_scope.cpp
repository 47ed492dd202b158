#include "reporter/export/export_run_scope.h"

namespace kn {

ExportRunScope::ExportRunScope(table::Table& table) : suspension_(table), table_(table) {}

ExportRunScope::ExportRunScope(table::Table& table, std::string_view index, std::function<void()> restoreRange)
    : suspension_(table), table_(table), formerIndex_(table.currentIndex().name),
      restoreRange_(std::move(restoreRange)) {
    table.selectIndex(index); // also drops the range
}

ExportRunScope::~ExportRunScope() {
    if (!formerIndex_) {
        return;
    }
    // A destructor must not throw; the order and range are put back as far as they can be.
    try {
        table_.selectIndex(*formerIndex_);
        if (restoreRange_) {
            restoreRange_();
        }
    } catch (...) {
    }
}

} // namespace kn
