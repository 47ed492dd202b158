#pragma once

#include <filesystem>
#include <optional>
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

// The entry's bytes, or nothing when there is no entry; throws std::runtime_error when it exists but
// cannot be read. restoreAutostartEntry() puts back what this returned.
std::optional<std::string> readAutostartEntry();
void restoreAutostartEntry(const std::optional<std::string>& bytes);

} // namespace kn
