#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kn {

// The entry that starts the tracker with the user's session: on Windows the value "Kestrin" of the
// current user's "Software\Microsoft\Windows\CurrentVersion\Run" key, elsewhere the desktop
// session's "Kestrin.desktop" in the "autostart" folder of $XDG_CONFIG_HOME (else ~/.config).

// Write and delete the entry; deleting a missing entry succeeds. Throw std::runtime_error with the
// system's error text.
void writeAutostartEntry(const std::filesystem::path& executable);
void removeAutostartEntry();

// The entry's content (UTF-8), or nothing when there is no entry; throws std::runtime_error when it
// exists but cannot be read. restoreAutostartEntry() puts back what this returned.
std::optional<std::string> readAutostartEntry();
void restoreAutostartEntry(const std::optional<std::string>& bytes);

} // namespace kn
