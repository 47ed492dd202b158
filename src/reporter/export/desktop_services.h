#pragma once

#include "reporter/export/export_services.h"

class QFileDialog;
class QWidget;

namespace kn {

// Runs the shared open-file dialog for the request; the chosen path, or empty when cancelled.
QString askOpenFile(QFileDialog& dialog, const OpenFileRequest& request);

// The page's services on the desktop: ShellOpenFile, the default program check, the shared dialog, message boxes
// owned by the window, the user's temporary folder. The dialog and window outlive the page.
ExportPageServices desktopExportPageServices(QWidget& window, QFileDialog& sharedDialog, const LocaleFormats& locale,
                                             const QString& programDir);

} // namespace kn
