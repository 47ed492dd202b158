#pragma once

#include "reporter/views/display/display_log.h"

#include <string>
#include <vector>

namespace kn::cli {

// One group of the display set at a grouping level: the key texts of its levels (UTF-8, a month
// by its name), its spent seconds and its money, from the table's own group sums.
struct TotalsLine {
    std::vector<std::string> groups;
    long long seconds = 0;
    double money = 0;
};

// Every group of the level (1-based) in the display set's "Custom" order, over its whole table.
std::vector<TotalsLine> totalsLines(DisplayLog& display, int level);

} // namespace kn::cli
