#pragma once

#include "reporter/export/sheet_block.h"

#include <filesystem>

namespace kn {

// A new, empty file "kestrin-export-XXXXXX.xlsx" in the folder, with a name no other file has.
std::filesystem::path makeFreshWorkbookPath(const std::filesystem::path& folder);

// Writes a new workbook with one sheet that holds the block at its start cell. Rows are written
// as they come, so memory does not grow with the number of rows. Throws ExportError.
void writeNewWorkbook(const std::filesystem::path& path, const SheetBlock& block);

// Writes a copy of the .xlsx template to the path with the block filled into its first sheet:
// every cell of the block's rectangle is replaced (cells without a value are cleared), every
// other part of the template is kept. The template itself is only read. Throws ExportError.
void writeWorkbookFromTemplate(const std::filesystem::path& templatePath, const std::filesystem::path& path,
                               const SheetBlock& block);

} // namespace kn
