#pragma once

#include "platform/locale_formats.h"
#include "reporter/views/state/selection_views.h"

#include <QWidget>

class QAction;
class QSplitter;

namespace kn {

class DisplayLog;
class GanttPanel;
class LogGrid;
class LogRecords;
namespace table {
class Table;
class TableModel;
} // namespace table

// The "View Log" page: the log grid `DBGrid1` above a splitter and the Gantt chart's panel
// `Panel4`, both showing the data set of the last navigation, and the View menu's
// "Showl log Gannt chart" action that shows and hides the chart.
class LogGridArea : public QWidget {
    Q_OBJECT

public:
    LogGridArea(LogRecords& store, DisplayLog& display, const LocaleFormats& formats, QWidget* parent = nullptr);

    QAction* ShowLogChart; // checkable, checked at start; the main window puts it into its View menu

    // The data set the grid shows now, and its columns in their order as shown.
    table::Table& shownTable() const;
    const table::TableModel& gridModel() const;

    // The grid and the Gantt series show this data set from now on.
    void bindLogViews(LogViewSource source);
    void refreshLogGrid();
    // Refreshes the chart and scales it to the period, when its panel is shown.
    void refreshGantt(Date periodStart, Date periodEnd);
    bool isGanttShown() const;

    // Shows or hides the Gantt panel with its splitter.
    void ShowLogChartExecute();

signals:
    // The chart came back into view; in calendar-day mode the calendar click fills it again.
    void ganttShown();
    // Double-click, "Edit", "Insert", "Delete": the record editor's.
    void editRequested();
    void insertRequested();
    void deleteRequested();
    // "Undo" (Ctrl+Z): the last record operation is reverted.
    void undoRequested();

private:
    LogRecords& store_;
    DisplayLog& display_;
    LogGrid* DBGrid1;
    QSplitter* Splitter;
    GanttPanel* Panel4;
};

} // namespace kn
