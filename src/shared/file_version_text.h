#pragma once

#include <filesystem>
#include <string>

namespace kn {

// The version text of an executable: mask 1 major, 2 minor, 4 release, 8 build, joined by ".".
// Empty when the file carries no version stamp.
std::string FileVersionText(unsigned mask);
std::string fileVersionTextOf(const std::filesystem::path& executable, unsigned mask);

} // namespace kn
