#pragma once

#include <cstddef>
#include <string_view>

namespace kn {

// The sheet's limits, rows and columns counted from 1.
inline constexpr int kSheetRows = 1048576;
inline constexpr int kSheetColumns = 16384;

struct StartCell {
    int row = 2;
    int column = 2;
};

// The texts of the start cell fields as row and column. A text that is empty, not a whole number,
// 0 or beyond the sheet is refused with "'<text>' is not a valid integer value" (ExportError).
StartCell parseStartCell(std::string_view rowText, std::string_view columnText);

// Refuses a block of rows x columns that would run over the sheet's edge from the start cell.
void checkBlockFits(StartCell start, std::size_t rows, std::size_t columns);

} // namespace kn
