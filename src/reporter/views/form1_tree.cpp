/*
 * Handles the data tree. A change of the current node narrows the display set to that node's key
 * range and asks for the totals one level below it. Below the root it also limits the start-time
 * view to the stored period. CustomTreeSetRange and CustomLogTreeEnter make the root current when
 * nothing is. Each handler returns at once on an empty tree.
 */
#include "reporter/app/form1.h"
#include "reporter/views/data_tree_model.h"
#include "reporter/views/node_range.h"
#include "platform/qt/ansi_text.h"

#include <QLabel>
#include <QTreeView>

namespace kn {

namespace {

// The totals one level below a node: under a project with sub-projects, its sub-projects and
// the tasks booked on it; under the level above the projects, the top-level projects.
struct TotalsRequest {
    int level;
    std::optional<std::string> prefix;
};

TotalsRequest totalsRequestFor(const DataTree& tree, DataTree::NodeId id) {
    const DataTree::Node& node = tree.node(id);
    // Whether projects lie below is judged by the last child alone.
    const bool projectsBelow = !node.children.empty() && tree.node(node.children.back()).projectPath;
    if (projectsBelow && node.projectPath) {
        // A project with sub-projects gives totals on its own level, with its value as prefix.
        return {node.level, node.value};
    }
    if (projectsBelow) {
        // A node just above the projects gives totals on the next level down, with the prefix "*".
        return {node.level + 1, std::string("*")};
    }
    // Any other node gives totals on its own level with no prefix.
    return {node.level, std::nullopt};
}

} // namespace

void TForm1::CustomTreeSetRange() {
    if (customLogTreeModel->tree().empty()) {
        return;
    }
    if (!CustomLogTree->currentIndex().isValid()) {
        // Making the root current here can raise a current-changed signal, which
        // CustomLogTreeChange blocks around this call.
        CustomLogTree->setCurrentIndex(customLogTreeModel->indexOf(DataTree::kRoot));
    }
    const DataTree::NodeId node = customLogTreeModel->nodeAt(CustomLogTree->currentIndex());
    table::Table& display = displayLog->table();
    if (const std::optional<KeyRange> range = NodeKeyRange(customLogTreeModel->tree(), node, *displayLog)) {
        display.setRange(range->low, range->high);
    } else {
        display.cancelRange();
    }
}

void TForm1::CustomLogTreeChange() {
    const DataTree& tree = customLogTreeModel->tree();
    if (tree.empty()) {
        return;
    }
    logViewMode = LogViewMode::Tree;
    const DataTree::NodeId selected = customLogTreeModel->nodeAt(CustomLogTree->currentIndex());
    // With no node current, the root is used.
    const DataTree::NodeId node = selected == DataTree::kNone ? DataTree::kRoot : selected;
    headerText = fromAnsi(tree.Breadcrumb(node));
    Label1->setText(headerText);
    selectionViews->fitHeader();
    selectionViews->bindLogViews(LogViewSource::DisplaySet);
    {
        table::Table& display = displayLog->table();
        const table::ViewSuspension suspended(display);
        // The range and the totals are both taken under the custom index.
        display.selectIndex(DisplayLog::kCustom);
        {
            // Setting the range may select the root, which must not run this handler again.
            const QSignalBlocker quiet(CustomLogTree->selectionModel());
            CustomTreeSetRange();
        }
        const TotalsRequest totals = totalsRequestFor(tree, node);
        selectionViews->SetTasksTotal(totals.level, totals.prefix);
        showTotalTime(display.isEmpty() ? std::nullopt : selectionViews->totalSeconds());
        // The log views then use the start-time index; below the root it is limited to the days of
        // the stored period, while the root sets no range here.
        display.selectIndex(DisplayLog::kByTimeStart);
        if (node != DataTree::kRoot) {
            const Ymd start = toYmd(period.start);
            const Ymd end = toYmd(period.end);
            display.setRangeValues({start.year, start.month, start.day}, {end.year, end.month, end.day});
        }
        selectionViews->refreshGantt();
        selectionViews->firstTotalsRow();
    }
    // Runs after the suspension ends, so the counts read the finished state.
    ShowStatusInfo();
}

void TForm1::CustomLogTreeEnter() {
    if (customLogTreeModel->tree().empty()) {
        return;
    }
    if (!CustomLogTree->currentIndex().isValid()) {
        const QSignalBlocker quiet(CustomLogTree->selectionModel());
        CustomLogTree->setCurrentIndex(customLogTreeModel->indexOf(DataTree::kRoot));
    }
    CustomLogTreeChange(); // refreshes the status bar too
}

void TForm1::Expandall1Click() { CustomLogTree->expandAll(); }

void TForm1::Collapseall1Click() { CustomLogTree->collapseAll(); }

QString TForm1::KeyFieldText(int level) const {
    return fromAnsi(displayLog->KeyFieldText(displayLog->table().current(), level));
}

} // namespace kn
