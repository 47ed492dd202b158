/*
 * Splits a backslash-separated project path into up to six cumulative prefix lengths, each clamped
 * to the 16-bit range.
 */
#include "reporter/views/display/project_levels.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace kn {

std::array<int, 6> projectLevels(std::string_view path) {
    // The fields are 16-bit; a longer path cannot come from a 256-character project.
    const auto length = [](std::size_t n) {
        // Clamps to 65535, the largest value that the field type named in the comment above can
        // hold.
        return static_cast<int>(std::min<std::size_t>(n, std::numeric_limits<std::uint16_t>::max()));
    };
    std::array<int, 6> levels{};
    std::size_t from = 0;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const std::size_t slash = path.find('\\', from);
        // The sixth level takes the whole length even if more backslashes follow: A\B\C\D\E\F\G
        // gives 1, 3, 5, 7, 9, 13.
        if (slash == std::string_view::npos || k + 1 == levels.size()) {
            levels[k] = length(path.size());
            break;
        }
        // find returns an offset from the start of the path, so this length is the prefix up to
        // the end of segment k.
        levels[k] = length(slash);
        from = slash + 1;
    }
    return levels;
}

} // namespace kn
