#pragma once

#include "reporter/views/display/display_log.h"
#include "reporter/views/tree/data_tree.h"

namespace kn {

// Builds the data tree from the display set on its "Custom" index, one record after the other
// in key order: the root ("All records", or "Filtered" while the record store has a filter
// text), then nodes for the grouping levels 1 .. depth - 1. The last level gets no nodes.
// With a grouping depth of 3, "Year" and "Month" levels add no nodes. An empty display set
// gives an empty tree.
void buildDataTree(DataTree& tree, const DisplayLog& display, bool filtered);

// The root's caption: "Filtered" while the record store has a filter text, else "All records".
const char* rootCaption(bool filtered);

} // namespace kn
