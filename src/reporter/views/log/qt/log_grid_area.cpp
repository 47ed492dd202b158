/*
 * Builds the "View Log" page: a vertical splitter holds the log grid above the Gantt panel, and a
 * checkable action shows and hides the panel. The grid's edit, insert, delete and undo
 * announcements are forwarded unchanged as this page's own signals. bindLogViews keeps the grid
 * and the chart series on the same data set, either the record store or the display set. The
 * constructor binds both to the record store, so they show the store until a navigation rebinds
 * them. While the panel is hidden, refreshGantt does nothing, and showing the panel again emits
 * ganttShown so the owner can refill it.
 */
#include "reporter/views/log/qt/log_grid_area.h"

#include "reporter/logstore/record_store.h"
#include "reporter/views/clipboard/qt/grid_copy_menu.h"
#include "reporter/views/display/display_log.h"
#include "reporter/views/log/qt/gantt_panel.h"
#include "reporter/views/log/qt/log_grid.h"
#include "toolkit/widgets/gantt_chart.h"

#include <QAction>
#include <QSplitter>
#include <QVBoxLayout>

namespace kn {

LogGridArea::LogGridArea(LogRecords& store, DisplayLog& display, const LocaleFormats& formats, QWidget* parent)
    : QWidget(parent), store_(store), display_(display) {
    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName(QStringLiteral("LogSplitter"));
    // Neither pane can be dragged down to nothing, so the chart is only hidden through
    // ShowLogChart.
    Splitter->setChildrenCollapsible(false);
    DBGrid1 = new LogGrid(store, display, formats, Splitter);
    Panel4 = new GanttPanel(formats, Splitter);
    Splitter->addWidget(DBGrid1);
    Splitter->addWidget(Panel4);
    // On resize the grid takes the extra height and the chart keeps its own.
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 0);
    // Starting heights in pixels: 300 for the grid, 216 for the chart.
    Splitter->setSizes({300, 216});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter);

    ShowLogChart = new QAction(QStringLiteral("Showl log Gannt chart"), this);
    ShowLogChart->setObjectName(QStringLiteral("ShowLogChart"));
    ShowLogChart->setCheckable(true);
    ShowLogChart->setChecked(true);
    connect(ShowLogChart, &QAction::triggered, this, [this] { ShowLogChartExecute(); });

    // Clicking a series gives the focus back to the grid, so keys such as Ctrl+Z keep reaching it.
    connect(Panel4, &GanttPanel::seriesClicked, this, [this] { DBGrid1->setFocus(Qt::MouseFocusReason); });
    connect(DBGrid1, &LogGrid::editRequested, this, &LogGridArea::editRequested);
    connect(DBGrid1, &LogGrid::insertRequested, this, &LogGridArea::insertRequested);
    connect(DBGrid1, &LogGrid::deleteRequested, this, &LogGridArea::deleteRequested);
    connect(DBGrid1, &LogGrid::undoRequested, this, &LogGridArea::undoRequested);

    // Both views start on the record store, before any navigation has chosen a set.
    bindLogViews(LogViewSource::RecordStore);
}

table::Table& LogGridArea::shownTable() const {
    return DBGrid1->shownTable();
}

const table::TableModel& LogGridArea::gridModel() const {
    // The columns come from the copy menu's table model, in their shown order, and that pointer is
    // dereferenced without a check.
    return *DBGrid1->copyMenu().tableModel();
}

void LogGridArea::bindLogViews(LogViewSource source) {
    DBGrid1->bindLogViews(source);
    Panel4->bindSeries(source == LogViewSource::RecordStore ? store_.table() : display_.table());
}

void LogGridArea::refreshLogGrid() {
    DBGrid1->refreshLogGrid();
}

void LogGridArea::refreshGantt(Date periodStart, Date periodEnd) {
    // A hidden panel is not refreshed and the period is not kept, which is why ganttShown exists
    // to trigger a refill.
    if (isGanttShown()) {
        Panel4->refreshGantt(periodStart, periodEnd);
    }
}

bool LogGridArea::isGanttShown() const {
    return !Panel4->isHidden();
}

void LogGridArea::ShowLogChartExecute() {
    // A splitter hides a child's handle with the child.
    Panel4->setVisible(!isGanttShown());
    // The check mark is taken from the panel's real visibility, so the mark and the panel cannot
    // drift apart.
    ShowLogChart->setChecked(isGanttShown());
    if (isGanttShown()) {
        emit ganttShown();
    }
}

} // namespace kn
