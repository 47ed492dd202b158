/*
 * Runs the rebuild behind "Apply". The grouping key built from the chain goes to the display set.
 * When the filter text changed or the rebuild is forced, the filter goes to the record store and
 * the passing records are copied into the display set. The data tree is then built from the
 * display set, and the observer hears of each step. The display set stays suspended for the whole
 * rebuild; the store is suspended only for the inner block, which ends before its filtering is
 * switched off and its index reset.
 */
#include "reporter/views/rebuild/display_rebuild.h"

#include "reporter/views/display/display_copy.h"
#include "reporter/views/grouping/grouping_key.h"
#include "reporter/views/tree/data_tree_builder.h"

namespace kn {

RebuildOutcome rebuildDisplaySet(LogRecords& store, DisplayLog& display, DataTree& tree, const RebuildRequest& request,
                                 RebuildObserver& observer) {
    using Step = RebuildObserver::Step;
    const GroupingKey key = buildGroupingKey(request.chain);
    // The depth is set before the key is applied or the tree is built.
    display.setGroupingDepth(key.depth);
    observer.stepStarted(Step::Filtering);
    RebuildOutcome outcome;
    table::Table& shown = display.table();
    const table::ViewSuspension displayViews(shown);
    {
        const table::ViewSuspension storeViews(store.table());
        // The store is shown whole first, with no range, in TasksByProject order and unfiltered,
        // so the filter starts from every record.
        showWholeRecordStore(store);
        shown.selectIndex(DisplayLog::kCustom);
        outcome.groupingKeyChanged = display.applyGroupingKey(key, request.force);
        if (outcome.groupingKeyChanged) {
            observer.groupingKeyChanged();
        }
        outcome.recordsCopied = copyWhenFilterChanged(store, display, request.filter, request.force);

        observer.stepStarted(Step::BuildingTree);
        // The Custom index is selected again after the copy, and the tree builder then reads from
        // the first record in that order, as treeAboutToChange promises.
        shown.selectIndex(DisplayLog::kCustom);
        shown.first();
        // The store's filter text holds the filter in force whether it was just set or kept, so
        // this is correct either way.
        outcome.filtered = !store.table().filterText().empty();
        observer.treeAboutToChange();
        buildDataTree(tree, display, outcome.filtered);
        observer.treeChanged(display);
    }
    observer.stepStarted(Step::RebuildingIndexes);
    store.table().setFiltered(false); // the filter text stays as the filter in force
    if (outcome.recordsCopied) {
        // After a copy the store's order is set back to TasksByProject.
        store.table().selectIndex(LogRecords::kTasksByProject);
    }
    return outcome;
}

RebuildOutcome rebuildDisplaySet(LogRecords& store, DisplayLog& display, DataTree& tree,
                                 const RebuildRequest& request) {
    // The base observer's methods do nothing, so this overload rebuilds without reporting
    // progress.
    RebuildObserver unobserved;
    return rebuildDisplaySet(store, display, tree, request, unobserved);
}

void showWholeRecordStore(LogRecords& store) {
    table::Table& table = store.table();
    table.cancelRange();
    table.selectIndex(LogRecords::kTasksByProject);
    table.setFiltered(false);
}

bool copyWhenFilterChanged(LogRecords& store, DisplayLog& display, const FilterExpression& filter, bool force) {
    table::Table& source = store.table();
    // An unchanged text, including empty against empty, keeps the display set as it is unless
    // forced.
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
