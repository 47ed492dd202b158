#include "reporter/views/tree/data_tree_builder.h"

namespace kn {

namespace {

// The first child of `parent` that is a segment of a project path of this level with this
// caption. A task or day node of the same caption is never taken for a project.
DataTree::NodeId projectChild(const DataTree& tree, DataTree::NodeId parent, std::string_view caption, int level) {
    for (const DataTree::NodeId child : tree.node(parent).children) {
        const DataTree::Node& node = tree.node(child);
        if (node.projectPath && node.level == level && node.caption == caption) {
            return child;
        }
    }
    return DataTree::kNone;
}

// Walks a project path segment by segment below `from`, reusing the first project node of each
// step whose caption is the segment and adding the missing ones. Returns the node of the last segment.
DataTree::NodeId addProjectPath(DataTree& tree, DataTree::NodeId from, std::string_view project, int level) {
    std::string path;
    DataTree::NodeId node = from;
    std::string_view rest = project;
    for (bool first = true;; first = false) {
        const std::size_t slash = rest.find('\\');
        const std::string_view segment = rest.substr(0, slash);
        path += first ? "" : "\\";
        path += segment;
        DataTree::NodeId child = projectChild(tree, node, segment, level);
        if (child == DataTree::kNone) {
            child = tree.addNode(node, std::string(segment), level, path, true, path);
        }
        node = child;
        if (slash == std::string_view::npos) {
            return node;
        }
        rest.remove_prefix(slash + 1);
    }
}

} // namespace

const char* rootCaption(bool filtered) {
    return filtered ? "Filtered" : "All records";
}

void buildDataTree(DataTree& tree, const DisplayLog& display, bool filtered) {
    tree.clear();
    const table::Table& table = display.table();
    const std::size_t count = table.recordCount();
    if (count == 0) {
        return;
    }
    tree.addRoot(rootCaption(filtered));
    const int depth = display.groupingDepth();
    if (depth < 2) {
        return;
    }
    const DisplayLog::Fields& f = display.fields();
    std::vector<table::FieldId> keyFields;
    for (int level = 1; level < depth; ++level) {
        keyFields.push_back(display.keyField(level));
    }
    std::vector<DataTree::NodeId> current(static_cast<std::size_t>(depth), DataTree::kRoot);
    for (std::size_t position = 0; position < count; ++position) {
        // A record that opens no group at the deepest shown level opens none above it either.
        if (!table.isFirstInGroupAt(position, depth - 1)) {
            continue;
        }
        const table::RowView row = table.row(table.visibleRow(position));
        for (int level = 1; level < depth; ++level) {
            const auto at = static_cast<std::size_t>(level);
            if (!table.isFirstInGroupAt(position, level)) {
                continue;
            }
            const table::FieldId field = keyFields[at - 1];
            if (depth == 3 && (field == f.Year || field == f.Month)) {
                current[at] = current[at - 1];
            } else if (field == f.Project) {
                current[at] = addProjectPath(tree, current[at - 1], row.asText(field), level);
            } else {
                std::string text = display.KeyFieldText(row, level);
                const std::string value = text;
                current[at] = tree.addNode(current[at - 1], std::move(text), level, value, false, row.value(field));
            }
        }
    }
}

} // namespace kn
