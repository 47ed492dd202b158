#include "platform/atomic_file.h"
#include "reporter/export/export_source.h"
#include "reporter/export/workbook_file.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <xlsxwriter.h>

namespace kn {

namespace {

// The spreadsheet's built-in short date format, shown in the reader's own locale.
constexpr std::uint8_t kShortDateFormat = 14;

void check(lxw_error error, const std::filesystem::path& path) {
    if (error != LXW_NO_ERROR) {
        throw ExportError(cannotWriteText(path, lxw_strerror(error)));
    }
}

struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

} // namespace

std::filesystem::path makeFreshWorkbookPath(const std::filesystem::path& folder) {
    std::string name = (folder / "kestrin-export-XXXXXX.xlsx").string();
    const int fd = ::mkstemps(name.data(), 5);
    if (fd < 0) {
        throw ExportError(cannotWriteText(folder / "kestrin-export-XXXXXX.xlsx", errno));
    }
    ::close(fd);
    return name;
}

void writeNewWorkbook(const std::filesystem::path& path, const SheetBlock& block) {
    checkBlockFits(block.options().start, block.rowCount(), block.columnCount());
    try {
        checkReplaceable(path, path);
    } catch (const FileWriteError& error) {
        throw ExportError(error.what());
    }
    const std::string pathText = path.string();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(workbook_new_opt(pathText.c_str(), &options));
    if (!workbook) {
        throw ExportError(cannotWriteText(path, "the workbook could not be made"));
    }
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), nullptr);
    lxw_format* dateFormat = workbook_add_format(workbook.get());
    if (sheet == nullptr || dateFormat == nullptr) {
        throw ExportError(cannotWriteText(path, "out of memory"));
    }
    format_set_num_format_index(dateFormat, kShortDateFormat);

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
                text.assign(cell.text);
                check(worksheet_write_string(sheet, row, column, text.c_str(), nullptr), path);
                break;
            case SheetCell::Type::Number:
                check(worksheet_write_number(sheet, row, column, cell.number, nullptr), path);
                break;
            case SheetCell::Type::Date:
                check(worksheet_write_number(sheet, row, column, cell.number, dateFormat), path);
                break;
            }
        }
    });
    check(workbook_close(workbook.release()), path);
}

} // namespace kn
