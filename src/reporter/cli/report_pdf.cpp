/*
 * Pages the design over the display set and writes the pages as a PDF, returning Qt's error text
 * as a standard string.
 */
#include "reporter/cli/report_pdf.h"

#include "reporter/report/display_log_source.h"
#include "toolkit/report/qt/qt_text_measurer.h"
#include "toolkit/report/qt/report_output.h"
#include "toolkit/table/scoped_selection.h"

#include <QFile>

namespace kn::cli {

std::string writeReportPdf(QuickRep1& report, DisplayLog& display, const report::RunInfo& run,
                           const std::filesystem::path& file) {
    table::Table& records = display.table();
    // The guard puts back the table's current index on return; Custom is selected so that rows
    // come in grouping order, as the bands expect.
    const table::ScopedSelection keep(records);
    records.selectIndex(DisplayLog::kCustom);
    DisplayLogSource source(display);
    // The attachment lasts until the PDF is written, which is how long the paginator reads through
    // the source.
    const AttachedDataSet attached(report, source);
    report::QtTextMeasurer measurer;
    report::Paginator paginator(report.design(), source, measurer, run);
    // writePdf asks the paginator for each next page through the callback; the path is turned into
    // a QString by QFile::decodeName.
    const QString error = report::writePdf(QFile::decodeName(file.string().c_str()), QStringLiteral("Kestrin Report"),
                                           [&](report::PageLayout& page) { return paginator.nextPage(page); });
    return error.toStdString();
}

} // namespace kn::cli
