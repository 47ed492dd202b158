/*
 * Builds the main window's menus and central areas, wires the areas to one another, and colours
 * the named panels. createAreas creates the status line first, because the calendar, tree and
 * filter page take it by reference. It then creates the filter page, which is handed the other
 * areas, and only then the splitter, whose right side comes from createRightPages. createMenus
 * reads totals_ and logGrid_, which createRightPages sets, so it has to run after createAreas.
 * fillShownChart refills the calendar-day chart whenever a chart becomes visible.
 */
#include "platform/qt/guarded_action.h"
#include "platform/qt/named_widget.h"
#include "reporter/app/form1.h"
#include "reporter/views/calendar/qt/calendar_area.h"
#include "reporter/views/filter/qt/filter_page.h"
#include "reporter/views/grouping/qt/grouping_order_page.h"
#include "reporter/views/log/qt/log_grid_area.h"
#include "reporter/views/panels/qt/left_panels.h"
#include "reporter/views/status/qt/status_line.h"
#include "reporter/views/totals/qt/totals_area.h"
#include "reporter/views/tree/qt/data_tree_area.h"

#include <QAction>
#include <QFrame>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace kn {

// Every menu and action gets an object name through named. Only the two template items are wrapped
// by guarded; Options and Exit connect straight to their slots.
void TForm1::createMenus() {
    QMenu* File1 = named(menuBar()->addMenu(QStringLiteral("File")), "File1");
    named(File1->addAction(QStringLiteral("Options"), this, &TForm1::Options1Click), "Options1");
    named(File1->addAction(QStringLiteral("Save report template..."), this,
                           guarded(this, &TForm1::Savereporttemplate1Click)),
          "Savereporttemplate1");
    named(File1->addAction(QStringLiteral("Open report template..."), this,
                           guarded(this, &TForm1::Openreporttemplate1Click)),
          "Openreporttemplate1");
    File1->addSeparator();
    named(File1->addAction(QStringLiteral("Exit"), this, &TForm1::aExitExecute), "Exit1");

    // The check marks follow the charts' visibility.
    QMenu* View1 = named(menuBar()->addMenu(QStringLiteral("View")), "View1");
    QAction* showTotalsChart = named(View1->addAction(QStringLiteral("Show totals chart")), "Showtotalschart1");
    showTotalsChart->setCheckable(true);
    // The initial check is read from the area, because the toggled signal only reports later
    // changes.
    showTotalsChart->setChecked(totals_->totalsChartShown());
    connect(showTotalsChart, &QAction::triggered, totals_, guarded(totals_, &TotalsArea::ShowTotalsChartExecute));
    // This connection runs the other way, so the check also follows chart toggles that do not come
    // from this menu item.
    connect(totals_, &TotalsArea::totalsChartToggled, showTotalsChart, &QAction::setChecked);
    // The log area's own checkable action is the menu item.
    View1->addAction(named(logGrid_->ShowLogChart, "ShowllogGanntchart1"));

    // Help is a plain action on the menu bar rather than a menu, so clicking it runs Help1Click at
    // once.
    named(menuBar()->addAction(QStringLiteral("Help"), this, &TForm1::Help1Click), "Help1");
}

// The areas know each other only where one drives another: the calendar and the tree show
// their selection in the status line, the filter page rebuilds the tree, the left column
// holds them all.
void TForm1::createAreas() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ViewState& state = *viewState_;
    // The status line must exist first: the calendar, tree and filter page each keep a reference
    // to it.
    statusLine_ = new StatusLine(state, this);
    calendar_ = new CalendarArea(state, *statusLine_);
    groupingPage_ = new GroupingOrderPage;
    dataTree_ = new DataTreeArea(state, *statusLine_);
    // The filter page receives the status line, calendar, grouping page and tree, so all four must
    // already exist here.
    filterPage_ = new FilterPage(state, {*statusLine_, *calendar_, *groupingPage_, *dataTree_});
    // The lambda asks the tree for its scope text each time it is called, so the status line
    // always shows the tree's current scope.
    statusLine_->setDataScope([this] { return dataTree_->GetDataScopeStr(); });

    auto* Splitter1 = named(new QSplitter(Qt::Horizontal, central), "Splitter1");
    leftPanels_ = new LeftPanels({*calendar_, *groupingPage_, *filterPage_, *dataTree_}, Splitter1);
    Splitter1->addWidget(leftPanels_);
    // createRightPages sets totals_, logGrid_ and selectionViews_, which the connections below and
    // createMenus dereference.
    Splitter1->addWidget(createRightPages(Splitter1));
    Splitter1->setChildrenCollapsible(false);
    // Only the right pages (index 1) get a stretch factor, so extra width goes to them and the
    // left column keeps its size.
    Splitter1->setStretchFactor(1, 1);
    layout->addWidget(statusLine_->headerBar());
    layout->addWidget(Splitter1, 1);
    setCentralWidget(central);
    setStatusBar(statusLine_->statusBar());

    // "Apply" on either page rebuilds; a rebuild ends on the tree.
    connect(groupingPage_, &GroupingOrderPage::applyClicked, filterPage_,
            guarded(filterPage_, &FilterPage::StartQueryButtonClick));
    connect(filterPage_, &FilterPage::rebuilt, leftPanels_, &LeftPanels::Panel10Click);
    // Only a chart that has just been shown is refilled; hiding it does nothing.
    connect(totals_, &TotalsArea::totalsChartToggled, this, [this](bool shown) {
        if (shown) {
            fillShownChart();
        }
    });
    connect(logGrid_, &LogGridArea::ganttShown, this, [this] {
        fillShownChart();
        if (viewState_->logViewMode == LogViewMode::Tree) {
            selectionViews_->refreshGantt(); // it missed the selections made while it was hidden
        }
    });
}

// Acts only in CalendarDay mode, where replaying the calendar click refills the chart for the
// chosen day. It runs through runGuarded on the calendar.
void TForm1::fillShownChart() {
    if (viewState_->logViewMode == LogViewMode::CalendarDay) {
        runGuarded(calendar_, [this] { calendar_->LogCalendarClick(); });
    }
}

// The selectors match object names, so a panel that is renamed loses its colour. The pressed rules
// match a dynamic property, and Qt does not re-apply property selectors by itself when that
// property changes.
void TForm1::keepPanelColours() {
    setStyleSheet(
        QStringLiteral("QFrame#Panel3 { background: #1d3a56; }"
                       "QFrame#Panel3 QLabel { color: #ffffff; }"
                       "QFrame#Panel3 QLabel#Label3, QFrame#Panel3 QLabel#Label4 { color: #b9cfe2; }"
                       "QLabel#Panel10, QLabel#Panel12 { background: #2f5f86; color: #ffffff; padding: 3px 6px; }"
                       "QLabel#Panel10[pressed=\"true\"], QLabel#Panel12[pressed=\"true\"] { background: #21486a; }"
                       "QFrame#Panel2 { background: #d5dde5; color: #50606e; }"
                       "QFrame#Panel2[pressed=\"true\"] { background: #b7c4d0; }"
                       "QFrame#Panel5 { background: #eef3f7; }"));
}

} // namespace kn
