#pragma once

#include "reporter/export/export_progress.h"
#include "reporter/export/export_source.h"
#include "reporter/export/value_text.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace kn {

struct TextExportOptions {
    std::string delimiter = "\t"; // may be empty: the values then run together
    bool titles = true;
    ValueTextRules values;
};

// Writes the delimited text: an optional title line (every title followed by the delimiter), then
// one line per row, the visible columns' values each followed by the delimiter unless the column
// is the grid's last one. Every line ends with CR LF; no value is quoted. Throws ExportError
// when the stream fails, ExportCancelled when the progress says stop.
void writeTextExport(std::ostream& out, const std::vector<ExportColumn>& columns, const ExportRows& rows,
                     const TextExportOptions& options, const ExportProgress& progress = {});

// The same into a file that replaces the one at the path only once it is complete.
void writeTextExportFile(const std::filesystem::path& path, const std::vector<ExportColumn>& columns,
                         const ExportRows& rows, const TextExportOptions& options, const ExportProgress& progress = {});

} // namespace kn
