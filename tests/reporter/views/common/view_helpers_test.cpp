/*
 * Tests small view helpers: month names and numbers, splitting and joining comma lists, seconds
 * written as hours, and picking one of two values by a flag.
 */
#include "reporter/views/common/view_helpers.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

TEST(MonthNames, NamesAndNumbersRoundTripOnlyForExactEnglishNames) {
    for (int month = 1; month <= 12; ++month) {
        // MonthNumber returns the month as text, so each name maps back to its number string.
        EXPECT_EQ(MonthNumber(MonthName(month)), std::to_string(month));
    }
    EXPECT_EQ(MonthName(3), "March");
    EXPECT_EQ(MonthName(12), "December");
    for (const int outside : {0, 13, -1}) {
        // Any number outside 1 to 12 gives the name Undefined.
        EXPECT_EQ(MonthName(outside), "Undefined") << outside;
    }
    for (const char* text : {"may", "MAY", " May", "Undefined", ""}) {
        // Only the exact capitalised English name is known. Any other letter case, a leading
        // blank, Undefined itself and the empty string all give "0".
        EXPECT_EQ(MonthNumber(text), "0") << text;
    }
}

struct SplitCase {
    const char* text;
    std::vector<std::string> pieces;
};

class SplitListTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitListTest, PiecesAreTrimmed) {
    EXPECT_EQ(SplitList(GetParam().text, ','), GetParam().pieces);
}

// SplitList cuts at every separator and trims the blanks round each piece. An empty text gives no
// pieces and a trailing comma adds no empty piece, but an empty piece between two commas stays; a
// backslash is no separator.
INSTANTIATE_TEST_SUITE_P(Texts, SplitListTest,
                         ::testing::Values(SplitCase{"A, B,C ", {"A", "B", "C"}}, SplitCase{"", {}},
                                           SplitCase{"Clients\\Acme", {"Clients\\Acme"}}, SplitCase{"A,", {"A"}},
                                           SplitCase{"A,,B", {"A", "", "B"}},
                                           SplitCase{"  Paint  ,  Meetings & Calls", {"Paint", "Meetings & Calls"}}));

TEST(JoinList, JoinsWithCommaAndBlankAndSplitsBack) {
    const std::vector<std::string> names = {"Clients\\Acme", "Internal", "Garden"};
    // Names are joined with a comma and a blank, and because SplitList trims, splitting that text
    // gives the same names back.
    EXPECT_EQ(joinList(names), "Clients\\Acme, Internal, Garden");
    EXPECT_EQ(SplitList(joinList(names), ','), names);
    EXPECT_EQ(joinList({}), "");
}

TEST(HoursText, HoursStayUnpaddedAndMayPassADay) {
    const std::pair<long long, const char*> cases[] = {{0, "0:00:00"},
                                                       {59, "0:00:59"},
                                                       {3600 + 5 * 60 + 9, "1:05:09"},
                                                       {130 * 3600 + 5 * 60 + 9, "130:05:09"},
                                                       {24 * 3600, "24:00:00"}};
    for (const auto& [seconds, text] : cases) {
        // Hours are neither padded nor wrapped at a day: 130 hours, 5 minutes and 9 seconds is
        // 130:05:09, and exactly one day is 24:00:00.
        EXPECT_EQ(hoursText(seconds), text) << seconds;
    }
}

TEST(ChooseValue, TakesTheFirstWhenSet) {
    EXPECT_EQ(ChooseValue(true, 1, 2), 1);
    // The explicit std::string argument turns both literals into strings, so the check compares
    // text and not pointers.
    EXPECT_EQ(ChooseValue<std::string>(false, "a", "b"), "b");
}

} // namespace
} // namespace kn::testing
