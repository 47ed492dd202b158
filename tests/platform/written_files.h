#pragma once

#include "platform/atomic_file.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kn::testing {

// The names in a folder, sorted: what a write left behind.
inline std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The message of the error a write of `bytes` to the path throws; empty when it is written.
inline std::string writeError(const std::filesystem::path& path, std::string_view bytes) {
    try {
        writeFileAtomically(path, bytes);
    } catch (const FileWriteError& error) {
        return error.what();
    }
    return {};
}

} // namespace kn::testing
