/*
 * Loads and saves report templates (.knr files) and keeps the template save dialog and the
 * settings pointing at the template last used. fromPath and toPath convert between std::filesystem
 * paths and QString through QFile's local file-name encoding, so both sides name the same file.
 * createTemplateSaveDialog must run before the other methods, because each of them uses
 * templateSaveDialog_. Opening and saving both end in rememberTemplate, so the next save and the
 * next program start begin at that file.
 */
#include "platform/qt/guarded_action.h"
#include "platform/qt/named_widget.h"
#include "reporter/app/form1.h"
#include "reporter/export/desktop_services.h"
#include "reporter/report/qt/report_page.h"
#include "reporter/report/report_template.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace kn {

namespace {

QString fromPath(const std::filesystem::path& path) {
    return QFile::decodeName(path.string().c_str());
}

std::filesystem::path toPath(const QString& file) {
    return QFile::encodeName(file).toStdString();
}

QString templateFilter() {
    return QStringLiteral("Report templates (*.knr)");
}

} // namespace

void TForm1::createTemplateSaveDialog() {
    // The dialog starts in the program directory's Templates folder until a template is remembered
    // or loaded.
    templateSaveDialog_ =
        named(new QFileDialog(this, QString(), fromPath(programDirectory_ / "Templates")), "SaveTemplateDialog");
    templateSaveDialog_->setAcceptMode(QFileDialog::AcceptSave);
    templateSaveDialog_->setFileMode(QFileDialog::AnyFile);
    templateSaveDialog_->setNameFilter(templateFilter());
    // Qt appends this suffix to a name typed without one, so "weekly" is saved as "weekly.knr".
    templateSaveDialog_->setDefaultSuffix(QStringLiteral("knr"));
}

// The save dialog starts where the template is, with its name, and the key names it for the next
// start.
void TForm1::rememberTemplate(const QString& file) {
    templateSaveDialog_->setDirectory(QFileInfo(file).absolutePath());
    templateSaveDialog_->selectFile(QFileInfo(file).fileName());
    rememberTemplateFile(settings(), toPath(file));
}

void TForm1::loadStartupTemplate() {
    const QString file = fromPath(startupTemplateFile(settings(), programDirectory_));
    // The dialog is pointed at the stored file even when it no longer exists, so a save still
    // offers that place and name.
    templateSaveDialog_->setDirectory(QFileInfo(file).absolutePath());
    templateSaveDialog_->selectFile(QFileInfo(file).fileName());
    if (!file.isEmpty() && QFileInfo::exists(file)) {
        // Reading happens only for an existing file, and it goes through runGuarded with this
        // window.
        runGuarded(this, [&] { ReadReportTemplate(report(), toPath(file)); });
    }
}

void TForm1::Openreporttemplate1Click() {
    const QString file =
        askOpenFile(*openFileDialog_,
                    {{templateFilter()}, QStringLiteral("knr"), templateSaveDialog_->directory().absolutePath(), true});
    // A cancelled dialog gives an empty name, and a name of a missing file is dropped too; neither
    // changes the report.
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        return;
    }
    reportPage_->loadTemplate(toPath(file));
    rememberTemplate(file);
}

void TForm1::Savereporttemplate1Click() {
    // The page's edits are applied before the dialog opens, even if the save is then cancelled, so
    // the written template holds what the page shows.
    reportPage_->ApplyReportPage();
    // The isEmpty test keeps constFirst from running on an empty list.
    if (templateSaveDialog_->exec() != QDialog::Accepted || templateSaveDialog_->selectedFiles().isEmpty()) {
        return;
    }
    const QString file = templateSaveDialog_->selectedFiles().constFirst();
    WriteReportTemplate(report(), toPath(file));
    rememberTemplate(file);
}

} // namespace kn
