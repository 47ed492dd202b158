/*
 * Gives the Data Export page what it reads from the main window by forwarding each request to
 * objects held by reference: the view state's record store, the totals area's task totals and the
 * log grid's shown table. The column lists are built anew from the grid models on each call, so
 * they follow the current column order, titles and visibility.
 */
#include "reporter/app/window_export_sources.h"

#include "platform/qt/ansi_text.h"
#include "reporter/views/log/qt/log_grid_area.h"
#include "reporter/views/state/qt/view_state.h"
#include "reporter/views/totals/qt/totals_area.h"
#include "reporter/views/totals/qt/totals_grid_model.h"

namespace kn {

namespace {

// A grid's columns in their order, hidden ones included and marked so.
std::vector<ExportColumn> exportColumns(const table::TableModel& model) {
    // Columns come in the model's order. Hidden columns are kept and carry their visible flag as
    // false.
    std::vector<ExportColumn> columns;
    for (const table::GridColumn& column : model.columns()) {
        // The field name is looked up through the column's field id in the model's own table. The
        // title is converted with toAnsiReplacing.
        columns.push_back({model.table().field(column.field).name, toAnsiReplacing(column.title), column.visible});
    }
    return columns;
}

} // namespace

WindowExportSources::WindowExportSources(ViewState& state, TotalsArea& totals, LogGridArea& logGrid)
    : state_(state), totals_(totals), logGrid_(logGrid) {}

table::Table& WindowExportSources::recordStore() {
    return state_.store.table();
}

table::Table& WindowExportSources::totals() {
    return totals_.tasksTotal().table();
}

table::Table& WindowExportSources::logGridData() {
    return logGrid_.shownTable();
}

std::vector<ExportColumn> WindowExportSources::logGridColumns() {
    return exportColumns(logGrid_.gridModel());
}

std::vector<ExportColumn> WindowExportSources::totalsGridColumns() {
    return exportColumns(*totals_.totalsModel());
}

} // namespace kn
