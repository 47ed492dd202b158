#pragma once

#include "reporter/views/display/display_log.h"
#include "reporter/views/tree/data_tree.h"

#include <QAbstractItemModel>

namespace kn {

// The data tree as an item model. The nodes live in a plain DataTree; the view asks only for
// the rows it shows, so a tree of many thousand nodes costs nothing until it is opened.
class DataTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit DataTreeModel(QObject* parent = nullptr);

    const DataTree& tree() const { return tree_; }
    // The tree is built anew in place between beginRebuild() and endRebuild(); views see one reset.
    DataTree& treeToRebuild() { return tree_; }
    void beginRebuild() { beginResetModel(); }
    void endRebuild() { endResetModel(); }
    void clear();
    // Removes the node (not the root) and its subtree, telling the views.
    void removeNode(DataTree::NodeId node);

    // kNone for an invalid index.
    DataTree::NodeId nodeAt(const QModelIndex& index) const;
    QModelIndex indexOf(DataTree::NodeId node) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    DataTree tree_;
};

} // namespace kn
