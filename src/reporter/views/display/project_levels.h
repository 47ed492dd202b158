#pragma once

#include <array>
#include <string_view>

namespace kn {

// For a project path with levels separated by backslashes: per level k = 1 .. 6, the length of
// the path up to the end of segment k while a further backslash follows; the first level
// without one (level 6 at the latest) holds the whole length, the levels after it 0.
// A\B\C\D gives 1, 3, 5, 7, 0, 0.
std::array<int, 6> projectLevels(std::string_view path);

} // namespace kn
