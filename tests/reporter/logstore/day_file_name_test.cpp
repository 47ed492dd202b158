/*
 * Tests how day files are named and recognised. parseDayFileDate accepts only a year_month_day
 * stem that names a real calendar day. dayFileName and dayFilePath write names without leading
 * zeros in Log/year/month folders, and hasDayFileExtension takes only ".tl" in any letter case.
 */
#include "reporter/logstore/day_file_name.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

// An empty date means the name must be refused.
struct NameCase {
    const char* name;
    std::optional<Ymd> date;
};

class DayFileDateTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(DayFileDateTest, ReadsTheDateOrRefusesTheName) {
    const NameCase& c = GetParam();
    const auto date = parseDayFileDate(c.name);
    ASSERT_EQ(date.has_value(), c.date.has_value());
    if (date) {
        EXPECT_EQ(toYmd(*date), *c.date);
    }
}

// Among the refusals are month 13 and month 0, 29 February in a non-leap year, dashes, a trailing
// space, a three-digit month, a sign, a doubled underscore and a five-digit year. Accepted names
// may have leading zeros up to two digits.
INSTANTIATE_TEST_SUITE_P(Names, DayFileDateTest,
                         ::testing::Values(NameCase{"2004_3_7", Ymd{2004, 3, 7}},
                                           NameCase{"2004_03_07", Ymd{2004, 3, 7}},
                                           NameCase{"2004_12_31", Ymd{2004, 12, 31}},
                                           NameCase{"2000_2_29", Ymd{2000, 2, 29}}, NameCase{"notes", std::nullopt},
                                           NameCase{"", std::nullopt}, NameCase{"2004_3", std::nullopt},
                                           NameCase{"2004_3_7_1", std::nullopt}, NameCase{"2004_13_1", std::nullopt},
                                           NameCase{"2003_2_29", std::nullopt}, NameCase{"2004_0_7", std::nullopt},
                                           NameCase{"2004-3-7", std::nullopt}, NameCase{"2004_3_7 ", std::nullopt},
                                           NameCase{"2004_003_7", std::nullopt}, NameCase{"+2004_3_7", std::nullopt},
                                           NameCase{"2004__3_7", std::nullopt}, NameCase{"99999_3_7", std::nullopt}));

TEST(DayFileNameTest, WritesNumbersWithoutLeadingZerosInYearAndMonthFolders) {
    const Date day = makeDate(2004, 3, 7);
    EXPECT_EQ(dayFileName(day), "2004_3_7.tl");
    EXPECT_EQ(dayFilePath("Log", day), std::filesystem::path("Log") / "2004" / "3" / "2004_3_7.tl");
}

// All 366 days of a leap year must read back to the same day and carry the day file extension.
TEST(DayFileNameTest, NamesOfEveryDayOfALeapYearReadBackAsTheirDay) {
    for (Date day = makeDate(2004, 1, 1); day <= makeDate(2004, 12, 31); ++day) {
        const std::filesystem::path name = dayFileName(day);
        ASSERT_EQ(parseDayFileDate(name.stem().string()), day) << name;
        ASSERT_TRUE(hasDayFileExtension(name));
    }
}

TEST(DayFileNameTest, TakesOnlyTheTlExtensionInAnyLetterCase) {
    EXPECT_TRUE(hasDayFileExtension("a/2004_3_7.TL"));
    EXPECT_TRUE(hasDayFileExtension("a/2004_3_7.Tl"));
    EXPECT_FALSE(hasDayFileExtension("a/2004_3_7.cmp"));
    EXPECT_FALSE(hasDayFileExtension("a/2004_3_7.tlx"));
    // A bare "tl" name has no extension, so it is refused.
    EXPECT_FALSE(hasDayFileExtension("a/tl"));
}

} // namespace
} // namespace kn::testing
