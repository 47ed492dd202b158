#pragma once

#include "reporter/logstore/record_store.h"
#include "reporter/views/display/display_log.h"
#include "reporter/views/filter/filter_expression.h"
#include "reporter/views/grouping/grouping_chain.h"
#include "reporter/views/tree/data_tree.h"

namespace kn {

// What "Apply" rebuilds from: the grouping-order list and the filter. The first rebuild of a
// run forces both the grouping key and the copy, even when nothing seems to have changed.
struct RebuildRequest {
    GroupingChain chain;
    FilterExpression filter;
    bool force = false;
};

struct RebuildOutcome {
    bool groupingKeyChanged = false;
    bool recordsCopied = false;
    bool filtered = false; // the record store has a filter in force: the tree's root is "Filtered"
};

// Follows the rebuild, for a window to show its progress and to keep its views in step.
class RebuildObserver {
public:
    enum class Step { Filtering, BuildingTree, RebuildingIndexes };

    virtual ~RebuildObserver() = default;
    virtual void stepStarted(Step) {}
    // The display set's "Custom" index has new key fields.
    virtual void groupingKeyChanged() {}
    // Around the tree's rebuild; the display set is on "Custom" at its first record.
    virtual void treeAboutToChange() {}
    virtual void treeChanged(const DisplayLog&) {}
};

// The rebuild: the display set takes the grouping key made from the chain and, when the filter
// changed (or when forced), the records the filter lets through; the tree is built anew from it.
// The views of both tables are suspended meanwhile. Afterwards the record store shows all its
// records again, with the filter text kept as the filter in force.
RebuildOutcome rebuildDisplaySet(LogRecords& store, DisplayLog& display, DataTree& tree, const RebuildRequest& request,
                                 RebuildObserver& observer);
RebuildOutcome rebuildDisplaySet(LogRecords& store, DisplayLog& display, DataTree& tree, const RebuildRequest& request);

// The record store shows all its records again in "TasksByProject" order: no range, no filtering.
void showWholeRecordStore(LogRecords& store);

// When the filter's text differs from the record store's filter text, or when forced: the
// store takes the filter (filtering on exactly when the text is not empty), the display set is
// refilled with the records it lets through, and every group sum is recomputed. Otherwise the
// display set stays as it is, for the record editor keeps it current. Returns whether it copied.
bool copyWhenFilterChanged(LogRecords& store, DisplayLog& display, const FilterExpression& filter, bool force);

} // namespace kn
