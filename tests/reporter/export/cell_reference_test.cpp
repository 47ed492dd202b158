/*
 * Checks formula shifting and the conversion between A1-style references and 1-based row and
 * column numbers. shiftFormula moves each relative row or column part by the given offsets. It
 * leaves $-anchored parts, quoted text, quoted sheet names and tokens that are not references
 * untouched. A row pushed below 1 becomes #REF!. parseReference and makeReference convert between
 * letters-and-digits and numbers.
 */
#include "reporter/export/cell_reference.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

TEST(ShiftFormula, RelativeReferencesMoveAndTheRestStays) {
    const struct {
        const char* formula;
        long rows;
        long columns;
        const char* shifted;
    } cases[] = {
        {"A2*2+$A$1", 1, 0, "A3*2+$A$1"},
        {"SUM(B2:C3)", 1, 1, "SUM(C3:D4)"},
        {"$B2+B$2", 2, 3, "$B4+E$2"},
        {"LOG10(A1)+ATAN2(A1,B1)", 1, 0, "LOG10(A2)+ATAN2(A2,B2)"},
        {"\"A1\"&A1&\"say \"\"B2\"\"\"", 1, 0, "\"A1\"&A2&\"say \"\"B2\"\"\""},
        {"Sheet2!A1+'My ''B1'' sheet'!B$2", 1, 1, "Sheet2!B2+'My ''B1'' sheet'!C$2"},
        {"A1-1", -1, 0, "#REF!-1"},
        {"XFD1+XFE1+my_A1+A1.5", 0, 0, "XFD1+XFE1+my_A1+A1.5"},
        {"Z1", 0, 1, "AA1"},
    };
    // For example, "$B2+B$2" shifted by 2 rows and 3 columns: in $B2 the column stays and row 2
    // becomes 4; in B$2 the row stays and column B (2) plus 3 gives 5, which is E. A1 shifted by
    // -1 row leaves row 0 and turns into #REF!.
    for (const auto& shift : cases) {
        EXPECT_EQ(shiftFormula(shift.formula, shift.rows, shift.columns), shift.shifted) << shift.formula;
    }
}

TEST(CellReference, ReadsAndMakesPositions) {
    EXPECT_EQ(parseReference("AB12").row, 12);
    // AB is 1×26+2 = 28, and 16384 comes back as XFD.
    EXPECT_EQ(parseReference("AB12").column, 28);
    EXPECT_EQ(makeReference(12, 28), "AB12");
    EXPECT_EQ(makeReference(1, 16384), "XFD1");
}

} // namespace
} // namespace kn::testing
