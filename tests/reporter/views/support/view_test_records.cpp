/*
 * Helpers that turn the tests' compact `Rec` rows into `LogRecord`s, append them to a record store
 * with ids 1, 2, and so on, and run the data part of the display rebuild. The usual order is
 * `fill`, then `rebuild`, so that the display set and the tree come from the filled store.
 */
#include "reporter/views/support/view_test_records.h"

#include "reporter/views/rebuild/display_rebuild.h"

namespace kn::testing {

// Minutes become milliseconds, so a start of 9 * 60 gives 32,400,000 and 60 minutes give a delta
// of 3,600,000. The end is start plus delta. The id is stored as the task id's text, which tests
// read back to tell which records a node selects.
LogRecord makeRecord(const Rec& rec, int id) {
    LogRecord r;
    r.prolog = "";
    r.year = rec.year;
    r.month = rec.month;
    r.day = rec.day;
    r.timeStart = rec.startMinute * 60'000;
    r.timeDelta = rec.minutes * 60'000;
    r.timeEnd = *r.timeStart + *r.timeDelta;
    r.project = rec.project;
    r.name = rec.task;
    r.rate = rec.rate;
    r.taskId = std::to_string(id);
    return r;
}

void fill(LogRecords& store, const std::vector<Rec>& records) {
    // The pre-increment gives the first record id 1, so id N is the Nth row of `records`.
    int id = 0;
    for (const Rec& rec : records) {
        store.append(makeRecord(rec, ++id));
    }
}

void rebuild(LogRecords& store, DisplayLog& display, DataTree& tree, const GroupingChain& chain,
             const FilterSettings& filter) {
    // The filter settings are wrapped in a `FilterExpression`. Their default, empty settings are
    // what most callers pass.
    rebuildDisplaySet(store, display, tree, {chain, FilterExpression(filter), true});
}

std::vector<Rec> clientsExample() {
    return {
        {2004, 3, 12, 9 * 60, 60, "Clients\\Acme", "Design", 4000},
        {2004, 3, 12, 10 * 60, 30, "Clients\\Beta", "Support", 2000},
        {2004, 3, 12, 11 * 60, 15, "Clients\\Acme", "Coding", 4000},
        {2004, 3, 13, 8 * 60, 90, "Internal", "Planning", 0},
    };
}

} // namespace kn::testing
