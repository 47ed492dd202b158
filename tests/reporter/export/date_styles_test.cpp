/*
 * Checks that isDateFormatCode decides by the format text alone. Day, month, year, hour and second
 * letters mark a date. Letters inside quotes, after a backslash, in colour brackets or only in a
 * later section do not. Elapsed-time brackets and locale prefixes still count.
 */
#include "reporter/export/date_styles.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

TEST(DateFormatCode, DatesAreToldByTheirLettersNotByTheFormatNumber) {
    const struct {
        const char* code;
        bool date;
    } cases[] = {
        {"General", false},
        {"0.00", false},
        {"#,##0;[Red]-#,##0", false},
        {"0.00E+00", false},
        {"0\" days\"", false},
        {"0\\d", false},
        {"[Red]0.00", false},
        {"0;dd/mm/yy", false},
        {"DD/MM/YYYY", true},
        {"yyyy-mm-dd", true},
        {"[$-409]h:mm AM/PM", true},
        {"[h]:mm", true},
        {"[ss]", true},
        {"\"on \"d mmm", true},
        {"[$-F800]dddd, mmmm dd, yyyy", true},
    };
    for (const auto& format : cases) {
        EXPECT_EQ(isDateFormatCode(format.code), format.date) << format.code;
    }
}

} // namespace
} // namespace kn::testing
