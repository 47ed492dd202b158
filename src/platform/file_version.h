#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace kn {

// The version numbers major, minor, release and build that an executable carries: on Windows its
// version resource, elsewhere the ELF section ".knversion" (four little-endian 16-bit numbers).
using VersionNumbers = std::array<std::uint16_t, 4>;

// Nothing when the file carries no version or cannot be read.
std::optional<VersionNumbers> fileVersionNumbers(const std::filesystem::path& executable);
std::optional<VersionNumbers> runningProgramVersion();

} // namespace kn
