#include "toolkit/table/text_collation.h"

#include <algorithm>

namespace kn::table {

namespace {

constexpr char kPathSeparator = '\\';

// A byte's place in the path collation: the separator first, the other bytes in byte order.
int pathWeight(char c) {
    return c == kPathSeparator ? 0 : 1 + static_cast<unsigned char>(c);
}

int comparePaths(std::string_view a, std::string_view b) {
    const auto [inA, inB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (inA == a.end() || inB == b.end()) {
        return static_cast<int>(inA != a.end()) - static_cast<int>(inB != b.end()); // a prefix first
    }
    return pathWeight(*inA) < pathWeight(*inB) ? -1 : 1;
}

} // namespace

int compareTexts(TextCollation collation, std::string_view a, std::string_view b) {
    if (collation == TextCollation::Path) {
        return comparePaths(a, b);
    }
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string subPathsEnd(std::string_view path, std::size_t maxLength) {
    // What follows a sub-path's separator has fewer than maxLength bytes, so it never sorts above
    // that many highest bytes.
    std::string end(path);
    end += kPathSeparator;
    end.append(maxLength, '\xFF');
    return end;
}

} // namespace kn::table
