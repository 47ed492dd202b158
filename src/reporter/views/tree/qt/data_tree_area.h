#pragma once

#include "reporter/views/tree/data_tree.h"

#include <QString>
#include <QWidget>

class QMenu;

namespace kn {

class DataTreeModel;
class DataTreeView;
class StatusLine;
struct ViewState;

// The data tree of the display set: selecting a node restricts the display set to it and
// shows its totals; its pop-up menu expands and collapses everything.
class DataTreeArea : public QWidget {
    Q_OBJECT

public:
    DataTreeArea(ViewState& state, StatusLine& status, QWidget* parent = nullptr);

    const DataTree& tree() const;
    // The tree is built anew in place between beginRebuild() and endRebuild().
    DataTree& treeToRebuild();
    void beginRebuild();
    void endRebuild();
    // Opens and selects the root and shows it; nothing when the tree is empty.
    void showRoot();

    void CustomLogTreeChange();
    // Restricts the display set to the selected node (the root when none is selected).
    void CustomTreeSetRange();
    void CustomLogTreeEnter();
    void Expandall1Click();
    void Collapseall1Click();
    // What is in view, for the status line; sets the period.
    QString GetDataScopeStr();
    // The display set's current record's text of grouping-key field `level` (1-based).
    QString KeyFieldText(int level) const;

    // The selected node (the root when none is selected).
    DataTree::NodeId selectedNode() const;
    // Takes the node out of the tree and selects the root, without showing it.
    void removeNode(DataTree::NodeId node);

signals:
    // The pop-up menu's "Delete": the record editor's.
    void deleteRequested();
    // "Undo" (Ctrl+Z): the last record operation is reverted.
    void undoRequested();

private:
    ViewState& state_;
    StatusLine& status_;
    DataTreeModel* model_ = nullptr;
    DataTreeView* CustomLogTree = nullptr;
    QMenu* TreePopup = nullptr;
};

} // namespace kn
