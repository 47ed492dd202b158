/*
 * Forwards each SelectionViews call to either the totals area or the log grid area.
 */
#include "reporter/views/panels/qt/selection_areas.h"

#include "reporter/views/log/qt/log_grid_area.h"
#include "reporter/views/totals/qt/totals_area.h"

namespace kn {

SelectionAreas::SelectionAreas(TotalsArea& totals, LogGridArea& logGrid, const Period& period)
    : totals_(totals), logGrid_(logGrid), period_(period) {}

void SelectionAreas::bindLogViews(LogViewSource source) {
    logGrid_.bindLogViews(source);
}

void SelectionAreas::resetTotalsTitles() {
    totals_.resetTotalsTitles();
}

void SelectionAreas::SetTasksTotal(int level, const std::optional<std::string>& prefix) {
    totals_.SetTasksTotal(level, prefix);
}

void SelectionAreas::SetTotals(Ymd day) {
    totals_.SetTotals(day);
}

std::optional<double> SelectionAreas::totalSeconds() const {
    return totals_.totalSeconds();
}

std::optional<double> SelectionAreas::totalRate() const {
    return totals_.totalRate();
}

void SelectionAreas::firstTotalsRow() {
    totals_.firstTotalsRow();
}

void SelectionAreas::refreshLogGrid() {
    logGrid_.refreshLogGrid();
}

void SelectionAreas::refreshGantt() {
    // The period is held by reference and read at call time, so the chart scales to the period
    // current at that moment, not the one at construction.
    logGrid_.refreshGantt(period_.start, period_.end);
}

} // namespace kn
