/*
 * Compares names without regard to letter case, folding only ASCII A to Z; names of different
 * lengths never match.
 */
#include "toolkit/report/data_source.h"

#include <algorithm>

namespace kn::report {

bool sameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace kn::report
