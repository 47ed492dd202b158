/*
 * Runs the Data Export tab's actions. RunExportClick picks the table and grid columns from the
 * Scope choices and holds an ExportRunScope and a progress dialog for the whole write. It then
 * hands off to writeTextFile or ExporttoMSExcel, which read the Destination fields and call the
 * text or workbook writers. The click handlers enable or grey controls so that only the chosen
 * destination's fields can be edited, and the resize handlers keep the Export button centred.
 */
#include "reporter/export/export_page.h"

#include "platform/qt/ansi_text.h"
#include "reporter/export/export_progress_dialog.h"
#include "reporter/export/export_run_scope.h"
#include "reporter/export/table_export_rows.h"
#include "reporter/export/text_export.h"
#include "reporter/export/workbook_export.h"
#include "reporter/export/workbook_file.h"
#include "reporter/logstore/record_store.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cmath>
#include <optional>

namespace kn {

namespace {

// A group's caption in the window-text colour, or grey like disabled text.
void enableGroup(QGroupBox* group, bool enabled) {
    // Sets the caption colour in all three palette groups to the system colour for the requested
    // state, so it looks the same whether the window is active or not.
    group->setEnabled(enabled);
    QPalette palette = group->palette();
    const QPalette& system = QApplication::palette();
    const QColor caption = system.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    for (const auto colorGroup : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(colorGroup, QPalette::WindowText, caption);
    }
    group->setPalette(palette);
}

std::filesystem::path localPath(const QString& text) {
    // The text is converted to the local file name encoding before it becomes a path.
    return QFile::encodeName(text).toStdString();
}

QString messageText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

} // namespace

void ExportPage::RunExportClick() {
    try {
        const bool allRecords = ExportAllRecords->isChecked();
        const bool totals = !allRecords && ExportScopeTotals->isChecked();
        // All records always read the record store; otherwise the Totals radio picks the totals
        // table over the log grid's data.
        table::Table& data = allRecords ? sources_.recordStore() : totals ? sources_.totals() : sources_.logGridData();
        // Columns come from the totals grid only for totals; all records use the log grid's
        // columns.
        const std::vector<ExportColumn> columns = totals ? sources_.totalsGridColumns() : sources_.logGridColumns();

        // The scope lives until the write ends; an order is passed only when all records are
        // exported.
        const ExportRunScope scope(data, allRecords ? std::optional(LogRecords::kByTimeStart) : std::nullopt);
        ExportProgressDialog progress(this, services_.progressDelayMs);
        if (ExportTextRadio->isChecked()) {
            writeTextFile(data, columns, progress.progress());
        } else {
            ExporttoMSExcel(data, columns, progress.progress());
        }
    } catch (const ExportCancelled&) {
        // the user's own choice; nothing was written
    } catch (const std::exception& error) {
        services_.showWarning(messageText(error));
    }
}

void ExportPage::writeTextFile(const table::Table& data, const std::vector<ExportColumn>& columns,
                               const ExportProgress& progress) {
    TextExportOptions options;
    // The custom field holds at most one character, passed through toAnsi; otherwise a tab
    // separates the fields.
    options.delimiter = Custom->isChecked() ? toAnsi(FieldsDelimiter->text(), "the text file") : std::string("\t");
    options.titles = InsertTitles->isChecked();
    options.values = {TF24->isChecked() ? ClockFormat::H24 : ClockFormat::H12, services_.locale};
    const QString path = ExportTextFilePath->text();
    writeTextExportFile(localPath(path), columns, TableExportRows(data, columns), options, progress);
    if (ExportTextOpen->isChecked()) {
        // The file is opened by the path as typed in the field, not the converted one.
        services_.shellOpen(path);
    }
}

void ExportPage::ExporttoMSExcel(const table::Table& data, const std::vector<ExportColumn>& columns,
                                 const ExportProgress& progress) {
    // These checks warn and return without throwing, so RunExportClick shows nothing more.
    if (!services_.spreadsheetRegistered()) {
        services_.showWarning(QStringLiteral("Kestrin have not found the MS Excel on you computer"));
        return;
    }
    const StartCell start = parseStartCell(ExcelRow->text().toStdString(), ExcelCol->text().toStdString());
    WorkbookExportOptions options{
        {start, InsertTitles->isChecked(), {TF24->isChecked() ? ClockFormat::H24 : ClockFormat::H12, services_.locale}},
        std::nullopt};
    if (RadioExcelTemplate->isChecked()) {
        const std::filesystem::path templatePath = localPath(ExcelTemplateFilePath->text());
        std::error_code ignored;
        // Only an existing regular file is accepted; an error during the check counts as no file.
        if (!std::filesystem::is_regular_file(templatePath, ignored)) {
            services_.showWarning(
                QStringLiteral("Kestrin can not found template file.\n\rPlease, define the template file path"));
            return;
        }
        options.templateFile = templatePath;
    }
    // Each export writes a fresh workbook in the workbook folder, which is the temporary folder on
    // the desktop.
    const std::filesystem::path workbook = makeFreshWorkbookPath(services_.workbookFolder);
    try {
        writeWorkbookExport(workbook, columns, TableExportRows(data, columns), options, progress);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(workbook, ignored);
        throw;
    }
    services_.shellOpen(QFile::decodeName(workbook.c_str()));
}

void ExportPage::ExportAllRecordsClick() {
    // Exporting all records ignores the data-source choice, so its radios and group are greyed.
    ExportScopeTotals->setEnabled(false);
    ExportScopeLogrecords->setEnabled(false);
    enableGroup(DataSourceBox, false);
}

void ExportPage::ExportSelectedRecordsClick() {
    ExportScopeTotals->setEnabled(true);
    ExportScopeLogrecords->setEnabled(true);
    enableGroup(DataSourceBox, true);
}

void ExportPage::ExportTextRadioClick() {
    for (QWidget* control : std::initializer_list<QWidget*>{Tabulation, Custom, FieldsDelimiter, Label11,
                                                            ExportTextFilePath, Button6, ExportTextOpen}) {
        control->setEnabled(true);
    }
    enableGroup(FieldsDelimiterMode, true);
    // This runs from the constructor or after a click on Text file; the two radios are exclusive,
    // so the Excel controls end up greyed.
    const bool excel = ExportMSExcelRadio->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{ExcelCol, excelColLabel_, ExcelRow, excelRowLabel_, RadioExcelNew,
                                         RadioExcelTemplate, Label23, ExcelTemplateFilePath}) {
        control->setEnabled(excel);
    }
    enableGroup(GroupBox2, excel);
}

void ExportPage::ExportMSExcelRadioClick() {
    for (QWidget* control : std::initializer_list<QWidget*>{Tabulation, Custom, FieldsDelimiter, Label11,
                                                            ExportTextFilePath, Button6, ExportTextOpen}) {
        control->setEnabled(false);
    }
    enableGroup(FieldsDelimiterMode, false);
    const bool excel = ExportMSExcelRadio->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{ExcelCol, excelColLabel_, ExcelRow, excelRowLabel_,
                                                            RadioExcelNew, RadioExcelTemplate}) {
        control->setEnabled(excel);
    }
    // The template path row follows the New or Template choice through their own handlers.
    if (RadioExcelNew->isChecked()) {
        RadioExcelNewClick();
    } else {
        RadioExcelTemplateClick();
    }
    enableGroup(GroupBox2, excel);
}

void ExportPage::RadioExcelNewClick() {
    for (QWidget* control : std::initializer_list<QWidget*>{Label23, ExcelTemplateFilePath, Button1}) {
        control->setEnabled(false);
    }
}

void ExportPage::RadioExcelTemplateClick() {
    for (QWidget* control : std::initializer_list<QWidget*>{Label23, ExcelTemplateFilePath, Button1}) {
        control->setEnabled(true);
    }
}

void ExportPage::Button6Click() {
    const QString chosen =
        services_.askOpenFile({{QStringLiteral("Text files (*.txt)"), QStringLiteral("All files (*)")},
                               QStringLiteral("txt"),
                               services_.programDir,
                               false});
    if (!chosen.isEmpty()) {
        ExportTextFilePath->setText(chosen);
    }
}

void ExportPage::Button1Click() {
    const QString chosen =
        services_.askOpenFile({{QStringLiteral("Excel workbooks (*.xlsx)")}, QStringLiteral("xlsx"), QString(), true});
    if (!chosen.isEmpty()) {
        ExcelTemplateFilePath->setText(chosen);
    }
}

void ExportPage::TabSheet5Resize() {
    // Halves round to even, so the button never jitters between two pixels.
    const double left = std::nearbyint((width() - RunExport->width()) / 2.0);
    // For a page 400 wide and a button 75 wide, 325/2 = 162.5 rounds to 162.
    RunExport->move(static_cast<int>(left), RunExport->y());
}

void ExportPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The base handler runs first, then the button is recentred for the new width.
    TabSheet5Resize();
}

} // namespace kn
