/*
 * Feeds the export writers one of two tables, each with a column list that mirrors a grid: the
 * display set's records, or a totals table computed here from the tree's root. write then picks a
 * workbook file, a delimited text file or the stream, according to the choices.
 */
#include "reporter/cli/report_export.h"

#include "reporter/export/export_run_scope.h"
#include "reporter/export/start_cell.h"
#include "reporter/export/table_export_rows.h"
#include "reporter/export/text_export.h"
#include "reporter/export/workbook_export.h"
#include "reporter/views/log/log_grid_fields.h"
#include "reporter/views/totals/totals_fill.h"

namespace kn::cli {

namespace {

std::vector<ExportColumn> logGridColumns(const table::Table& records) {
    std::vector<ExportColumn> columns;
    // Columns follow the order of kLogGridFields and take their labels from the table's fields;
    // all of them are visible.
    for (const LogGridField& spec : kLogGridFields) {
        columns.push_back({spec.field, records.field(records.fieldId(spec.field)).displayLabel(), true});
    }
    return columns;
}

std::vector<ExportColumn> totalsGridColumns(const TotalsColumns& layout) {
    std::vector<ExportColumn> columns;
    // Visibility is copied from the layout that SetTasksTotal filled, so columns hidden in the
    // totals grid stay hidden here.
    for (const TotalsColumn& column : layout.columns()) {
        columns.push_back({column.field, column.title, column.visible});
    }
    return columns;
}

void write(const table::Table& data, const std::vector<ExportColumn>& columns, const ExportChoices& choices,
           const std::optional<std::filesystem::path>& output, const LocaleFormats& formats,
           std::ostream& standardOutput) {
    const ValueTextRules values{choices.clock12 ? ClockFormat::H12 : ClockFormat::H24, formats};
    const TableExportRows rows(data, columns);
    if (choices.format == ExportFormat::Xlsx) {
        // The start cell texts are parsed only for a workbook; text exports ignore them. A
        // workbook also needs an output path, which is dereferenced.
        const StartCell start = parseStartCell(choices.startRow, choices.startColumn);
        writeWorkbookExport(*output, columns, rows, {{start, choices.titles, values}, choices.workbookTemplate});
        return;
    }
    const TextExportOptions options{choices.delimiter, choices.titles, values};
    if (output) {
        writeTextExportFile(*output, columns, rows, options);
    } else {
        writeTextExport(standardOutput, columns, rows, options);
    }
}

} // namespace

void writeExport(const ExportChoices& choices, const std::optional<std::filesystem::path>& output, DisplayLog& display,
                 const DataTree& tree, const LocaleFormats& formats, std::ostream& standardOutput) {
    if (choices.logRecords) {
        // The scope is held for the whole write, with the start-time index passed for the records.
        const ExportRunScope scope(display.table(), DisplayLog::kByTimeStart);
        write(display.table(), logGridColumns(display.table()), choices, output, formats, standardOutput);
        return;
    }
    TasksTotal totals;
    TotalsColumns layout;
    Period period;
    const TasksTotalRequest request = tasksTotalRequestFor(tree, DataTree::kRoot);
    // Period is filled by SetTasksTotal but not read here; the totals table and its column layout
    // are what gets exported.
    SetTasksTotal({totals, layout, period}, display, request.level, request.prefix);
    const ExportRunScope scope(totals.table());
    write(totals.table(), totalsGridColumns(layout), choices, output, formats, standardOutput);
}

} // namespace kn::cli
