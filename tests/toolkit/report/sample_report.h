#pragma once

#include "toolkit/report/memory_data_source.h"
#include "toolkit/report/report_design.h"

#include <cstddef>

namespace kn::report::testing {

// A time report like the reporter's: page header, title with a data-scope child, column header,
// groups by year, month, day, project and task with their subtotals, one detail line per record,
// a summary and a page footer; times in hours:minutes:seconds, money with two decimals.
ReportDesign sampleDesign();

// Records of 20 a day from 1 January 2004, four projects of five records, two tasks each.
MemoryDataSource sampleSource(std::size_t rows);

} // namespace kn::report::testing
