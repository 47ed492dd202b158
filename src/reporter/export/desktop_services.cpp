/*
 * Builds the export page's services from desktop facilities: a shared file dialog, message boxes,
 * the shell and the temporary folder.
 */
#include "reporter/export/desktop_services.h"

#include "platform/default_program.h"
#include "shared/shell_open_file.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

namespace kn {

QString askOpenFile(QFileDialog& dialog, const OpenFileRequest& request) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(request.filters);
    // The first filter is preselected; value(0) gives an empty string when there are none.
    dialog.selectNameFilter(request.filters.value(0));
    dialog.setDefaultSuffix(request.defaultSuffix);
    // With no folder given, the shared dialog keeps whichever folder it last showed.
    if (!request.folder.isEmpty()) {
        dialog.setDirectory(request.folder);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

ExportPageServices desktopExportPageServices(QWidget& window, QFileDialog& sharedDialog, const LocaleFormats& locale,
                                             const QString& programDir) {
    ExportPageServices services;
    services.locale = locale;
    services.programDir = programDir;
    // The temporary folder becomes a path in the local file name encoding.
    services.workbookFolder = QFile::encodeName(QDir::tempPath()).toStdString();
    services.shellOpen = [](const QString& file) { ShellOpenFile(file, {}, {}, 1); };
    services.spreadsheetRegistered = spreadsheetProgramRegistered;
    // The dialog and window are captured by reference, not copied.
    services.askOpenFile = [&sharedDialog](const OpenFileRequest& request) {
        return askOpenFile(sharedDialog, request);
    };
    services.showWarning = [&window](const QString& text) {
        QMessageBox::warning(&window, window.windowTitle(), text);
    };
    return services;
}

} // namespace kn
