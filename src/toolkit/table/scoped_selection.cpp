#include "toolkit/table/scoped_selection.h"

namespace kn::table {

ScopedSelection::ScopedSelection(Table& table) : suspension_(table), table_(table), saved_(table.selection()) {}

ScopedSelection::~ScopedSelection() {
    // A destructor must not throw. The saved index and keys were valid when saved; what could
    // fail is posting an edit left pending, which the work's own error already reports.
    try {
        table_.restoreSelection(saved_);
    } catch (...) {
    }
}

} // namespace kn::table
