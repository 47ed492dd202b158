/*
 * Wires a tree view over DataTreeModel into the shared view state and status line. Selecting a
 * node, or entering the tree, runs CustomLogTreeChange, which shows the node's breadcrumb and
 * restricts the display set to the node's group on its Custom index to take totals. It then
 * switches the display set to its time-start index and limits it to the period. The menu's Delete
 * and Undo only re-emit signals, and showRoot and removeNode block selection signals while they
 * change the current index.
 */
#include "reporter/views/tree/qt/data_tree_area.h"

#include "platform/qt/ansi_text.h"
#include "platform/qt/guarded_action.h"
#include "platform/qt/named_widget.h"
#include "platform/qt/qt_values.h"
#include "reporter/views/state/qt/view_state.h"
#include "reporter/views/status/qt/status_line.h"
#include "reporter/views/totals/totals_fill.h"
#include "reporter/views/tree/node_range.h"
#include "reporter/views/tree/qt/data_tree_model.h"
#include "reporter/views/tree/qt/data_tree_view.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QVBoxLayout>

namespace kn {

DataTreeArea::DataTreeArea(ViewState& state, StatusLine& status, QWidget* parent)
    : QWidget(parent), state_(state), status_(status) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CustomLogTree = named(new DataTreeView(this), "CustomLogTree");
    CustomLogTree->setContextMenuPolicy(Qt::CustomContextMenu);
    // While "Data Handling" is open the tree may shrink to its header, as the two sections share the column.
    CustomLogTree->setMinimumHeight(1);
    setMinimumHeight(1);
    model_ = new DataTreeModel(this);
    CustomLogTree->setModel(model_);
    layout->addWidget(CustomLogTree);

    TreePopup = named(new QMenu(CustomLogTree), "TreePopup");
    QAction* expandAll = named(TreePopup->addAction(QStringLiteral("Expand all")), "Expandall1");
    QAction* collapseAll = named(TreePopup->addAction(QStringLiteral("Collapse all")), "Collapseall1");
    TreePopup->addSeparator();
    QAction* deleteNode = named(TreePopup->addAction(QStringLiteral("Delete")), "Delete1");
    connect(deleteNode, &QAction::triggered, this, &DataTreeArea::deleteRequested);
    QAction* undo = named(TreePopup->addAction(QStringLiteral("Undo")), "Undo1");
    undo->setShortcut(QKeySequence::Undo);
    // Adding the action to the tree as well lets Ctrl+Z fire while focus is in the tree or its
    // children, not only while the menu is open.
    undo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    CustomLogTree->addAction(undo);
    connect(undo, &QAction::triggered, this, &DataTreeArea::undoRequested);

    connect(CustomLogTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            guarded(this, &DataTreeArea::CustomLogTreeChange));
    connect(CustomLogTree, &DataTreeView::entered, this, guarded(this, &DataTreeArea::CustomLogTreeEnter));
    connect(CustomLogTree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { TreePopup->popup(CustomLogTree->viewport()->mapToGlobal(at)); });
    connect(expandAll, &QAction::triggered, this, guarded(this, &DataTreeArea::Expandall1Click));
    connect(collapseAll, &QAction::triggered, this, guarded(this, &DataTreeArea::Collapseall1Click));
}

const DataTree& DataTreeArea::tree() const {
    return model_->tree();
}

DataTree& DataTreeArea::treeToRebuild() {
    return model_->treeToRebuild();
}

void DataTreeArea::beginRebuild() {
    model_->beginRebuild();
}

void DataTreeArea::endRebuild() {
    model_->endRebuild();
}

void DataTreeArea::showRoot() {
    if (model_->tree().empty()) {
        return;
    }
    const QModelIndex root = model_->indexOf(DataTree::kRoot);
    CustomLogTree->expand(root);
    {
        // Signals stay blocked while the root is made current, and the handler is then called
        // directly. It runs exactly once, even when the root was already current and no change
        // would be signalled.
        const QSignalBlocker quiet(CustomLogTree->selectionModel());
        CustomLogTree->setCurrentIndex(root);
    }
    CustomLogTreeChange();
}

void DataTreeArea::CustomTreeSetRange() {
    if (model_->tree().empty()) {
        return;
    }
    // Falls back to the root when nothing is current. This setCurrentIndex can signal a change,
    // which CustomLogTreeChange blocks while it calls here.
    if (!CustomLogTree->currentIndex().isValid()) {
        CustomLogTree->setCurrentIndex(model_->indexOf(DataTree::kRoot));
    }
    restrictToNode(state_.display, model_->tree(), model_->nodeAt(CustomLogTree->currentIndex()));
}

void DataTreeArea::CustomLogTreeChange() {
    const DataTree& tree = model_->tree();
    if (tree.empty()) {
        return;
    }
    state_.logViewMode = LogViewMode::Tree;
    const DataTree::NodeId selected = model_->nodeAt(CustomLogTree->currentIndex());
    const DataTree::NodeId node = selected == DataTree::kNone ? DataTree::kRoot : selected;
    SelectionViews& views = *state_.selectionViews;
    status_.setHeader(fromAnsi(tree.breadcrumb(node)));
    status_.FormResize();
    views.bindLogViews(LogViewSource::DisplaySet);
    {
        table::Table& display = state_.display.table();
        // Everything up to the block's end runs with the display set's views suspended by this
        // guard, so refreshGantt waits until after it.
        const table::ViewSuspension suspended(display);
        display.selectIndex(DisplayLog::kCustom);
        {
            // Setting the range may select the root, which must not run this handler again.
            const QSignalBlocker quiet(CustomLogTree->selectionModel());
            CustomTreeSetRange();
        }
        // Totals are taken while the Custom range still limits the display set to the node's
        // group.
        const TasksTotalRequest totals = tasksTotalRequestFor(tree, node);
        views.SetTasksTotal(totals.level, totals.prefix);
        // An empty display set shows no total time rather than zero.
        status_.showTotalTime(display.isEmpty() ? std::nullopt : views.totalSeconds());
        status_.showTotalRate(views.totalRate());
        // The display set goes back to its time-start order. For any node but the root, it is then
        // limited by year, month and day from the period's start to its end, the period
        // GetDataScopeStr may set.
        display.selectIndex(DisplayLog::kByTimeStart);
        if (node != DataTree::kRoot) {
            const Ymd start = toYmd(state_.period.start);
            const Ymd end = toYmd(state_.period.end);
            display.setRangeValues({start.year, start.month, start.day}, {end.year, end.month, end.day});
        }
        views.firstTotalsRow();
    }
    // The Gantt series reads the display set, which shows nothing while its views are suspended.
    views.refreshGantt();
    status_.ShowStatusInfo();
}

void DataTreeArea::CustomLogTreeEnter() {
    if (model_->tree().empty()) {
        return;
    }
    // With nothing current, the root is made current silently, and the handler then runs once
    // directly.
    if (!CustomLogTree->currentIndex().isValid()) {
        const QSignalBlocker quiet(CustomLogTree->selectionModel());
        CustomLogTree->setCurrentIndex(model_->indexOf(DataTree::kRoot));
    }
    CustomLogTreeChange(); // refreshes the status bar too
}

void DataTreeArea::Expandall1Click() {
    CustomLogTree->expandAll();
}

void DataTreeArea::Collapseall1Click() {
    CustomLogTree->collapseAll();
}

QString DataTreeArea::GetDataScopeStr() {
    const std::vector<std::string> projects = toAnsiList(state_.curFilter.projects);
    const std::vector<std::string> tasks = toAnsiList(state_.curFilter.tasks);
    // The kn:: qualification calls the free function of the same name, not this member.
    const DataScope scope = kn::GetDataScopeStr(
        ScopeInputs{model_->tree(), model_->nodeAt(CustomLogTree->currentIndex()), state_.display, projects, tasks});
    // The period is replaced only when the scope gives one; otherwise the previous period stays.
    if (scope.period) {
        state_.period = *scope.period;
    }
    return fromAnsi(scope.text);
}

DataTree::NodeId DataTreeArea::selectedNode() const {
    const DataTree::NodeId selected = model_->nodeAt(CustomLogTree->currentIndex());
    return selected == DataTree::kNone ? DataTree::kRoot : selected;
}

void DataTreeArea::removeNode(DataTree::NodeId node) {
    // Blocked signals keep the row removal and the switch to the root from running
    // CustomLogTreeChange.
    const QSignalBlocker quiet(CustomLogTree->selectionModel());
    model_->removeNode(node);
    CustomLogTree->setCurrentIndex(model_->indexOf(DataTree::kRoot));
}

QString DataTreeArea::KeyFieldText(int level) const {
    // Reads the display table's current record, whatever index or range it is on.
    return fromAnsi(state_.display.KeyFieldText(state_.display.table().current(), level));
}

} // namespace kn
