#pragma once

#include "platform/locale_formats.h"
#include "reporter/cli/cli_options.h"
#include "reporter/views/display/display_log.h"
#include "reporter/views/tree/data_tree.h"

#include <filesystem>
#include <optional>
#include <ostream>

namespace kn::cli {

// Writes what the "Data Export" page writes with the tree's root selected: the totals of the first
// grouping level through the totals grid's columns, or (logRecords) the display set's records in
// start-time order through the log grid's columns; as delimited text to the file or, without one, to
// the stream, or as a workbook at the file. Throws ExportError.
void writeExport(const ExportChoices& choices, const std::optional<std::filesystem::path>& output, DisplayLog& display,
                 const DataTree& tree, const LocaleFormats& formats, std::ostream& standardOutput);

} // namespace kn::cli
