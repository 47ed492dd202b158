/*
 * Tests date and time conversions: day numbers counted from 30 December 1899, times of day in
 * milliseconds parsed with or without a locale's morning and afternoon words, and short dates read
 * and written by a locale pattern. Each parameterised suite pairs one input with its expected
 * result, and nullopt marks input that must be refused.
 */
#include "platform/date_time.h"
#include "platform/locale_formats.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

TEST(DateNumbers, DayZeroIsThirtiethDecember1899) {
    EXPECT_EQ(makeDate(1899, 12, 30), 0);
    // Day 0 is 30 December 1899, so 31 December is 1 and 1 January 1900 is 2. The day before day 0
    // is -1.
    EXPECT_EQ(makeDate(1900, 1, 1), 2);
    EXPECT_EQ(makeDate(2004, 3, 7), 38053);
    EXPECT_EQ(makeDate(1899, 12, 29), -1);
}

TEST(DateNumbers, RoundTripOverCenturiesAndLeapDays) {
    // The walk covers 1900 and 2100, which are not leap years, and 2000, which is. Every day
    // number must map to a valid date and back to itself.
    for (Date d = makeDate(1895, 1, 1); d <= makeDate(2105, 12, 31); ++d) {
        const Ymd ymd = toYmd(d);
        ASSERT_TRUE(isValidYmd(ymd.year, ymd.month, ymd.day)) << d;
        ASSERT_EQ(makeDate(ymd.year, ymd.month, ymd.day), d);
    }
    EXPECT_EQ(toYmd(makeDate(2000, 2, 29)), (Ymd{2000, 2, 29}));
    // 1900 is not a leap year, so 29 February 1900 is refused while 29 February 2000 is kept.
    EXPECT_FALSE(tryMakeDate(1900, 2, 29));
    EXPECT_FALSE(tryMakeDate(2004, 13, 1));
    EXPECT_FALSE(tryMakeDate(2004, 4, 31));
}

struct TimeCase {
    const char* text;
    std::optional<TimeMs> expected;
};

class TimeParsing : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeParsing, AcceptsEveryFormTrackersWrite) {
    EXPECT_EQ(parseTime(GetParam().text), GetParam().expected);
}

// Example: hms(9, 5, 7) gives 9*60+5 = 545 minutes, then 545*60+7 = 32707 seconds, then 32,707,000
// ms.
constexpr TimeMs hms(int h, int m, int s, int ms = 0) {
    return ((h * 60 + m) * 60 + s) * 1000 + ms;
}

// Without a word, hours run 0 to 23. With AM or PM, they run 1 to 12, so 12 AM is midnight and
// 1:15 pm is 13:15. Digits after the dot are decimal seconds, so ".5" is 500 ms. Outer blanks are
// allowed, but trailing text or an empty field after a colon is refused.
INSTANTIATE_TEST_SUITE_P(Forms, TimeParsing,
                         ::testing::Values(TimeCase{"9:05:07", hms(9, 5, 7)}, TimeCase{"09:05:07", hms(9, 5, 7)},
                                           TimeCase{"0:00:00.750", hms(0, 0, 0, 750)},
                                           TimeCase{"1:02:03.5", hms(1, 2, 3, 500)}, TimeCase{"9:05", hms(9, 5, 0)},
                                           TimeCase{"23:59:59", hms(23, 59, 59)}, TimeCase{"12:00:00 AM", hms(0, 0, 0)},
                                           TimeCase{"1:15:00 pm", hms(13, 15, 0)}, TimeCase{" 7:00:00 ", hms(7, 0, 0)},
                                           TimeCase{"24:00:00", std::nullopt}, TimeCase{"13:00:00 PM", std::nullopt},
                                           TimeCase{"9:60:00", std::nullopt}, TimeCase{"", std::nullopt},
                                           TimeCase{"abc", std::nullopt}, TimeCase{"9:05:07x", std::nullopt},
                                           TimeCase{"9:", std::nullopt}));

struct DesignatorCase {
    const char* text;
    TimeDesignators locale;
    std::optional<TimeMs> expected;
};

class TimeDesignatorParsing : public ::testing::TestWithParam<DesignatorCase> {};

TEST_P(TimeDesignatorParsing, ReadsTheLocalesWordsBeforeOrAfterTheTime) {
    EXPECT_EQ(parseTime(GetParam().text, GetParam().locale), GetParam().expected);
}

// Each pair holds the morning word first and the afternoon word second.
constexpr TimeDesignators kDotted{"a.m.", "p.m."};
constexpr TimeDesignators kSwedish{"fm", "em"};
constexpr TimeDesignators kGerman{"vorm.", "nachm."};

// Matching ignores case and inner blanks ("A. M."), and the word may come before the time,
// separated by a blank or the byte shown. Plain AM/PM still works when a locale has its own words,
// and an empty locale still knows "a.m." and "p.m.". A word on both sides, or an hour of 13 or 0
// alongside a word, is refused.
INSTANTIATE_TEST_SUITE_P(
    Words, TimeDesignatorParsing,
    ::testing::Values(
        DesignatorCase{"9:05:07 a.m.", kDotted, hms(9, 5, 7)}, DesignatorCase{"9:05:07 p.m.", kDotted, hms(21, 5, 7)},
        DesignatorCase{"12:30:00 a.m.", kDotted, hms(0, 30, 0)}, DesignatorCase{"9:05:07 A. M.", kDotted, hms(9, 5, 7)},
        DesignatorCase{"9:05:07 a.m.", {}, hms(9, 5, 7)}, DesignatorCase{"9:05:07 p.m.", {}, hms(21, 5, 7)},
        DesignatorCase{"9:05:07 PM", kSwedish, hms(21, 5, 7)}, DesignatorCase{"9:05:07 em", kSwedish, hms(21, 5, 7)},
        DesignatorCase{"9:05:07 fm", kSwedish, hms(9, 5, 7)}, DesignatorCase{"nachm. 3:00:00", kGerman, hms(15, 0, 0)},
        DesignatorCase{"vorm.\xA0"
                       "11:00",
                       kGerman, hms(11, 0, 0)},
        DesignatorCase{"9:05:07 em", {}, std::nullopt}, DesignatorCase{"9:05:07 .", kDotted, std::nullopt},
        DesignatorCase{"a.m. 9:05:07 p.m.", kDotted, std::nullopt},
        DesignatorCase{"13:05:07 p.m.", kDotted, std::nullopt}, DesignatorCase{"0:05:07 a.m.", kDotted, std::nullopt}));

TEST(TimeFormatting, HoursUnpaddedMinutesAndSecondsPadded) {
    EXPECT_EQ(formatTime(hms(9, 5, 7)), "9:05:07");
    // Milliseconds are dropped, not rounded: 999 ms still formats as 0:00:00.
    EXPECT_EQ(formatTime(hms(0, 0, 0, 999)), "0:00:00");
    EXPECT_EQ(formatTime(hms(23, 59, 59)), "23:59:59");
}

struct ShortDateCase {
    const char* pattern;
    const char* text;
    std::optional<Date> expected;
};

class ShortDates : public ::testing::TestWithParam<ShortDateCase> {};

TEST_P(ShortDates, ParseWithThePattern) {
    // Dates ignore the two designator words; only the pattern matters.
    const LocaleFormats formats{GetParam().pattern, "AM", "PM"};
    EXPECT_EQ(parseShortDate(GetParam().text, formats), GetParam().expected);
    // Every accepted date must also survive formatting and parsing again, so the pattern works in
    // both directions.
    if (GetParam().expected) {
        EXPECT_EQ(parseShortDate(formatShortDate(*GetParam().expected, formats), formats), GetParam().expected);
    }
}

// Under M/d/yy, "04" reads as 2004 and "99" as 1999. An impossible day, a separator the pattern
// lacks, or empty text gives nullopt.
INSTANTIATE_TEST_SUITE_P(Patterns, ShortDates,
                         ::testing::Values(ShortDateCase{"dd.MM.yyyy", "07.03.2004", makeDate(2004, 3, 7)},
                                           ShortDateCase{"d.M.yyyy", "7.3.2004", makeDate(2004, 3, 7)},
                                           ShortDateCase{"M/d/yy", "3/7/04", makeDate(2004, 3, 7)},
                                           ShortDateCase{"M/d/yy", "3/7/99", makeDate(1999, 3, 7)},
                                           ShortDateCase{"yyyy-MM-dd", "2004-03-07", makeDate(2004, 3, 7)},
                                           ShortDateCase{"dd.MM.yyyy", "31.02.2004", std::nullopt},
                                           ShortDateCase{"dd.MM.yyyy", "7/3/2004", std::nullopt},
                                           ShortDateCase{"dd.MM.yyyy", "", std::nullopt}));

TEST(ShortDateFormatting, FollowsPattern) {
    // A single letter gives an unpadded number, a double letter pads to two digits, and yy keeps
    // the year's last two digits.
    EXPECT_EQ(formatShortDate(makeDate(2004, 3, 7), LocaleFormats{"dd.MM.yyyy", "", ""}), "07.03.2004");
    EXPECT_EQ(formatShortDate(makeDate(2004, 3, 7), LocaleFormats{"M/d/yy", "", ""}), "3/7/04");
}

} // namespace
} // namespace kn::testing
