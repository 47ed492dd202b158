/*
 * Small text helpers for the views: English month names and numbers in both directions, splitting
 * and joining comma lists, and a duration as hours, minutes and seconds. The month table is the
 * only shared data.
 */
#include "reporter/views/common/view_helpers.h"

#include <array>
#include <cstdio>

namespace kn {

namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    // Only spaces are trimmed; tabs and other blanks stay.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::string MonthName(int month) {
    if (month < 1 || month > 12) {
        return "Undefined";
    }
    return std::string(kMonthNames[static_cast<std::size_t>(month - 1)]);
}

std::string MonthNumber(std::string_view name) {
    for (std::size_t i = 0; i < kMonthNames.size(); ++i) {
        // The name must match exactly, case included, so "january" gives "0".
        if (kMonthNames[i] == name) {
            return std::to_string(i + 1);
        }
    }
    return "0";
}

std::vector<std::string> SplitList(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // The loop stops once start reaches the end, so a final separator adds nothing. "a,,b" gives
    // "a", "", "b", and " , b" gives "", "b".
    while (start < text.size()) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.emplace_back(trimmed(text.substr(start)));
            break;
        }
        pieces.emplace_back(trimmed(text.substr(start, end - start)));
        start = end + 1;
    }
    return pieces;
}

std::string joinList(const std::vector<std::string>& pieces) {
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        joined += i == 0 ? "" : ", ";
        joined += pieces[i];
    }
    return joined;
}

// For example, 470709 seconds is 130 hours, leaving 2709, which is 45 minutes and 9 seconds:
// "130:45:09".
std::string hoursText(long long seconds) {
    const long long hours = seconds / 3600;
    const long long minutes = (seconds - hours * 3600) / 60;
    const long long rest = seconds - hours * 3600 - minutes * 60;
    // 48 bytes hold the widest long long hour count, its two-digit fields and the terminator.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", hours, minutes, rest);
    return buffer;
}

} // namespace kn
