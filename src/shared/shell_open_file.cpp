#include "shared/shell_open_file.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace kn {

bool ShellOpenFile(const QString& file, const QString& parameters, const QString& folder, int showMode) {
    Q_UNUSED(parameters); // the desktop's default action takes no arguments
    Q_UNUSED(showMode);   // window placement is the opened application's own
    const QUrl asUrl(file, QUrl::StrictMode);
    if (asUrl.isValid() && !asUrl.scheme().isEmpty() && asUrl.scheme().size() > 1) {
        return QDesktopServices::openUrl(asUrl);
    }
    const QString path = QDir::isRelativePath(file) && !folder.isEmpty() ? QDir(folder).filePath(file) : file;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace kn
