#pragma once

#include "reporter/logstore/record_store.h"
#include "reporter/views/display/display_log.h"
#include "reporter/views/status/status_texts.h"
#include "reporter/views/totals/tasks_total.h"
#include "reporter/views/totals/totals_columns.h"

#include <QWidget>
#include <optional>
#include <string>

class QSplitter;
class QTableView;

namespace kn {

class TotalsChart;
class TotalsGridModel;

// The "View Totals" tab: the totals set (TasksTotal) in the totals grid (DBGrid2) above the
// totals chart (TabControl1 with DBChart1), behind a splitter. The calendar and the data tree
// fill it; the header reads its two sums. The grid's copy menu (TotalsPopup) is attached from
// outside through totalsGrid() and totalsModel().
class TotalsArea final : public QWidget {
    Q_OBJECT

public:
    // The record store, display set and period belong to the main window and outlive the area.
    TotalsArea(LogRecords& store, DisplayLog& display, Period& period, QWidget* parent = nullptr);
    ~TotalsArea() override;

    // The totals of a tree node; the display set is on "Custom", restricted to the node.
    void SetTasksTotal(int level, const std::optional<std::string>& prefix);
    // The totals of the calendar's day; the record store is on "TasksByProject", restricted to it.
    void SetTotals(Ymd day);
    void resetTotalsTitles();
    // The header's total time (seconds) and total rate; nothing while there are no totals.
    std::optional<double> totalSeconds() const { return totals_.SumTime(); }
    std::optional<double> totalRate() const { return totals_.SumRate(); }
    // Goes to the first totals row, when there is one.
    void firstTotalsRow();

    // "Show totals chart": shows or hides the chart and its splitter handle; a chart that comes
    // back shows the current totals at once.
    void ShowTotalsChartExecute();
    bool totalsChartShown() const;
    // Bar `index` clicked: the grid takes the focus and the totals set moves to that row.
    void DBChart1ClickSeries(int index);

    QTableView* totalsGrid() const { return DBGrid2; }
    TotalsGridModel* totalsModel() const { return model_; }
    TotalsChart* totalsChart() const { return chart_; }
    TasksTotal& tasksTotal() { return totals_; }
    const TasksTotal& tasksTotal() const { return totals_; }
    const TotalsColumns& totalsColumns() const { return columns_; }

signals:
    // The chart was shown or hidden; the menu item's check mark follows it.
    void totalsChartToggled(bool shown);

private:
    void afterFill();
    void refreshChart();
    void fitColumnWidths();

    LogRecords& store_;
    DisplayLog& display_;
    Period& period_;
    TasksTotal totals_;
    TotalsColumns columns_;
    TotalsGridModel* model_;
    QSplitter* splitter_;
    QTableView* DBGrid2;
    TotalsChart* chart_;
};

} // namespace kn
