/*
 * Builds the right-hand tab pages from the view areas, which all share the window's ViewState. The
 * totals and log areas come first, because SelectionAreas and the export sources take both by
 * reference. The SelectionAreas object and a report-band relay are then placed in ViewState. The
 * report page reaches the tree only through ReportPageServices callbacks.
 */
#include "platform/qt/named_widget.h"
#include "reporter/app/form1.h"
#include "reporter/app/window_export_sources.h"
#include "reporter/export/desktop_services.h"
#include "reporter/export/export_page.h"
#include "reporter/report/qt/report_page.h"
#include "reporter/report/quick_rep.h"
#include "reporter/views/log/qt/log_grid_area.h"
#include "reporter/views/panels/qt/selection_areas.h"
#include "reporter/views/totals/qt/totals_area.h"
#include "reporter/views/totals/qt/totals_popup.h"
#include "reporter/views/tree/qt/data_tree_area.h"
#include "toolkit/report/qt/report_preview.h"

#include <QFileDialog>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kn {

namespace {

QWidget* page(QTabWidget* pages, const char* name, const QString& title) {
    auto* sheet = named(new QWidget(pages), name);
    pages->addTab(sheet, title);
    return sheet;
}

// Puts a single area on the page with 2-pixel margins.
void fill(QWidget* sheet, QWidget* area) {
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(area);
}

} // namespace

// The pages on the right: the totals and the log with its Gantt chart, both behind the
// SelectionViews the calendar and the tree drive, the report page previewing the tree's selected
// node, and the export page reading the grids.
QWidget* TForm1::createRightPages(QWidget* parent) {
    ViewState& state = *viewState_;
    auto* PageControl1 = named(new QTabWidget(parent), "PageControl1");

    QWidget* TabSheet1 = page(PageControl1, "TabSheet1", QStringLiteral("View Totals"));
    totals_ = new TotalsArea(state.store, state.display, state.period);
    fill(TabSheet1, totals_);
    totalsPopup_ = new TotalsPopup(*totals_, state.localeFormats);

    QWidget* TabSheet2 = page(PageControl1, "TabSheet2", QStringLiteral("View Log"));
    logGrid_ = new LogGridArea(state.store, state.display, state.localeFormats);
    fill(TabSheet2, logGrid_);

    selectionViews_ = std::make_unique<SelectionAreas>(*totals_, *logGrid_, state.period);
    // ViewState holds a plain pointer while selectionViews_ owns the object, so the pointer is
    // valid only as long as this window lives.
    state.selectionViews = selectionViews_.get();

    QWidget* TabSheet4 = page(PageControl1, "TabSheet4", QStringLiteral("Maket"));
    // "Maket" is added, then hidden; its index is looked up after the add.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet4), false);
    quickRep1_ = std::make_unique<QuickRep1>();
    // These lambdas capture this and call dataTree_ only when they run. dataTree_ is created in
    // createAreas before createRightPages is called. The report template file is report.knr in the
    // program directory.
    ReportPageServices reportServices{
        [this] { dataTree_->CustomTreeSetRange(); }, [this] { return dataTree_->GetDataScopeStr(); },
        [this](report::ReportDesign& design, report::ReportDataSource& source, report::RunInfo run) {
            report::ReportPreview::showModal(design, source, std::move(run), this);
        },
        standardFormatDialogs(), programDirectory_ / "report.knr"};
    reportPage_ = new ReportPage(state, *quickRep1_, std::move(reportServices));
    PageControl1->addTab(reportPage_, QStringLiteral("Create Report"));
    state.relayReportBands = [this] { reportPage_->SetReportBands(); };
    const QString programFolder = QString::fromStdString(programDirectory_.string());
    // One open dialog, starting in the program folder, is shared with the export page services.
    openFileDialog_ = named(new QFileDialog(this, QString(), programFolder), "OpenDialog1");
    createTemplateSaveDialog();
    exportSources_ = std::make_unique<WindowExportSources>(state, *totals_, *logGrid_);
    exportPage_ = new ExportPage(
        *exportSources_, desktopExportPageServices(*this, *openFileDialog_, state.localeFormats, programFolder));
    PageControl1->addTab(exportPage_, QStringLiteral("Data Export"));
    // Selected last, so the window opens on View Totals whichever tab the addTab calls left
    // current.
    PageControl1->setCurrentWidget(TabSheet1);
    return PageControl1;
}

} // namespace kn
