#pragma once

#include "reporter/export/export_services.h"

namespace kn {

class LogGridArea;
class TotalsArea;
struct ViewState;

// What the "Data Export" page reads from the main window: the record store, the totals set and
// the log grid's data set, with the two grids' columns as they are shown now.
class WindowExportSources final : public ExportSources {
public:
    // Everything belongs to the main window and outlives this object.
    WindowExportSources(ViewState& state, TotalsArea& totals, LogGridArea& logGrid);

    table::Table& recordStore() override;
    table::Table& totals() override;
    table::Table& logGridData() override;
    std::vector<ExportColumn> logGridColumns() override;
    std::vector<ExportColumn> totalsGridColumns() override;

private:
    ViewState& state_;
    TotalsArea& totals_;
    LogGridArea& logGrid_;
};

} // namespace kn
