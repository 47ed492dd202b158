#pragma once

#include <filesystem>

namespace kn {

// The folder of the running executable. Settings, logs and templates are found relative to it.
std::filesystem::path programDirectory();

} // namespace kn
