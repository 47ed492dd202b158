#pragma once

#include <filesystem>
#include <string>

namespace kn {

// Where and how the desktop session's start-up entry is kept: "Kestrin.desktop" in the "autostart"
// folder of $XDG_CONFIG_HOME (else ~/.config), starting the given executable.
std::filesystem::path autostartEntryPath();
std::string autostartEntryText(const std::filesystem::path& executable);

} // namespace kn
