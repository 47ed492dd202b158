#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kn {

// A compacted day file is a cache written without waiting for the disk, so a crash can leave it
// empty, cut short or filled with garbage under its real name. Its last line, the seal, holds the
// length and a check sum of the lines above it; a file whose seal does not match is rebuilt and
// never copied as records. The seal itself is never copied into the combined log file.

// The compacted lines followed by their seal line.
std::string sealCompacted(std::string_view lines);

// The compacted lines of a sealed file, or nothing when the seal is missing or does not match.
std::optional<std::string> unsealCompacted(std::string sealed);

} // namespace kn
