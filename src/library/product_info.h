#pragma once

#include <QString>

namespace kn {

QString productWebAddress();
// "Version: " and the running executable's major.minor.release (nothing after it without a stamp).
QString versionCaption();

} // namespace kn
