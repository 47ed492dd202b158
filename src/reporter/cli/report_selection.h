#pragma once

#include "reporter/cli/cli_options.h"
#include "reporter/logstore/record_store.h"
#include "reporter/views/rebuild/display_rebuild.h"

namespace kn::cli {

// The rebuild the window's "Apply" would run for the selection: the named grouping items as the
// grouping order (the totals of those levels need no more), for the report followed by the others
// in their usual order, as the window's list always holds them all; the dates, the projects with
// every sub-project the store holds, and the tasks as the filter. Throws UsageError for a name that the
// day files' code page cannot hold.
RebuildRequest rebuildRequestFor(const Selection& selection, Command command, LogRecords& store);

// The grouping items the selection's lines are made of: those named, or the whole usual order.
std::vector<std::string> selectedGroups(const Selection& selection);

} // namespace kn::cli
