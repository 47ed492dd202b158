#pragma once

#include "platform/date_time.h"

#include <optional>
#include <string>

namespace kn {

// Which data set the log grid and the Gantt chart show.
enum class LogViewSource { RecordStore, DisplaySet };

// The totals, the log grid and the Gantt chart, as the calendar and the data tree drive them.
// The calendar and the tree call these at the points where a selection reaches those views.
class SelectionViews {
public:
    virtual ~SelectionViews() = default;

    // The log grid and the Gantt series show this data set from now on.
    virtual void bindLogViews(LogViewSource source) = 0;
    // The totals grid's item columns get their default titles again.
    virtual void resetTotalsTitles() = 0;
    // The totals of a tree node, one level below it (or below the prefix's project). The display
    // set is on "Custom", restricted to the node. Sets the period.
    virtual void SetTasksTotal(int level, const std::optional<std::string>& prefix) = 0;
    // The totals of a calendar day per project and task. Sets the period.
    virtual void SetTotals(Ymd day) = 0;
    // The totals' time in seconds and their money; nothing when there are no totals.
    virtual std::optional<double> totalSeconds() const = 0;
    virtual std::optional<double> totalRate() const = 0;
    virtual void firstTotalsRow() = 0;
    virtual void refreshLogGrid() = 0;
    // Refreshes the Gantt chart and scales it to the period, when its panel is shown.
    virtual void refreshGantt() = 0;
};

} // namespace kn
