#pragma once

#include "reporter/views/display/display_log.h"
#include "reporter/views/tree/data_tree.h"

#include <optional>
#include <string>
#include <vector>

namespace kn {

// A key range on the leading fields of the display set's "Custom" index, as the table holds
// the values: a date or a cut name never goes through its text.
struct KeyRange {
    std::vector<table::Value> low;
    std::vector<table::Value> high;

    friend bool operator==(const KeyRange&, const KeyRange&) = default;
};

// A node's text as a key value of its level: the month's number for a Month level (the node
// shows its name), else the text itself.
std::string KeyFieldValue(const DisplayLog& display, int level, const std::string& text);

// The range of a node's group: the keys of its ancestors' levels, then its own key; for a
// project, its path up to the end of its sub-paths (the display set orders projects in the path
// collation, where they follow it directly). Nothing for the root (no range). A level without a
// node above the node (possible only through a hand-edited list) ends the key there.
std::optional<KeyRange> nodeKeyRange(const DataTree& tree, DataTree::NodeId node, const DisplayLog& display);

// Restricts the display set, on its "Custom" order, to the node's group; the root lifts the range.
void restrictToNode(DisplayLog& display, const DataTree& tree, DataTree::NodeId node);

} // namespace kn
