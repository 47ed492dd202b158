#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kn::table {

// How a text field orders its values. Each collation tells texts apart by their bytes alone, so
// two texts compare equal exactly when their bytes are equal: grouping and locating keep comparing
// pool ids, whatever the collation.
enum class TextCollation : std::uint8_t {
    Bytes, // byte order, letter case significant
    // Byte order with the backslash before every other byte: a path is followed directly by its
    // sub-paths ("A", "A\B", "A\B\C", "A B"), so a path and its sub-paths form one run.
    Path,
};

// Negative, zero or positive as a sorts before, with or after b.
int compareTexts(TextCollation collation, std::string_view a, std::string_view b);

// The end of the run of `path` and its sub-paths in the path collation, for texts of at most
// maxLength bytes (not 0): a key range from the path to this key holds exactly them.
std::string subPathsEnd(std::string_view path, std::size_t maxLength);

} // namespace kn::table
