#include "platform/display_probe.h"

namespace kn {

// Windows has one desktop, always there for a program with a window: Qt's own plugin for it is
// taken, unless the host named another in QT_QPA_PLATFORM, which Qt then reads itself.
std::optional<std::string> reachablePlatform() {
    return std::nullopt;
}

} // namespace kn
