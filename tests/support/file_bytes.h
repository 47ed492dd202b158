#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kn::testing {

// Every byte of the file; a file that cannot be read fails the test.
std::string readFile(const std::filesystem::path& path);
// Writes the bytes as the whole file, making its folders; a failed write fails the test.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace kn::testing
