/*
 * Turns a tree node into key bounds on the display set's leading index fields, taking each
 * ancestor's stored key level by level and widening a project's upper bound to cover its
 * sub-paths. It then applies that range on the table or lifts it.
 */
#include "reporter/views/tree/node_range.h"

#include "reporter/views/common/view_helpers.h"
#include "toolkit/table/text_collation.h"

namespace kn {

namespace {

std::size_t projectLength(const DisplayLog& display) {
    return display.table().field(display.fields().Project).maxLength;
}

} // namespace

std::string KeyFieldValue(const DisplayLog& display, int level, const std::string& text) {
    return display.keyField(level) == display.fields().Month ? MonthNumber(text) : text;
}

std::optional<KeyRange> nodeKeyRange(const DataTree& tree, DataTree::NodeId node, const DisplayLog& display) {
    const DataTree::Node& n = tree.node(node);
    if (n.level == 0) {
        return std::nullopt;
    }
    std::vector<table::Value> above;
    for (int level = 1; level < n.level; ++level) {
        // Level L lies n.level - L steps up: for a level-3 node, level 1 is 2 steps up and level 2
        // is 1 step up.
        const DataTree::NodeId ancestor = tree.AncestorAtLevel(n.level - level, node);
        if (ancestor == DataTree::kNone || tree.node(ancestor).level != level) {
            // A missing or mismatched level stops the key here, with only the ancestors' keys
            // gathered so far on both ends and no key of the node's own.
            return KeyRange{above, above};
        }
        above.push_back(tree.node(ancestor).key);
    }
    KeyRange range{above, above};
    range.low.push_back(n.key);
    range.high.push_back(n.projectPath ? table::subPathsEnd(std::get<std::string>(n.key), projectLength(display))
                                       : n.key);
    return range;
}

void restrictToNode(DisplayLog& display, const DataTree& tree, DataTree::NodeId node) {
    table::Table& table = display.table();
    if (const std::optional<KeyRange> range = nodeKeyRange(tree, node, display)) {
        table.setRangeValues(range->low, range->high);
    } else {
        table.cancelRange();
    }
}

} // namespace kn
