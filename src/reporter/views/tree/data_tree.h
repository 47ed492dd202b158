#pragma once

#include "toolkit/table/value.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kn {

// The data tree's nodes as plain data: one root, then one level of nodes per grouping level,
// where a project is a path of nodes, one per backslash-separated segment.
class DataTree {
public:
    using NodeId = int;
    static constexpr NodeId kRoot = 0;
    static constexpr NodeId kNone = -1;
    static constexpr std::size_t kMaxValueLength = 255;

    struct Node {
        std::string caption;      // the key text, or one path segment of a project
        int level = 0;            // the grouping level the node stands for; 0 for the root
        std::string value;        // the root's caption, the key text, or a project's path
        bool projectPath = false; // the node is a segment of a project path
        // The group's key value as the display set holds it (whole text, date, month number):
        // what the node's key range is made of. Nothing for the root.
        table::Value key;
        NodeId parent = kNone;
        int row = 0;   // place among its parent's children
        int depth = 0; // steps from the root
        std::vector<NodeId> children;
    };

    bool empty() const { return nodes_.empty(); }
    std::size_t size() const { return nodes_.size(); }
    void clear() { nodes_.clear(); }
    const Node& node(NodeId id) const { return nodes_[static_cast<std::size_t>(id)]; }

    NodeId addRoot(std::string caption);
    // Values are cut to kMaxValueLength characters; captions and keys keep their full text.
    NodeId addNode(NodeId parent, std::string caption, int level, std::string_view value, bool projectPath,
                   table::Value key);
    // Takes the node and its subtree out of the tree; its later siblings move up one row. The
    // root stays.
    void removeNode(NodeId node);
    // The first child with this caption, or kNone.
    NodeId childWithCaption(NodeId parent, std::string_view caption) const;

    // k steps up: from a project node to the node of the grouping level above its own (past the
    // other segments of its path), from any other node to its parent. kNone above the root.
    NodeId AncestorAtLevel(int k, NodeId node) const;
    // "All records: 2004: March: 12: Clients: Acme" for the node Acme.
    std::string breadcrumb(NodeId node) const;

private:
    std::vector<Node> nodes_;
};

} // namespace kn
