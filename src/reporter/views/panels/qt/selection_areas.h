#pragma once

#include "reporter/views/state/selection_views.h"
#include "reporter/views/status/status_texts.h"

namespace kn {

class LogGridArea;
class TotalsArea;

// The totals area and the log grid area as the calendar and the data tree reach them.
class SelectionAreas final : public SelectionViews {
public:
    // The areas and the period belong to the main window and outlive this object.
    SelectionAreas(TotalsArea& totals, LogGridArea& logGrid, const Period& period);

    void bindLogViews(LogViewSource source) override;
    void resetTotalsTitles() override;
    void SetTasksTotal(int level, const std::optional<std::string>& prefix) override;
    void SetTotals(Ymd day) override;
    std::optional<double> totalSeconds() const override;
    std::optional<double> totalRate() const override;
    void firstTotalsRow() override;
    void refreshLogGrid() override;
    void refreshGantt() override;

private:
    TotalsArea& totals_;
    LogGridArea& logGrid_;
    const Period& period_;
};

} // namespace kn
