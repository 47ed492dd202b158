/*
 * Turns the row and column texts of the start cell fields into a StartCell within the sheet's
 * limits. It also refuses a block that would run past the sheet's last row or column from that
 * cell.
 */
#include "reporter/export/start_cell.h"

#include "reporter/export/export_source.h"

#include <charconv>
#include <string>

namespace kn {

namespace {

int parseCellNumber(std::string_view text, int limit) {
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars must consume the whole text: "12a" parses 12 but leaves "a", so it is refused, as
    // are "0", "-3", " 5" and values above the limit.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 1 ||
        value > limit) {
        throw ExportError("'" + std::string(text) + "' is not a valid integer value");
    }
    return value;
}

} // namespace

StartCell parseStartCell(std::string_view rowText, std::string_view columnText) {
    // The column is parsed first, so when both texts are bad the message quotes the column's.
    const int column = parseCellNumber(columnText, kSheetColumns);
    const int row = parseCellNumber(rowText, kSheetRows);
    return {row, column};
}

void checkBlockFits(StartCell start, std::size_t rows, std::size_t columns) {
    // Start row 2 with 1048575 rows ends at 1048576, the last row, and fits; one more row is
    // refused.
    const auto lastRow = static_cast<std::size_t>(start.row) + rows - 1;
    const auto lastColumn = static_cast<std::size_t>(start.column) + columns - 1;
    if (lastRow > static_cast<std::size_t>(kSheetRows) || lastColumn > static_cast<std::size_t>(kSheetColumns)) {
        throw ExportError("The data do not fit on the sheet: " + std::to_string(rows) + " rows and " +
                          std::to_string(columns) + " columns from row " + std::to_string(start.row) + ", column " +
                          std::to_string(start.column) +
                          " run over its edge. Choose a start cell nearer to the top left corner.");
    }
}

} // namespace kn
