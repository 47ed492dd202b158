#pragma once

#include "platform/date_time.h"

namespace kn {

// How many day rows the Gantt chart shows at once for a chart of this height: 30 pixels a row
// after a 20-pixel margin, rounded half to even, less one. Negative for a very low chart.
int ganttVisibleRows(int chartHeight);

// The day axis after scaling to the period, with the scroll bar that pages through the days.
struct GanttAxis {
    Date minimum = 0; // the axis' first day, on top
    Date maximum = 0; // its last day
    bool scrollBarVisible = false;
    int scrollMaximum = 0;
    friend bool operator==(const GanttAxis&, const GanttAxis&) = default;
};

// The axis runs from a day before the period to a day after it; when that does not fit into the
// visible rows, it shows the first rows and the scroll bar pages through the rest.
GanttAxis ganttScaleAxis(Date periodStart, Date periodEnd, int chartHeight);

// The axis' days for a scroll bar position (0 shows the day before the period on top).
struct GanttDays {
    Date first = 0;
    Date last = 0;
    friend bool operator==(const GanttDays&, const GanttDays&) = default;
};
GanttDays ganttScrolledDays(Date periodStart, int chartHeight, int position);

} // namespace kn
