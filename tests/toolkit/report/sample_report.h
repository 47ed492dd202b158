#pragma once

#include "toolkit/report/memory_data_source.h"
#include "toolkit/report/report_design.h"

#include <cstddef>

namespace kn::testing {

// A time report like the reporter's: page header, title with a data-scope child, column header,
// groups by year, month, day, project and task with their subtotals, one detail line per record,
// a summary and a page footer; times in hours:minutes:seconds, money with two decimals.
report::ReportDesign sampleDesign();

// Records of 20 a day from 1 January 2004, four projects of five records, two tasks each.
report::MemoryDataSource sampleSource(std::size_t rows);

} // namespace kn::testing
