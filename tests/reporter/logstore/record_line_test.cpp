/*
 * Tests the line-level helpers of the log store: reading and replacing the first value of a named
 * element in a raw line, turning an optional rate into whole-number text, and writing a day's
 * records as element lines. Each tag case goes through both tagValue and replaceTagValue, so one
 * input fixes the read and the write together. The writer test builds one line template and fills
 * in the two rate texts it expects.
 */
#include "reporter/logstore/record_line.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

namespace kn::testing {
namespace {

// One line, the text expected from its first Name element, and the line after replacement; an
// absent or unterminated element reads as empty text and leaves the line unchanged.
struct TagCase {
    const char* line;
    const char* value;
    const char* replaced; // the line with the value replaced by "X"
};

class TagValueTest : public ::testing::TestWithParam<TagCase> {};

// The same line feeds both calls, and the replacement keeps everything outside the first Name
// element, including any later Name element.
TEST_P(TagValueTest, ReadsAndReplacesTheFirstElement) {
    const TagCase& c = GetParam();
    EXPECT_EQ(tagValue(c.line, "Name"), c.value);
    EXPECT_EQ(replaceTagValue(c.line, "Name", "X"), c.replaced);
}

// A '<' inside the value does not end it; only the matching end tag after the start tag does.
INSTANTIATE_TEST_SUITE_P(Lines, TagValueTest,
                         ::testing::Values(TagCase{"<Year>1</Year><Name>Paint</Name><Rate>0</Rate>", "Paint",
                                                   "<Year>1</Year><Name>X</Name><Rate>0</Rate>"},
                                           TagCase{"<Name></Name>", "", "<Name>X</Name>"},
                                           TagCase{"<Name>a</Name><Name>b</Name>", "a", "<Name>X</Name><Name>b</Name>"},
                                           TagCase{"<Name>a<b</Name>", "a<b", "<Name>X</Name>"},
                                           TagCase{"<Project>p</Project>", "", "<Project>p</Project>"},
                                           TagCase{"<Name>no end", "", "<Name>no end"},
                                           TagCase{"no start</Name>", "", "no start</Name>"},
                                           // An end tag before the start tag does not count as its end.
                                           TagCase{"</Name><Name>v</Name>", "v", "</Name><Name>X</Name>"}));

struct RateCase {
    std::optional<double> rate;
    const char* text;
};

class RateTextTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateTextTest, RoundsHalvesToTheEvenNeighbour) {
    EXPECT_EQ(rateText(GetParam().rate), GetParam().text);
}

// Halves go to the even neighbour, so 1250.5 gives 1250 and 1251.5 gives 1252, -2.5 gives -2 and
// -3.5 gives -4; -0.4 prints as 0 with no sign, and a missing rate or NaN prints 0.
INSTANTIATE_TEST_SUITE_P(Rates, RateTextTest,
                         ::testing::Values(RateCase{1250.5, "1250"}, RateCase{1251.5, "1252"}, RateCase{2500, "2500"},
                                           RateCase{0.5, "0"}, RateCase{1.5, "2"}, RateCase{2.4999, "2"},
                                           RateCase{-0.4, "0"}, RateCase{-2.5, "-2"}, RateCase{-3.5, "-4"},
                                           RateCase{std::nullopt, "0"}, RateCase{std::nan(""), "0"}));

TEST(WriteDayRecordsTest, WritesTheLayoutOfDayFilesWithTheDaysNumbers) {
    LogRecord record;
    record.prolog = "[CMP]";
    record.year = 1999; // the day's numbers win over the record's
    // 9:05:07 plus 450 ms; the written start time drops the milliseconds.
    record.timeStart = ((9 * 60 + 5) * 60 + 7) * 1000 + 450;
    record.timeEnd = (10 * 60 + 20) * 60 * 1000;
    record.timeDelta = ((1 * 60 + 14) * 60 + 53) * 1000;
    // The name holds a non-ASCII byte and an ampersand, which the expected line carries through
    // unescaped.
    record.name = "Caf\xE9 & more";
    record.project = "Garden\\Shed";
    record.taskId = "20040307123456";
    record.rate = 1250.5;
    LogRecord withoutRate = record;
    withoutRate.rate.reset();
    // The second copy differs only in having no rate, so its line must show 0.
    const LogRecord records[] = {record, withoutRate};

    std::ostringstream out;
    writeDayRecords(out, makeDate(2004, 3, 7), records);

    // Prolog is written empty even though the record has one, hours take no leading zero, and each
    // line ends with CR LF.
    const std::string line = "<TaskInstance><Prolog></Prolog><Year>2004</Year><Month>3</Month><Day>7</Day>"
                             "<TimeStart>9:05:07</TimeStart><TimeEnd>10:20:00</TimeEnd><TimeDelta>1:14:53</TimeDelta>"
                             "<Name>Caf\xE9 & more</Name><Project>Garden\\Shed</Project>"
                             "<TaskId>20040307123456</TaskId><Rate>RATE</Rate></TaskInstance>\r\n";
    std::string first = line;
    first.replace(first.find("RATE"), 4, "1250");
    std::string second = line;
    second.replace(second.find("RATE"), 4, "0");
    EXPECT_EQ(out.str(), first + second);
}

} // namespace
} // namespace kn::testing
