#include "reporter/views/rebuild/display_rebuild.h"

#include "reporter/views/display/display_copy.h"

namespace kn {

void showWholeRecordStore(LogRecords& store) {
    table::Table& table = store.table();
    table.cancelRange();
    table.selectIndex(LogRecords::kTasksByProject);
    table.setFiltered(false);
}

bool copyWhenFilterChanged(LogRecords& store, DisplayLog& display, const FilterExpression& filter, bool force) {
    table::Table& source = store.table();
    if (!force && filter.text() == source.filterText()) {
        return false;
    }
    source.setFilter(filter.text(), filter.predicate(store.fields()));
    source.setFiltered(!filter.text().empty());
    source.first();
    copyRecords(store, display);
    // The copy leaves the sums to one recomputation instead of updating them per record.
    display.table().setAggregatesActive(false);
    display.table().setAggregatesActive(true);
    return true;
}

} // namespace kn
