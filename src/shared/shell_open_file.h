#pragma once

#include <QString>

namespace kn {

// Opens a file or a web address with the desktop's default application. The result is only
// a hint: the desktop may report success even when nothing can open the file.
bool ShellOpenFile(const QString& file, const QString& parameters, const QString& folder, int showMode);

} // namespace kn
