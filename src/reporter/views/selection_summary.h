#pragma once

#include "reporter/logstore/record_store.h"
#include "reporter/views/display_log.h"
#include "reporter/views/selection_views.h"
#include "reporter/views/status_texts.h"

namespace kn {

// The selection's period and total time, taken straight from the records in view. It serves
// the header and the status line while the window has no totals set, grid or Gantt chart;
// those views replace it with their own SelectionViews.
class SelectionSummary final : public SelectionViews {
public:
    SelectionSummary(const LogRecords& store, const DisplayLog& display, Period& period);

    void bindLogViews(LogViewSource) override {}
    void resetTotalsTitles() override {}
    void SetTasksTotal(int level, const std::optional<std::string>& prefix) override;
    void SetTotals() override;
    std::optional<double> totalSeconds() const override { return seconds_; }
    void firstTotalsRow() override {}
    void refreshLogGrid() override {}
    void refreshGantt() override {}
    void fitHeader() override {}

private:
    const LogRecords& store_;
    const DisplayLog& display_;
    Period& period_;
    std::optional<double> seconds_;
};

} // namespace kn
