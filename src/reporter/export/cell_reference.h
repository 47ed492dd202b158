#pragma once

#include <string>
#include <string_view>

namespace kn {

// A cell's place in a sheet, row and column from 1.
struct CellPosition {
    long row = 0;
    long column = 0;
};

// "AB12" and its position.
CellPosition parseReference(std::string_view reference);
std::string makeReference(long row, long column);

// The formula as it reads in a cell the given rows and columns away: its relative references
// (A1, B$2, Sheet2!C3) move, absolute parts ($A$1) stay, and texts in quotes and function names
// are left alone. A reference moved off the sheet becomes #REF!.
std::string shiftFormula(std::string_view formula, long rows, long columns);

} // namespace kn
