#pragma once

#include "platform/locale_formats.h"
#include "toolkit/widgets/gantt_chart.h"

#include <vector>

namespace kn {

namespace table {
class Table;
}

// The Gantt series over a table of log records: one bar per visible record whose day lies in
// [first, last], from `TimeStart` to `TimeEnd`, each bar in its own colour (by its position in
// the table's order, so scrolling keeps the colours). The bar's id is the record's row.
// Records without a start time give no bar.
std::vector<widgets::GanttBar> ganttBarsForDays(const table::Table& table, Date first, Date last);

// The colour of the bar at this position of the data set.
QColor ganttBarColour(std::size_t position);

} // namespace kn
