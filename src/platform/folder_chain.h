#pragma once

#include <filesystem>

namespace kn {

// Creates the folder and every missing folder above it. Throws FileWriteError naming the folder
// and carrying the system's error text.
void createFolderChain(const std::filesystem::path& folder);

} // namespace kn
