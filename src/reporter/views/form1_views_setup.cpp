/*
 * Creates the analysis-view members of the main window once and wires their signals.
 * createAnalysisViews builds the display set, the totals over store and display set, the tree
 * model and the pick list. Each piece exists before the next one refers to it.
 * connectAnalysisViews then routes button, box, tree, calendar and panel events to TForm1
 * handlers. Clicks, toggles and tree changes run through runGuarded.
 */
#include "reporter/app/form1.h"
#include "reporter/views/data_tree_model.h"
#include "reporter/views/data_tree_view.h"
#include "reporter/views/guarded_action.h"
#include "reporter/views/panel_mouse_filter.h"
#include "reporter/views/pick_list_dialog.h"
#include "reporter/views/qt_values.h"
#include "reporter/views/selection_summary.h"
#include "reporter/views/sort_tree_drop_filter.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace kn {

namespace {

const SystemClock& systemClock() {
    // A function-local static is built on first use and lives until the program ends, so the
    // pointer kept in clock stays valid.
    static const SystemClock clock;
    return clock;
}

} // namespace

LogRecords& TForm1::recordStore() { return *LogRecordsStore; }

void TForm1::createAnalysisViews() {
    // A second call does nothing, because displayLog shows that setup has run.
    if (displayLog) {
        return;
    }
    // A clock set beforehand is kept; otherwise the system clock is used.
    if (clock == nullptr) {
        clock = &systemClock();
    }
    localeFormats = SystemLocaleFormats();
    recordStore().table().setLocaleFormats(localeFormats);
    displayLog = std::make_unique<DisplayLog>(calculationSwitch);
    displayLog->table().setLocaleFormats(localeFormats);
    // selectionViews takes the store, the display set and period, so displayLog must exist first.
    selectionViews = std::make_unique<SelectionSummary>(recordStore(), *displayLog, period);
    customLogTreeModel = new DataTreeModel(this);
    // The model is set before connectAnalysisViews connects to the tree's selection model, since
    // setting a model replaces that selection model.
    CustomLogTree->setModel(customLogTreeModel);
    // Parented to the window, the single pick list is deleted with it and serves both pick
    // buttons.
    Form5 = new TForm5(this);
    setSortTreeChain(DefaultGroupingChain(), -1);
    connectAnalysisViews();
}

void TForm1::connectAnalysisViews() {
    // Every handler runs guarded: an error ends the action with its text shown.
    const auto guarded = [this](void (TForm1::*handler)()) {
        // The slot takes no arguments, so Qt drops signal arguments such as the checked state.
        return [this, handler] { runGuarded(this, [this, handler] { (this->*handler)(); }); };
    };
    const auto whenChecked = [this](void (TForm1::*handler)()) {
        return [this, handler](bool checked) {
            // A toggle to unchecked is ignored, so moving the check from one radio button to the
            // other runs only the newly checked one's handler.
            if (checked) {
                runGuarded(this, [this, handler] { (this->*handler)(); });
            }
        };
    };

    connect(StartQueryButton, &QPushButton::clicked, this, guarded(&TForm1::StartQueryButtonClick));
    connect(Button4, &QPushButton::clicked, this, guarded(&TForm1::StartQueryButtonClick));
    connect(SortUp, &QPushButton::clicked, this, guarded(&TForm1::SortUpClick));
    connect(SortDown, &QPushButton::clicked, this, guarded(&TForm1::SortDownClick));
    connect(RadioDateShort, &QRadioButton::toggled, this, whenChecked(&TForm1::RadioDateShortClick));
    connect(RadioDateExpanded, &QRadioButton::toggled, this, whenChecked(&TForm1::RadioDateExpandedClick));
    // This one runs unguarded; it only re-expands the item.
    connect(SortTree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { SortTreeCollapsing(item); });
    new SortTreeDropFilter(SortTree, [this](QTreeWidgetItem* target) {
        runGuarded(this, [this, target] { SortTreeDragDrop(target); });
    });

    // Setting a box by program runs its handler as a click would.
    connect(CheckerFromTo, &QCheckBox::toggled, this, guarded(&TForm1::CheckerFromToClick));
    connect(CheckerProjects, &QCheckBox::toggled, this, guarded(&TForm1::CheckerProjectsClick));
    connect(CheckerTasks, &QCheckBox::toggled, this, guarded(&TForm1::CheckerTasksClick));
    connect(Button2, &QPushButton::clicked, this, guarded(&TForm1::Button2Click));
    connect(Button3, &QPushButton::clicked, this, guarded(&TForm1::Button3Click));

    connect(CustomLogTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            guarded(&TForm1::CustomLogTreeChange));
    // The cast requires CustomLogTree to be a DataTreeView.
    connect(static_cast<DataTreeView*>(CustomLogTree), &DataTreeView::entered, this,
            guarded(&TForm1::CustomLogTreeEnter));
    connect(CustomLogTree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { TreePopup->popup(CustomLogTree->viewport()->mapToGlobal(at)); });
    connect(TreePopup->findChild<QAction*>(QStringLiteral("Expandall1")), &QAction::triggered, this,
            guarded(&TForm1::Expandall1Click));
    connect(TreePopup->findChild<QAction*>(QStringLiteral("Collapseall1")), &QAction::triggered, this,
            guarded(&TForm1::Collapseall1Click));

    connect(LogCalendar, &QCalendarWidget::clicked, this, guarded(&TForm1::LogCalendarClick));
    // Each page change recomputes the bold days.
    connect(LogCalendar, &QCalendarWidget::currentPageChanged, this, guarded(&TForm1::LogCalendarGetMonthInfo));

    const PanelMouseFilter::Handlers press{[this](QWidget* panel) { Panel9MouseDown(panel); },
                                           [this](QWidget* panel) { Panel9MouseUp(panel); }, {}};
    const auto panelClick = [&](QWidget* panel, void (TForm1::*handler)()) {
        PanelMouseFilter::Handlers handlers = press;
        // Only the click runs guarded.
        handlers.clicked = guarded(handler);
        new PanelMouseFilter(panel, std::move(handlers));
    };
    panelClick(Panel2, &TForm1::Panel2Click);
    panelClick(Panel10, &TForm1::Panel10Click);
    panelClick(Panel12, &TForm1::Panel12Click);
}

} // namespace kn
