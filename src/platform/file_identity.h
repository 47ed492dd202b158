#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace kn {

// Which file or folder a path leads to, whatever way it is spelt: two paths that reach one folder
// (through a link, or a second mount of it) have equal identities.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

// Nothing when the path leads nowhere or cannot be examined. Links are followed.
std::optional<FileIdentity> fileIdentity(const std::filesystem::path& path);

} // namespace kn
