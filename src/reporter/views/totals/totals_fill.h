#pragma once

#include "reporter/logstore/record_store.h"
#include "reporter/views/display/display_log.h"
#include "reporter/views/status/status_texts.h"
#include "reporter/views/totals/tasks_total.h"
#include "reporter/views/totals/totals_columns.h"
#include "reporter/views/tree/data_tree.h"

#include <optional>
#include <string>
#include <string_view>

namespace kn {

// The next segment of a project path below the prefix: "*" gives the top segment, a project's
// path the sub-project one level down. Empty when the prefix does not occur in the path.
std::string SubProjectName(std::string_view path, std::string_view prefix);

// What the totals of a tree node are: under a project with sub-projects, its sub-projects and
// the tasks booked on it (prefix = its path); under the node just above the projects, the
// top-level projects (one level further, prefix "*"); else one level below the node.
struct TasksTotalRequest {
    int level = 0;
    std::optional<std::string> prefix;
    friend bool operator==(const TasksTotalRequest&, const TasksTotalRequest&) = default;
};
TasksTotalRequest tasksTotalRequestFor(const DataTree& tree, DataTree::NodeId node);

// Everything a fill changes.
struct TotalsTarget {
    TasksTotal& totals;
    TotalsColumns& columns;
    Period& period;
};

// The totals of a tree selection, one row per group of grouping level `level` + 1 (see
// TasksTotalRequest for the prefix). The display set is on "Custom", restricted to the node;
// it is left on its first record. The period becomes the first and last date in view (zero
// when nothing is).
void SetTasksTotal(TotalsTarget target, DisplayLog& display, int level, const std::optional<std::string>& prefix);

// The totals of a calendar day, one row per project and task, from the record store on
// "TasksByProject" restricted to the day; the store is left as it was. A day without records
// leaves the period as it was.
void SetTotals(TotalsTarget target, LogRecords& store, Ymd day);

} // namespace kn
