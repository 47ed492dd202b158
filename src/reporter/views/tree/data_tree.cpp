/*
 * Stores the tree as a flat vector addressed by slot. addRoot empties it and puts the root in slot
 * 0, addNode appends a child and records its row and depth, and removeNode only unlinks a node, so
 * every other id stays valid. The lookups walk parent links up or child lists down.
 */
#include "reporter/views/tree/data_tree.h"

namespace kn {

DataTree::NodeId DataTree::addRoot(std::string caption) {
    nodes_.clear();
    Node root;
    root.value = caption.substr(0, kMaxValueLength);
    root.caption = std::move(caption);
    nodes_.push_back(std::move(root));
    return kRoot;
}

DataTree::NodeId DataTree::addNode(NodeId parent, std::string caption, int level, std::string_view value,
                                   bool projectPath, table::Value key) {
    const auto id = static_cast<NodeId>(nodes_.size());
    Node node;
    node.caption = std::move(caption);
    node.level = level;
    node.value = std::string(value.substr(0, kMaxValueLength));
    node.projectPath = projectPath;
    node.key = std::move(key);
    node.parent = parent;
    // The parent's reference is used up before nodes_.push_back, which may reallocate the vector
    // and leave that reference dangling. The child's row is the parent's child count before it is
    // added, e.g. 0 for a first child.
    Node& up = nodes_[static_cast<std::size_t>(parent)];
    node.row = static_cast<int>(up.children.size());
    node.depth = up.depth + 1;
    up.children.push_back(id);
    nodes_.push_back(std::move(node));
    return id;
}

void DataTree::removeNode(NodeId id) {
    if (id == kRoot || id == kNone) {
        return;
    }
    Node& gone = nodes_[static_cast<std::size_t>(id)];
    std::vector<NodeId>& siblings = nodes_[static_cast<std::size_t>(gone.parent)].children;
    siblings.erase(siblings.begin() + gone.row);
    // Later siblings shift left by one, so their stored rows are rewritten to match their new
    // places.
    for (std::size_t r = static_cast<std::size_t>(gone.row); r < siblings.size(); ++r) {
        nodes_[static_cast<std::size_t>(siblings[r])].row = static_cast<int>(r);
    }
    gone.parent = kNone; // unreachable from now on; its slot keeps the ids of the others stable
}

DataTree::NodeId DataTree::childWithCaption(NodeId parent, std::string_view caption) const {
    for (const NodeId child : node(parent).children) {
        if (node(child).caption == caption) {
            return child;
        }
    }
    return kNone;
}

DataTree::NodeId DataTree::AncestorAtLevel(int k, NodeId id) const {
    for (int step = 0; step < k && id != kNone; ++step) {
        const Node& start = node(id);
        id = start.parent;
        if (start.projectPath) {
            // A project path spans several nodes of one level, so climbing goes on past them. For
            // a level-1 node X with project nodes A and B below it for A\B, one step from B passes
            // A and lands on X.
            while (id != kNone && node(id).projectPath && node(id).level == start.level) {
                id = node(id).parent;
            }
        }
    }
    return id;
}

std::string DataTree::breadcrumb(NodeId id) const {
    std::string text = node(id).caption;
    for (NodeId up = node(id).parent; up != kNone; up = node(up).parent) {
        text = node(up).caption + ": " + text;
    }
    return text;
}

} // namespace kn
