#pragma once

#include "reporter/report/quick_rep.h"
#include "reporter/views/display/display_log.h"
#include "toolkit/report/paginator.h"

#include <filesystem>
#include <string>

namespace kn::cli {

// Writes the report of the design over the display set, in its grouping order, as a PDF file
// through the atomic writer. Needs a running Qt application for the fonts. Returns an empty
// text, or the message naming the file and why it could not be written.
std::string writeReportPdf(QuickRep1& report, DisplayLog& display, const report::RunInfo& run,
                           const std::filesystem::path& file);

} // namespace kn::cli
