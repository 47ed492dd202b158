/*
 * Tests the values computed from a stored LogRecord. normalizeRate turns an empty rate into zero.
 * computeDerivedFields gives the whole seconds of spent time, the money earned, the compacted mark
 * from the prolog, a day number and the record's date. A parameter table covers seconds, money and
 * the mark; single tests cover the day number across a year end, numbers too wide for it, and an
 * impossible date.
 */
#include "reporter/logstore/log_record.h"

#include <gtest/gtest.h>
#include <limits>

namespace kn::testing {
namespace {

// Milliseconds from hours, minutes, seconds and extra milliseconds; for example, hms(1, 30, 0) is
// (90 × 60) × 1000 = 5,400,000.
constexpr TimeMs hms(int h, int m, int s, int ms = 0) {
    return ((h * 60 + m) * 60 + s) * 1000 + ms;
}

// A record dated 7 March 2004, with only the given spent time, rate and prolog set.
LogRecord record(std::optional<TimeMs> delta, std::optional<double> rate, std::string prolog = {}) {
    LogRecord r;
    r.prolog = std::move(prolog);
    r.year = 2004;
    r.month = 3;
    r.day = 7;
    r.timeDelta = delta;
    r.rate = rate;
    return r;
}

struct DerivedCase {
    const char* name;
    LogRecord input;
    std::optional<int> seconds;
    double dRate;
    bool compacted;
};

class DerivedFieldsTest : public ::testing::TestWithParam<DerivedCase> {};

TEST_P(DerivedFieldsTest, ComputedFromStoredFields) {
    LogRecord r = GetParam().input;
    normalizeRate(r);
    const DerivedFields derived = computeDerivedFields(r);
    EXPECT_EQ(derived.seconds, GetParam().seconds);
    EXPECT_DOUBLE_EQ(derived.dRate, GetParam().dRate);
    EXPECT_EQ(derived.compacted, GetParam().compacted);
    EXPECT_EQ(derived.recordDate, makeDate(2004, 3, 7));
}

// dRate is spent hours times rate over 100. For example, 1.5 hours at 2500 gives 37.5, and 750 ms
// gives 0.75 × 2500 / 360000, while its whole seconds drop the fraction to 0. The [CMP] mark
// counts anywhere in the prolog, but only in upper case.
INSTANTIATE_TEST_SUITE_P(
    Records, DerivedFieldsTest,
    ::testing::Values(DerivedCase{"MillisecondsCountForMoneyOnly", record(hms(0, 0, 0, 750), 2500.0), 0,
                                  0.75 * 2500.0 / 360000.0, false},
                      DerivedCase{"HourAndAHalfAt2500", record(hms(1, 30, 0), 2500.0), 5400, 37.5, false},
                      DerivedCase{"HourAndAHalfAt4000", record(hms(1, 30, 0), 4000.0), 5400, 60.0, false},
                      DerivedCase{"EmptyRateEarnsNothing", record(hms(2, 0, 0), std::nullopt), 7200, 0.0, false},
                      DerivedCase{"CompactedMarkAnywhereInProlog", record(hms(0, 1, 0), 0.0, "x[CMP]y"), 60, 0.0, true},
                      DerivedCase{"LowerCaseMarkIsNotCompacted", record(hms(0, 1, 0), 0.0, "[cmp]"), 60, 0.0, false},
                      DerivedCase{"MissingSpentTime", record(std::nullopt, 2500.0), std::nullopt, 0.0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DerivedFields, EmptyRateBecomesZeroInTheRecord) {
    LogRecord r = record(hms(1, 0, 0), std::nullopt);
    normalizeRate(r);
    EXPECT_EQ(r.rate, 0.0);
}

TEST(DerivedFields, DayNumberDoesNotGrowAcrossAYearEnd) {
    LogRecord lastOfYear;
    lastOfYear.year = 2004;
    lastOfYear.month = 12;
    lastOfYear.day = 31;
    LogRecord firstOfYear;
    firstOfYear.year = 2005;
    firstOfYear.month = 1;
    firstOfYear.day = 1;
    // The day number is year × 366 + month × 31 + day. So 31 December gives 2004 × 366 + 403, and
    // 1 January gives 2005 × 366 + 32, which is 2004 × 366 + 398 and therefore smaller.
    EXPECT_EQ(computeDerivedFields(lastOfYear).days, 2004 * 366 + 403);
    EXPECT_EQ(computeDerivedFields(firstOfYear).days, 2004 * 366 + 398);
}

TEST(DerivedFields, NumbersTooWideForADayNumberLeaveItEmpty) {
    LogRecord r;
    r.year = std::numeric_limits<int>::max();
    r.month = std::numeric_limits<int>::max();
    r.day = std::numeric_limits<int>::max();
    const DerivedFields derived = computeDerivedFields(r);
    // Built from int maximums, the day number does not fit, so both it and the date are left
    // empty; 9999-12-31 still fits.
    EXPECT_FALSE(derived.days);
    EXPECT_FALSE(derived.recordDate);
    r.year = 9999;
    r.month = 12;
    r.day = 31;
    EXPECT_EQ(computeDerivedFields(r).days, 9999 * 366 + 12 * 31 + 31);
}

TEST(DerivedFields, ImpossibleDateHasNoRecordDate) {
    LogRecord r;
    r.year = 2004;
    r.month = 2;
    r.day = 30;
    EXPECT_FALSE(computeDerivedFields(r).recordDate);
    // The day number is made from the parts alone, so 30 February still gets one even though it
    // has no date.
    EXPECT_EQ(computeDerivedFields(r).days, 2004 * 366 + 2 * 31 + 30);
}

} // namespace
} // namespace kn::testing
