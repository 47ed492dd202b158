// Pictures of the "Create Report" page and PDFs of the report, for looking at: each of the
// page's eight settings pages (and the level tabs), the frame dialog, then the report of every
// record with the design as it comes, and again with fonts, colours and a frame changed on the page.
// Usage: report_shots <program folder with Log/> <output folder>
#include "reporter/report/display_log_source.h"
#include "reporter/report/qt/format_sample_panel.h"
#include "reporter/report/qt/frame_properties.h"
#include "reporter/report/qt/report_page.h"
#include "reporter/report/sample_targets.h"
#include "reporter/views/tree/qt/data_tree_area.h"
#include "started_window.h"
#include "toolkit/report/qt/qt_text_measurer.h"
#include "toolkit/report/qt/report_output.h"
#include "toolkit/table/scoped_selection.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>
#include <cstdio>

namespace kn {
namespace {

// Events are processed for 200 ms first, so pending layout and painting are done before grab
// renders the widget into a pixmap. A failed save is only reported on stderr, the run goes on, and
// main still returns 0.
void shoot(QWidget& widget, const QString& folder, const QString& name) {
    settle(200);
    const QString file = folder + u'/' + name + QStringLiteral(".png");
    if (!widget.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    }
}

// What "Generate" previews, written to a PDF instead.
void writeReport(TForm1& form, const QString& file) {
    form.reportPage().ApplyReportPage();
    table::Table& table = form.displayLog->table();
    // keep is held to the end of the function, so its destructor runs only after the PDF is
    // written and the data set is cleared.
    const table::ScopedSelection keep(table);
    table.selectIndex(DisplayLog::kCustom);
    form.dataTree().CustomTreeSetRange();
    DisplayLogSource source(*form.displayLog);
    // source is a local, so the report is set back to nullptr at the end of this function and is
    // not left pointing at it once it is gone.
    form.report().setDataSet(&source);
    report::QtTextMeasurer measurer;
    // The run information is stamped with the current time and the view's locale formats; the
    // measurer, like source, lives only for this call.
    report::Paginator paginator(form.report().design(), source, measurer,
                                report::runInfoAt(SystemClock().now(), form.viewState().localeFormats));
    // writePdf asks the lambda for each page in turn, and the lambda hands the page to the
    // paginator and returns its result; a non-empty error string is printed but does not stop the
    // run.
    const QString error = report::writePdf(file, QStringLiteral("Kestrin Report"),
                                           [&](report::PageLayout& page) { return paginator.nextPage(page); });
    form.report().setDataSet(nullptr);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
    }
}

// Fonts, colours and a frame as a user might set them on the page.
void restyle(ReportPage& page) {
    // The font is copied from the sample and set back after three fields change, so its other
    // fields keep their values.
    report::Font title = page.sample("PanelTitle")->sample().font;
    title.family = "DejaVu Serif";
    title.pointSize = 20;
    title.color = 0x1F3864;
    page.sample("PanelTitle")->setSampleFont(title);
    page.sample("PanelTitle")->setSampleColor(0xDCE6F1);
    page.sample("PanelColummns")->setSampleColor(0xEEEEEE);
    for (const char* name : {"PanelDetailsTitle", "PanelDetailsTime", "PanelDetailsRate"}) {
        page.sample(name)->setSampleColor(0xFAFAFA);
    }
    page.findChild<QCheckBox*>(QStringLiteral("CheckShowSummary"))->setChecked(true);
    for (const char* name : {"PanelSummary", "PanelSummaryTime", "PanelSummaryRate"}) {
        page.sample(name)->setSampleColor(0xFFF2CC);
    }
    // year and month are references into levelSettings, so the first two entries are changed in
    // place.
    TLevelSettings& year = page.levelSettings()[0];
    year.TitleColor = 0x1F3864;
    year.TitleFont->color = 0xFFFFFF;
    year.SubtotalColor = 0xD9E1F2;
    TLevelSettings& month = page.levelSettings()[1];
    month.TitleColor = 0xD9E1F2;
    month.TitleShift = 10;
    month.SubtotalShift = 10;
    // GroupLevel1 gets a solid frame on every side through Frame::all; Summary is built field by
    // field with only the second of its four flags set.
    page.report().band("GroupLevel1").frame = report::Frame::all(report::FrameStyle::Solid, 0x1F3864);
    page.report().band("Summary").frame = {false, true, false, false, report::FrameStyle::Solid, 0, 2};
}

} // namespace
} // namespace kn

int main(int argc, char* argv[]) {
    using namespace kn;
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: report_shots <program folder> <output folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    StartedMainWindow window(argv[1]);
    TForm1& form = window.form();

    ReportPage& page = form.reportPage();
    form.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentWidget(&page);
    auto* pages = page.findChild<QTabWidget*>(QStringLiteral("ReportPageControl"));
    // Each settings tab is selected in turn and the whole form is taken, named from report_page_1
    // upward.
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        shoot(form, out, QStringLiteral("report_page_%1").arg(i + 1));
    }
    page.findChild<QTabBar*>(QStringLiteral("ReportDataTabs"))->setCurrentIndex(9);
    shoot(page, out, QStringLiteral("report_page_levels_task"));

    TFrameProperties& frameDialog = page.reportPopup().frameDialog();
    CopyFrame(page.report().band("GroupLevel1").frame, frameDialog.frame());
    frameDialog.show();
    shoot(frameDialog, out, QStringLiteral("frame_properties"));
    frameDialog.hide();

    // The default report is written before restyle is called, so the first PDF has the design as
    // it was loaded.
    writeReport(form, out + QStringLiteral("/report_default.pdf"));
    restyle(page);
    page.findChild<QTabBar*>(QStringLiteral("ReportDataTabs"))->setCurrentIndex(0);
    writeReport(form, out + QStringLiteral("/report_styled.pdf"));
    pages->setCurrentIndex(0);
    shoot(page, out, QStringLiteral("report_page_styled_basic"));
    return 0;
}
