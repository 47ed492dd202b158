#pragma once

#include "platform/locale_formats.h"
#include "toolkit/table/value.h"

#include <QWidget>

class QScrollBar;

namespace kn {

namespace table {
class Table;
}
namespace widgets {
class GanttChart;
}

// `Panel4`: the Gantt chart `DBChart2` of the log records in view, one row per day, with the
// vertical scroll bar `ScrollBar1` at its right that pages through the days of a long period.
class GanttPanel : public QWidget {
    Q_OBJECT

public:
    GanttPanel(const LocaleFormats& formats, QWidget* parent = nullptr);

    widgets::GanttChart* DBChart2;
    QScrollBar* ScrollBar1;

    // The Gantt series takes its bars from this table (the record store or the display set).
    void bindSeries(table::Table& table);
    table::Table* seriesTable() const { return table_; }
    // Re-reads the series for the period and scales the day axis to it.
    void refreshGantt(Date periodStart, Date periodEnd);

    // Scales the day axis to the period: a day of margin on each side, the scroll bar when the
    // days do not all fit.
    void GantResize();
    void ScrollBar1Scroll(int position);
    void DBChart2Resize();
    // A bar was clicked: its record becomes the current one while the table runs in start-time order.
    void DBChart2ClickSeries(table::RowId row);

signals:
    // A bar was clicked (the log grid takes the focus).
    void seriesClicked();

private:
    void showDays(Date first, Date last);

    const LocaleFormats& formats_;
    table::Table* table_ = nullptr;
    Date periodStart_ = 0;
    Date periodEnd_ = 0;
};

} // namespace kn
