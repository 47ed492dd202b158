/*
 * Presents DataTree to Qt views as a one-column tree. Each index carries its node id in internalId
 * and its row from the node's stored row, the invisible top level holds only the root, and the
 * tree's parent links answer parent(). Clearing and removal are bracketed by the model's reset and
 * row-removal notifications.
 */
#include "reporter/views/tree/qt/data_tree_model.h"

#include "platform/qt/ansi_text.h"
#include "reporter/views/tree/data_tree_builder.h"

namespace kn {

DataTreeModel::DataTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

void DataTreeModel::clear() {
    beginResetModel();
    tree_.clear();
    endResetModel();
}

void DataTreeModel::removeNode(DataTree::NodeId node) {
    if (node == DataTree::kRoot || node == DataTree::kNone) {
        return;
    }
    const DataTree::Node& n = tree_.node(node);
    // The parent index and row are read and announced before the node is unlinked, since
    // removeNode renumbers its later siblings.
    beginRemoveRows(indexOf(n.parent), n.row, n.row);
    tree_.removeNode(node);
    endRemoveRows();
}

DataTree::NodeId DataTreeModel::nodeAt(const QModelIndex& index) const {
    return index.isValid() ? static_cast<DataTree::NodeId>(index.internalId()) : DataTree::kNone;
}

QModelIndex DataTreeModel::indexOf(DataTree::NodeId node) const {
    if (node == DataTree::kNone || static_cast<std::size_t>(node) >= tree_.size()) {
        return {};
    }
    return createIndex(tree_.node(node).row, 0, static_cast<quintptr>(node));
}

QModelIndex DataTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) {
        return {};
    }
    if (!parent.isValid()) {
        // The top level has one row, the root, and only while the tree is non-empty.
        return row == 0 && !tree_.empty() ? indexOf(DataTree::kRoot) : QModelIndex();
    }
    const std::vector<DataTree::NodeId>& children = tree_.node(nodeAt(parent)).children;
    return static_cast<std::size_t>(row) < children.size() ? indexOf(children[static_cast<std::size_t>(row)])
                                                           : QModelIndex();
}

QModelIndex DataTreeModel::parent(const QModelIndex& child) const {
    const DataTree::NodeId node = nodeAt(child);
    // The root's parent is kNone, for which indexOf returns an invalid index, making the root a
    // top-level item.
    return node == DataTree::kNone ? QModelIndex() : indexOf(tree_.node(node).parent);
}

int DataTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) {
        return tree_.empty() ? 0 : 1;
    }
    if (parent.column() != 0) {
        return 0;
    }
    return static_cast<int>(tree_.node(nodeAt(parent)).children.size());
}

int DataTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant DataTreeModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) {
        return {};
    }
    return fromAnsi(tree_.node(nodeAt(index)).caption);
}

} // namespace kn
