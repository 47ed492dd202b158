/*
 * Builds the sheet block from the rows, refuses a block that would not fit, then writes it into a
 * copy of the template or into a new workbook.
 */
#include "reporter/export/workbook_export.h"

#include "reporter/export/workbook_file.h"

namespace kn {

void writeWorkbookExport(const std::filesystem::path& path, const std::vector<ExportColumn>& columns,
                         const ExportRows& rows, const WorkbookExportOptions& options, const ExportProgress& progress) {
    const SheetBlock block(columns, rows, options.block, progress);
    checkBlockFits(options.block.start, block.rowCount(), block.columnCount());
    if (options.templateFile) {
        writeWorkbookFromTemplate(*options.templateFile, path, block);
    } else {
        writeNewWorkbook(path, block);
    }
}

} // namespace kn
