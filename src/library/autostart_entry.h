#pragma once

#include <filesystem>
#include <string>

namespace kn {

// The desktop session's start-up entry that starts the tracker with the session:
// "Kestrin.desktop" in the "autostart" folder of $XDG_CONFIG_HOME (else ~/.config).
std::filesystem::path autostartEntryPath();

// The entry's text, starting the given executable.
std::string autostartEntryText(const std::filesystem::path& executable);

// Write and delete the entry; deleting a missing entry succeeds. Throw std::runtime_error with the
// system's error text.
void writeAutostartEntry(const std::filesystem::path& executable);
void removeAutostartEntry();

} // namespace kn
