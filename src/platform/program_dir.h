#pragma once

#include <filesystem>

namespace kn {

// The file of the running executable; empty when the system cannot tell.
std::filesystem::path runningExecutable();

// The folder of the running executable (the current folder when the system cannot tell). Settings,
// logs and templates are found relative to it.
std::filesystem::path programDirectory();

} // namespace kn
