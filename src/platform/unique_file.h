#pragma once

#include <filesystem>
#include <string_view>

namespace kn {

// Creates a new, empty file "<stem>-XXXXXX<extension>" in the folder, the X standing for characters
// that give a name no other file there has, and returns its path. Throws FileWriteError naming the
// pattern when the folder takes no new file.
std::filesystem::path createUniqueFile(const std::filesystem::path& folder, std::string_view stem,
                                       std::string_view extension);

} // namespace kn
