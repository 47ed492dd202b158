#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kn {

// "January" ... "December" for 1 to 12, "Undefined" for any other number.
std::string MonthName(int month);
// The number ("1" ... "12") of an exact English month name, "0" for any other text.
std::string MonthNumber(std::string_view name);

// The pieces between separators, each trimmed of blanks. An empty text gives no pieces; a
// separator at the end adds no empty piece, two in a row add one.
std::vector<std::string> SplitList(std::string_view text, char separator);
// The pieces joined by ", ", the form the filter edits and the settings file hold.
std::string joinList(const std::vector<std::string>& pieces);

template <typename T> T ChooseValue(bool flag, T whenSet, T otherwise) {
    return flag ? whenSet : otherwise;
}

// Seconds as hours:minutes:seconds with the hours unpadded (they may exceed 23), e.g. 130:05:09.
std::string hoursText(long long seconds);

} // namespace kn
