#pragma once

#include "reporter/cli/cli_options.h"
#include "reporter/cli/totals_lines.h"

#include <ostream>
#include <string>
#include <vector>

namespace kn::cli {

// Writes the lines with a heading of the group names and "Time", "Hours", "Money": the spent time
// as unpadded hours, the decimal hours and the money with two decimals and a point. Text aligns
// the columns; TSV separates them by tabs (a tab or line break inside a name becomes a blank); CSV
// quotes as RFC 4180 does; JSON is an array of objects keyed by the lower-case names.
void writeTotals(std::ostream& out, const std::vector<std::string>& groupNames, const std::vector<TotalsLine>& lines,
                 TotalsFormat format);

} // namespace kn::cli
