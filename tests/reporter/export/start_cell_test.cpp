/*
 * Checks parseStartCell and checkBlockFits, which validate where a spreadsheet block starts. Row
 * and column must be whole numbers within 1..1048576 and 1..16384. Anything else, overflowing
 * digits included, throws ExportError quoting the offending text, and the column is checked before
 * the row. checkBlockFits takes the start cell with row and column counts and throws when the
 * block's last row or column would pass the sheet's edge.
 */
#include "reporter/export/export_source.h"
#include "reporter/export/start_cell.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

TEST(StartCell, TakesWholeNumbersWithinTheSheet) {
    const StartCell cell = parseStartCell("3", "2");
    EXPECT_EQ(cell.row, 3);
    EXPECT_EQ(cell.column, 2);
    EXPECT_EQ(parseStartCell("1048576", "16384").row, 1048576);
}

TEST(StartCell, RefusesTextsThatAreNoCellNumber) {
    struct Case {
        const char* row;
        const char* column;
        const char* message;
    };
    const Case cases[] = {
        {"2", "", "'' is not a valid integer value"},
        {"", "2", "'' is not a valid integer value"},
        {"2", "B", "'B' is not a valid integer value"},
        {"2x", "2", "'2x' is not a valid integer value"},
        {"0", "2", "'0' is not a valid integer value"},
        {"2", "-1", "'-1' is not a valid integer value"},
        {"2", "16385", "'16385' is not a valid integer value"},
        {"1048577", "2", "'1048577' is not a valid integer value"},
        {"99999999999999999999", "2", "'99999999999999999999' is not a valid integer value"},
        {"x", "y", "'y' is not a valid integer value"}, // the column is read first
    };
    for (const Case& c : cases) {
        // ADD_FAILURE records a text that parsing accepted; the message is compared only when it
        // throws.
        try {
            parseStartCell(c.row, c.column);
            ADD_FAILURE() << c.row << "/" << c.column << " was taken";
        } catch (const ExportError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(StartCell, ABlockMustFitOnTheSheet) {
    // Row 1048575 with 2 rows ends at 1048576, and column 16383 with 2 columns ends at 16384,
    // exactly the last cell.
    EXPECT_NO_THROW(checkBlockFits({1048575, 16383}, 2, 2));
    // 1048575 + 3 - 1 = 1048577 passes the last row.
    EXPECT_THROW(checkBlockFits({1048575, 2}, 3, 2), ExportError);
    // 16383 + 3 - 1 = 16385 passes the last column.
    EXPECT_THROW(checkBlockFits({2, 16383}, 1, 3), ExportError);
}

} // namespace
} // namespace kn::testing
