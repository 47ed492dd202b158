#pragma once

#include <cstdint>
#include <filesystem>

namespace kn {

// Where the bytes of one copied file start in the combined log file, so that what cannot be read
// there can be traced to its day log file.
struct CombinedLogSource {
    std::uint64_t offset = 0;
    std::filesystem::path file; // the day log file, or the compacted day file copied in its place
};

} // namespace kn
