#pragma once

#include "reporter/export/export_progress.h"
#include "reporter/export/export_source.h"
#include "reporter/export/sheet_block.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace kn {

struct WorkbookExportOptions {
    SheetBlockOptions block;
    std::optional<std::filesystem::path> templateFile; // a copy of it filled, else a new workbook
};

// The rows through the columns as a workbook at the path. A block that would run over the sheet's
// edge is refused before anything is written. Throws ExportError, ExportCancelled.
void writeWorkbookExport(const std::filesystem::path& path, const std::vector<ExportColumn>& columns,
                         const ExportRows& rows, const WorkbookExportOptions& options,
                         const ExportProgress& progress = {});

} // namespace kn
