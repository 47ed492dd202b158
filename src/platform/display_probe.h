#pragma once

#include <optional>
#include <string>

namespace kn {

// Qt ends the whole process when its platform plugin cannot reach the display it was told to use
// (a stale DISPLAY, a Wayland socket that is gone). The host must live on, so the library finds out
// first, without Qt.
//
// Returns the "-platform" choice for a new QApplication: empty when the host named one in
// QT_QPA_PLATFORM, else the reachable display systems in order of preference ("xcb", "wayland;xcb").
// Throws std::runtime_error saying why no window can be shown. On Windows it is always empty: Qt's
// own plugin for the desktop is taken.
std::optional<std::string> reachablePlatform();

} // namespace kn
