// The sample time report, for looking at the preview and the PDF output by eye and for timing
// whole runs:  report_sample preview [rows]  |  report_sample pdf FILE [rows]
#include "platform/clock.h"
#include "platform/qt/qt_values.h"
#include "sample_report.h"
#include "toolkit/report/qt/qt_text_measurer.h"
#include "toolkit/report/qt/report_output.h"
#include "toolkit/report/qt/report_preview.h"

#include <QApplication>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    using namespace kn::report;
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    // Index 0 is the program, so the mode is argument 1; a missing argument gives an empty string.
    const QString mode = arguments.value(1);
    const bool pdf = mode == QStringLiteral("pdf");
    // Anything other than "preview" or "pdf", or "pdf" without a FILE, is a usage error with code
    // 2.
    if ((!pdf && mode != QStringLiteral("preview")) || (pdf && arguments.size() < 3)) {
        std::fprintf(stderr, "usage: report_sample preview [rows] | report_sample pdf FILE [rows]\n");
        return 2;
    }
    // Rows come after FILE in pdf mode and default to 200; a non-number gives 0.
    const std::size_t rows = arguments.value(pdf ? 3 : 2, QStringLiteral("200")).toULong();
    ReportDesign design = kn::testing::sampleDesign();
    MemoryDataSource source = kn::testing::sampleSource(rows);
    // Header date and time come from the current time in the system's locale formats.
    const RunInfo run = runInfoAt(kn::SystemClock().now(), kn::systemLocaleFormats());
    if (!pdf) {
        // Blocks until the preview is closed, then exits with 0.
        ReportPreview::showModal(design, source, run, nullptr);
        return 0;
    }
    QtTextMeasurer measurer;
    Paginator paginator(design, source, measurer, run);
    const QString error = writePdf(arguments.at(2), QStringLiteral("Sample report"),
                                   [&](PageLayout& page) { return paginator.nextPage(page); });
    if (!error.isEmpty()) {
        // On failure the error text goes to stderr and the exit code is 1.
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
