/*
 * Tests number, time and value formatting and text parsing. In number patterns, 0 marks a required
 * digit, # an optional one and a comma turns on thousands grouping; an empty pattern gives the
 * shortest plain text. The locale suite installs each C library locale from kNumberTestLocales for
 * one test and expects the same point-and-comma output under every one, skipping locales that are
 * not installed. Parsing converts key texts to typed values under LocaleFormats and throws
 * TableError on text that does not fit the field type.
 */
#include "support/scoped_locale.h"
#include "toolkit/table/display_format.h"
#include "toolkit/table/table_error.h"

#include <gtest/gtest.h>
#include <string>

namespace kn::testing {

using namespace table;
namespace {

struct NumberCase {
    double value;
    const char* pattern;
    const char* expected;
};

TEST(DisplayFormat, NumbersFollowThePattern) {
    // -0.001 rounds to zero and is shown without a sign. 999.6 under "#,##0" rounds to 1000 and
    // then gets its group comma. "#.00" drops the zero before the point, and the section after ";"
    // does not apply to a positive value.
    const NumberCase cases[] = {
        {37.5, "#0.00", "37.50"},   {0, "#0.00", "0.00"},
        {-37.5, "#0.00", "-37.50"}, {-0.001, "#0.00", "0.00"},
        {0.005, "#0.00", "0.01"},   {1234567.891, "#,##0.##", "1,234,567.89"},
        {2.5, "#,##0.##", "2.5"},   {3, "#,##0.##", "3"},
        {999.6, "#,##0", "1,000"},  {0.5, "#.00", ".50"},
        {7, "000", "007"},          {37.5, "", "37.5"},
        {0.1, "", "0.1"},           {12.3456, "0.00;(0.00)", "12.35"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(formatNumber(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
    }
}

// The program runs under the C library locale that the desktop session sets; number texts keep a
// point and commas under every one of them.
class NumbersUnderLocale : public ::testing::TestWithParam<const char*> {};

TEST_P(NumbersUnderLocale, KeepAPointAndNoNegativeZero) {
    // Installed for the test's scope and removed when locale goes out of scope.
    const ScopedLocale locale(GetParam());
    if (!locale.installed()) {
        GTEST_SKIP() << locale.missingNote();
    }
    // 0.125 lies exactly halfway and gives "0.12", while 0.005 above is stored slightly above half
    // and gives "0.01". 1e20 with an empty pattern comes out in exponent form.
    const NumberCase cases[] = {
        {2.5, "#,##0.##", "2.5"},
        {1234.5, "#,##0.##", "1,234.5"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {-0.001, "#0.00", "0.00"},
        {-0.0, "#0.00", "0.00"},
        {-0.004, "#,##0.##", "0"},
        {0.125, "#0.00", "0.12"},
        {1234567.891, "#0.00", "1234567.89"},
        {37.5, "", "37.5"},
        {-0.1, "", "-0.1"},
        {1e20, "", "1e+20"},
        {0.5, "#.00", ".50"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(formatNumber(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
    }
    // The date pattern in LocaleFormats plays no part for a real field.
    EXPECT_EQ(formatValue(Value(2.5), FieldDef::real("R").withFormat("#0.00"), LocaleFormats{"dd.MM.yyyy", "", ""}),
              "2.50");
}

INSTANTIATE_TEST_SUITE_P(Locales, NumbersUnderLocale, ::testing::ValuesIn(kNumberTestLocales),
                         [](const auto& info) { return localeTestName(info.param); });

TEST(DisplayFormat, TimesFollowThePattern) {
    // 1 hour, 4 minutes, 5 seconds and 7 milliseconds: 3845007 ms.
    const TimeMs t = ((1 * 60 + 4) * 60 + 5) * 1000 + 7; // 1:04:05.007
    EXPECT_EQ(formatTimePattern(t, ""), "1:04:05");
    EXPECT_EQ(formatTimePattern(t, "h:mm:ss"), "1:04:05");
    // hh pads the hours, nn gives the minutes and zzz the milliseconds.
    EXPECT_EQ(formatTimePattern(t, "hh:nn:ss.zzz"), "01:04:05.007");
    EXPECT_EQ(formatTimePattern(t, "h:mm"), "1:04");
}

TEST(DisplayFormat, ValuesShowByFieldType) {
    const LocaleFormats formats{"dd.MM.yyyy", "AM", "PM"};
    EXPECT_EQ(formatValue(Value(), FieldDef::int32("I"), formats), "");
    EXPECT_EQ(formatValue(Value(-42), FieldDef::int32("I"), formats), "-42");
    EXPECT_EQ(formatValue(Value(makeDate(2004, 3, 7)), FieldDef::date("D"), formats), "07.03.2004");
    // 4493000 ms is 4493 s, that is 3600 + 14 * 60 + 53.
    EXPECT_EQ(formatValue(Value(4493000), FieldDef::time("T").withFormat("h:mm:ss"), formats), "1:14:53");
    EXPECT_EQ(formatValue(Value(false), FieldDef::boolean("B"), formats), "False");
    EXPECT_EQ(formatValue(Value(37.5), FieldDef::real("R").withFormat("#0.00"), formats), "37.50");
}

TEST(DisplayFormat, KeyTextsConvertToTheFieldType) {
    // Day first here, so "7/3/2004" is 7 March.
    const LocaleFormats formats{"d/M/yyyy", "AM", "PM"};
    EXPECT_EQ(parseFieldText("-12", FieldDef::int32("I"), formats), Value(-12));
    EXPECT_EQ(parseFieldText("+12", FieldDef::int32("I"), formats), Value(12));
    EXPECT_EQ(parseFieldText("", FieldDef::int32("I"), formats), Value());
    EXPECT_EQ(parseFieldText(" a b ", FieldDef::text("T", 9), formats), Value(std::string(" a b ")));
    EXPECT_EQ(parseFieldText("2.75", FieldDef::real("R"), formats), Value(2.75));
    EXPECT_EQ(parseFieldText("7/3/2004", FieldDef::date("D"), formats), Value(makeDate(2004, 3, 7)));
    EXPECT_EQ(parseFieldText("9:05:07", FieldDef::time("T"), formats), Value(((9 * 60 + 5) * 60 + 7) * 1000));
    EXPECT_EQ(parseFieldText("true", FieldDef::boolean("B"), formats), Value(true));
    EXPECT_THROW(parseFieldText("99999999999", FieldDef::int32("I"), formats), TableError);
    // Only a point separates decimals when parsing. Invalid dates such as 31 February, integers
    // out of range and unknown boolean words also throw TableError.
    EXPECT_THROW(parseFieldText("1,5", FieldDef::real("R"), formats), TableError);
    EXPECT_THROW(parseFieldText("31/2/2004", FieldDef::date("D"), formats), TableError);
    EXPECT_THROW(parseFieldText("yes", FieldDef::boolean("B"), formats), TableError);
}

} // namespace
} // namespace kn::testing
