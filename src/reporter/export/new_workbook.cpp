/*
 * Writes a SheetBlock as a new xlsx workbook through libxlsxwriter and puts it at the target only
 * once the whole package is built and read back. writeNewWorkbook first checks that the block fits
 * and resolves links. It then makes a scratch folder beside the target, has writeWorkbookFile
 * build the workbook there, checks the package and renames it into place. Every failure becomes an
 * ExportError whose text names the path the user gave. makeFreshWorkbookPath supplies a unique
 * name for a workbook that is written only to be opened.
 */
#include "platform/atomic_file.h"
#include "platform/scratch_folder.h"
#include "platform/unique_file.h"
#include "reporter/export/export_source.h"
#include "reporter/export/workbook_file.h"
#include "reporter/export/xlsx_package.h"

#include <memory>
#include <optional>
#include <string>
#include <xlsxwriter.h>

namespace kn {

namespace {

// The spreadsheet's built-in short date format, shown in the reader's own locale.
constexpr std::uint8_t kShortDateFormat = 14;

// Any libxlsxwriter error code becomes an ExportError that carries the library's own error text.
void check(lxw_error error, const std::filesystem::path& path) {
    if (error != LXW_NO_ERROR) {
        throw ExportError(cannotWriteText(path, lxw_strerror(error)));
    }
}

// A workbook given up (an error, a cancel) is freed without being written.
struct WorkbookFreer {
    void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};

// The workbook at the path, with libxlsxwriter's own work files in the folder; messages name `shown`.
void writeWorkbookFile(const std::filesystem::path& path, const std::filesystem::path& workFolder,
                       const std::filesystem::path& shown, const SheetBlock& block) {
    const std::string pathText = path.string();
    std::string workFolderText = workFolder.string();
    lxw_workbook_options options{};
    // In constant memory mode each row is streamed out as it is written, so rows must come top
    // down; forEachRow visits them in that order.
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    // tmpdir points into workFolderText, which lives until the function ends, after workbook_close
    // has run.
    options.tmpdir = workFolderText.data();
    std::unique_ptr<lxw_workbook, WorkbookFreer> workbook(workbook_new_opt(pathText.c_str(), &options));
    if (!workbook) {
        throw ExportError(cannotWriteText(shown, "the workbook could not be made"));
    }
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), nullptr);
    lxw_format* dateFormat = workbook_add_format(workbook.get());
    if (sheet == nullptr || dateFormat == nullptr) {
        throw ExportError(cannotWriteText(shown, "out of memory"));
    }
    format_set_num_format_index(dateFormat, kShortDateFormat);

    // The start cell counts from 1 and libxlsxwriter from 0: start row 2 with block row 0 gives
    // library row 1, which is sheet row 2.
    const auto firstRow = static_cast<lxw_row_t>(block.options().start.row - 1);
    const auto firstColumn = static_cast<lxw_col_t>(block.options().start.column - 1);
    std::string text;
    block.forEachRow([&](std::size_t blockRow, std::span<const SheetCell> cells) {
        const auto row = static_cast<lxw_row_t>(firstRow + blockRow);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const auto column = static_cast<lxw_col_t>(firstColumn + i);
            const SheetCell& cell = cells[i];
            switch (cell.type) {
            case SheetCell::Type::Empty:
                break;
            case SheetCell::Type::Text:
                // The cell text is a string_view with no terminating null, while the library takes
                // a C string, so it is copied first.
                text.assign(cell.text);
                check(worksheet_write_string(sheet, row, column, text.c_str(), nullptr), shown);
                break;
            case SheetCell::Type::Number:
                check(worksheet_write_number(sheet, row, column, cell.number, nullptr), shown);
                break;
            case SheetCell::Type::Date:
                check(worksheet_write_number(sheet, row, column, cell.number, dateFormat), shown);
                break;
            }
        }
    });
    // release hands the workbook to workbook_close, which writes and frees it, so the freer does
    // not free it a second time. An error or cancel before this point leaves the freeing to the
    // freer.
    check(workbook_close(workbook.release()), shown);
}

} // namespace

void writeNewWorkbook(const std::filesystem::path& path, const SheetBlock& block) {
    // A block that would run over the sheet is refused before any file is touched.
    checkBlockFits(block.options().start, block.rowCount(), block.columnCount());
    const auto ioError = [&](const std::string& reason) { return ExportError(cannotWriteText(path, reason)); };
    std::optional<ScratchFolder> scratch;
    std::filesystem::path target; // a link stays a link: its target is replaced
    try {
        target = followSymlinks(path);
        checkReplaceable(target, path);
        scratch.emplace(target.parent_path());
    } catch (const FileWriteError& error) {
        throw ExportError(error.what());
    }
    // libxlsxwriter does not check the writes of its work files: they are kept beside the target,
    // and the finished package is read back whole before it takes the target's place.
    const std::filesystem::path built = scratch->path() / "workbook.xlsx";
    writeWorkbookFile(built, scratch->path(), path, block);
    try {
        checkPackageComplete(built);
    } catch (const ExportError& error) {
        throw ioError(std::string(error.what()) + " (the disk may be full, or the file larger than allowed)");
    }
    std::error_code error;
    // The scratch folder sits in the target's own folder, so the rename stays within one directory
    // and replaces the file at the target.
    std::filesystem::rename(built, target, error);
    if (error) {
        throw ioError(error.message());
    }
}

std::filesystem::path makeFreshWorkbookPath(const std::filesystem::path& folder) {
    try {
        // File errors are rethrown as ExportError, the one failure type the export's callers
        // handle.
        return createUniqueFile(folder, "kestrin-export", ".xlsx");
    } catch (const FileWriteError& error) {
        throw ExportError(error.what());
    }
}

} // namespace kn
