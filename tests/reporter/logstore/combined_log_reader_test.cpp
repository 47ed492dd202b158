/*
 * Runs CombinedLogReader over in-memory combined log text and checks the records it delivers and
 * the problems it returns. readAll feeds the bytes through an istringstream in chunks of a chosen
 * size, collects each record handed to the callback, and keeps the returned problem list.
 * combinedOf builds a combined file by escaping a day's text and wrapping it in the ORVTotal root.
 * Tests cover fields, defaults, escapes, twelve-hour words, year bounds, element order, damage
 * with problem kinds and offsets, and chunk size.
 */
#include "loading_test_support.h"
#include "reporter/logstore/byte_escapes.h"
#include "reporter/logstore/combined_log_reader.h"

#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace kn::testing {
namespace {

using testing::Line;

struct ReadResult {
    std::vector<LogRecord> records;
    std::vector<ReadProblem> problems;
};

// The default chunk of 1 << 20 bytes (1,048,576) reads every small input in one piece. The empty
// braces construct the reader without the time designators the twelve-hour test passes.
ReadResult readAll(const std::string& bytes, std::size_t chunkSize = 1 << 20) {
    std::istringstream in(bytes);
    ReadResult result;
    result.problems = CombinedLogReader({}, chunkSize).read(in, [&](LogRecord&& record) {
        result.records.push_back(std::move(record));
    });
    return result;
}

std::string combinedOf(const std::string& dayBytes) {
    std::string text = "<ORVTotal>\r\n";
    // The whole day text, tags included, goes through the same escape the byte escape tests check.
    // Only '&' and high bytes change, so the tags stay readable.
    appendEscaped(dayBytes, text);
    return text + "</ORVTotal>\r\n";
}

std::vector<ReadProblemKind> kinds(const std::vector<ReadProblem>& problems) {
    std::vector<ReadProblemKind> result;
    for (const ReadProblem& p : problems) {
        result.push_back(p.kind);
    }
    return result;
}

TEST(CombinedLogReaderTest, ReadsEveryFieldOfARecord) {
    Line line;
    line.prolog = "[CMP]";
    line.timeStart = "9:05:07";
    line.timeEnd = "10:20:00.250";
    line.timeDelta = "1:14:53";
    line.project = "Garden\\Shed";
    line.taskId = "20040307123456";
    line.rate = "1250.5";

    const ReadResult result = readAll(combinedOf(line.text()));

    ASSERT_EQ(result.records.size(), 1u);
    EXPECT_TRUE(result.problems.empty());
    const LogRecord& r = result.records[0];
    EXPECT_EQ(r.prolog, "[CMP]");
    EXPECT_EQ(r.year, 2004);
    EXPECT_EQ(r.month, 3);
    EXPECT_EQ(r.day, 7);
    EXPECT_EQ(r.timeStart, parseTime("9:05:07"));
    // Times come back as milliseconds since midnight: 10:20:00.250 gives (620 * 60) * 1000 + 250 =
    // 37,200,250.
    EXPECT_EQ(r.timeEnd, ((10 * 60 + 20) * 60) * 1000 + 250);
    EXPECT_EQ(r.timeDelta, parseTime("1:14:53"));
    // The name was left at the Line default, which the damage cases show is "Paint".
    EXPECT_EQ(r.name, "Paint");
    EXPECT_EQ(r.project, "Garden\\Shed");
    EXPECT_EQ(r.taskId, "20040307123456");
    EXPECT_EQ(r.rate, 1250.5);
}

TEST(CombinedLogReaderTest, NamesWithoutTextAreUndefinedAndAMissingRateStaysEmpty) {
    // The first record has no Name, Project, Rate or Prolog element at all; the second has them
    // present but empty.
    const std::string noNameElements = "<TaskInstance><Year>2004</Year><Month>3</Month><Day>7</"
                                       "Day><TimeDelta>1:00:00</TimeDelta></TaskInstance>";
    Line emptyNames;
    emptyNames.name = "";
    emptyNames.project = "";
    emptyNames.rate = "";

    const ReadResult result = readAll("<ORVTotal>\r\n" + noNameElements + "\r\n" + emptyNames.text());

    ASSERT_EQ(result.records.size(), 2u);
    EXPECT_TRUE(result.problems.empty());
    for (const LogRecord& r : result.records) {
        EXPECT_EQ(r.name, "Undefined");
        EXPECT_EQ(r.project, "Undefined");
        EXPECT_FALSE(r.rate.has_value());
    }
    // Prolog tells the two apart: a missing element gives no value, an empty one gives an empty
    // string.
    EXPECT_FALSE(result.records[0].prolog.has_value());
    EXPECT_EQ(result.records[1].prolog, "");
}

TEST(CombinedLogReaderTest, NamesOfEveryByteValueLoadBackAsTheDayFileHeldThem) {
    std::string day;
    // Values 1 to 255 include '<', '>', '&', carriage return and line feed, so markup and
    // line-ending bytes inside a name must all survive. Record value - 1 belongs to byte value.
    for (int value = 1; value < 256; ++value) {
        Line line;
        line.name = "<" + std::string(1, static_cast<char>(value)) + ">";
        line.project = "P" + std::string(2, static_cast<char>(value));
        day += line.text();
    }
    const ReadResult result = readAll(combinedOf(day));
    ASSERT_EQ(result.records.size(), 255u);
    for (int value = 1; value < 256; ++value) {
        const LogRecord& r = result.records[static_cast<std::size_t>(value - 1)];
        EXPECT_EQ(r.name, "<" + std::string(1, static_cast<char>(value)) + ">") << "byte " << value;
        EXPECT_EQ(r.project, "P" + std::string(2, static_cast<char>(value))) << "byte " << value;
    }
}

TEST(CombinedLogReaderTest, EscapedAmpersandsAndMarkupBytesComeBack) {
    Line line;
    line.project = "Tom & Jerry && co";
    // Escaped, these three bytes carry '<', '&' and '>' inside their "^_", "_^" groups. The reader
    // must not take those characters for markup.
    line.name = "\xBC \xA6 \xBE";
    const ReadResult result = readAll(combinedOf(line.text()));
    ASSERT_EQ(result.records.size(), 1u);
    EXPECT_EQ(result.records[0].project, "Tom & Jerry && co");
    EXPECT_EQ(result.records[0].name, "\xBC \xA6 \xBE");
}

TEST(CombinedLogReaderTest, TimesWithTheLocalesTwelveHourWordsAreRead) {
    Line line;
    line.timeStart = "9:05:07 a.m.";
    line.timeEnd = "1:20:00 em";
    // The designator is read before or after the time. "em" adds twelve hours (1:20:00 becomes
    // 13:20:00), and "a.m." is read as the same 9:05:07 as plain digits.
    line.timeDelta = "fm 4:14:53";
    std::istringstream in(combinedOf(line.text()));
    std::vector<LogRecord> records;
    const auto problems = CombinedLogReader(TimeDesignators{"fm", "em"}).read(in, [&](LogRecord&& record) {
        records.push_back(std::move(record));
    });
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].timeStart, parseTime("9:05:07"));
    EXPECT_EQ(records[0].timeEnd, parseTime("13:20:00"));
    EXPECT_EQ(records[0].timeDelta, parseTime("4:14:53"));
}

// Plain digits are read by a short path, everything else by the general one; both must agree.
struct YearCase {
    const char* label;
    std::string text;
    // No value means the text must be rejected as unreadable.
    std::optional<int> year;
};

class YearTextTest : public ::testing::TestWithParam<YearCase> {};

TEST_P(YearTextTest, ReadsTheYearOrNamesItUnreadable) {
    const YearCase& c = GetParam();
    Line line;
    line.year = c.text;
    const ReadResult result = readAll(combinedOf(line.text()));
    ASSERT_EQ(result.records.size(), 1u);
    EXPECT_EQ(result.records[0].year, c.year);
    // The record is still delivered when its year is unreadable; exactly one problem is expected
    // then and none otherwise.
    EXPECT_EQ(result.problems.empty(), c.year.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, YearTextTest,
    ::testing::Values(YearCase{"FourDigits", "2004", 2004}, YearCase{"FirstYear", "1", 1},
                      YearCase{"LastYear", "9999", 9999}, YearCase{"Zero", "0", std::nullopt},
                      YearCase{"PastLastYear", "10000", std::nullopt},
                      YearCase{"NineDigits", "123456789", std::nullopt},
                      YearCase{"LargestInt", "2147483647", std::nullopt}, YearCase{"Blanks", " 2004\t", 2004},
                      YearCase{"Negative", "-4", std::nullopt}, YearCase{"LeadingZeros", "0000000002004", 2004},
                      YearCase{"TooLargeForAnInt", "12345678901", std::nullopt}, YearCase{"Plus", "+4", std::nullopt},
                      YearCase{"LetterInside", "20x4", std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

// The elements in the usual order are read by a short path; any other order by the general one.
TEST(CombinedLogReaderTest, ElementsInAnotherOrderGiveTheSameRecord) {
    Line line;
    line.prolog = "[CMP]";
    line.name = "Tom & Jerry";
    const std::string usual = line.text();
    const std::string inner = usual.substr(std::string_view("<TaskInstance>").size());
    std::vector<std::string> elements;
    // The loop stops at the "</" of the TaskInstance end tag. Each element is cut from its start
    // tag to the matching end tag, built from the tag name: "<Year>2004</Year>" has a six-byte
    // start tag and end tag "</Year>". This assumes no attributes or nested elements.
    for (std::size_t at = 0; inner.compare(at, 2, "</") != 0;) {
        const std::size_t startTagLength = inner.find('>', at) + 1 - at;
        const std::string endTag = "</" + inner.substr(at + 1, startTagLength - 1);
        const std::size_t end = inner.find(endTag, at) + endTag.size();
        elements.push_back(inner.substr(at, end - at));
        at = end;
    }
    // With a prolog set, a Line writes eleven child elements.
    ASSERT_EQ(elements.size(), 11u);
    std::string reversed = "<TaskInstance>";
    for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
        reversed += *e;
    }
    reversed += "</TaskInstance>\r\n";

    const ReadResult inOrder = readAll(combinedOf(usual));
    const ReadResult backwards = readAll(combinedOf(reversed));
    ASSERT_EQ(inOrder.records.size(), 1u);
    ASSERT_EQ(backwards.records.size(), 1u);
    EXPECT_EQ(backwards.records[0], inOrder.records[0]);
    EXPECT_TRUE(backwards.problems.empty());
}

struct DamageCase {
    const char* label;
    std::string bytes;
    std::size_t records;
    // Problem kinds are compared in order, one entry per reported problem.
    std::vector<ReadProblemKind> problems;
};

std::string damaged(std::string text, std::string_view from, std::string_view to) {
    // Only the first occurrence is replaced. The text must contain from, or find returns npos and
    // replace throws std::out_of_range.
    text.replace(text.find(from), from.size(), to);
    return text;
}

class DamagedLogTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedLogTest, LoadsWhatCanBeReadAndNamesWhatCannot) {
    const DamageCase& c = GetParam();
    const ReadResult result = readAll(c.bytes);
    EXPECT_EQ(result.records.size(), c.records);
    EXPECT_EQ(kinds(result.problems), c.problems);
}

const std::string kGood = Line{}.text();
// A record cut after 60 bytes, with no end tag.
const std::string kHalfLine = kGood.substr(0, 60);

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedLogTest,
    ::testing::Values(
        DamageCase{"HalfWrittenLastLine",
                   "<ORVTotal>\r\n" + kGood + kHalfLine + "</ORVTotal>\r\n",
                   1,
                   {ReadProblemKind::IncompleteRecord}},
        DamageCase{"HalfLineFollowedByTheNextFile",
                   "<ORVTotal>\r\n" + kHalfLine + kGood + kGood + "</ORVTotal>",
                   2,
                   {ReadProblemKind::IncompleteRecord}},
        DamageCase{"TwoBrokenLinesInARow",
                   kHalfLine + "\r\n" + kHalfLine + "\r\n" + kGood,
                   1,
                   {ReadProblemKind::IncompleteRecord, ReadProblemKind::IncompleteRecord}},
        DamageCase{"RawMarkupInAName", "<ORVTotal>" + damaged(kGood, "Paint", "a<b & c>d") + "</ORVTotal>", 1, {}},
        DamageCase{"MissingTags",
                   damaged(damaged(kGood, "<TimeEnd>10:00:00</TimeEnd>", ""), "<Name>Paint</Name>", "<Name>Paint"),
                   1,
                   {}},
        DamageCase{"MissingDay", damaged(kGood, "<Day>7</Day>", ""), 1, {ReadProblemKind::UnreadableValues}},
        DamageCase{"UnreadableYearAndTime",
                   damaged(damaged(kGood, "<Year>2004</Year>", "<Year>MMIV</Year>"), "10:00:00", "ten"),
                   1,
                   {ReadProblemKind::UnreadableValues}},
        DamageCase{"NulBytesBetweenRecords", kGood + std::string(40, '\0') + kGood, 2, {ReadProblemKind::StrayText}},
        DamageCase{"NulBytesInAName", damaged(kGood, "Paint", std::string("Pa\0nt", 5)), 1, {}},
        DamageCase{"EscapedByteOrderMark", combinedOf("\xEF\xBB\xBF" + kGood), 1, {}},
        DamageCase{"GarbageAndAnOrphanEndTag", "garbage\r\n</TaskInstance>" + kGood, 1, {ReadProblemKind::StrayText}},
        DamageCase{"NothingButTheRoot", "<ORVTotal>\r\n</ORVTotal>\r\n", 0, {}}, DamageCase{"Empty", "", 0, {}},
        DamageCase{"StartTagAtTheEnd", kGood + "<TaskInstance>", 1, {ReadProblemKind::IncompleteRecord}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CombinedLogReaderTest, ProblemsCarryTheirOffsetInTheFile) {
    const std::string bytes = kGood + "junk" + kGood + kHalfLine;
    const ReadResult result = readAll(bytes);
    ASSERT_EQ(result.problems.size(), 2u);
    // Offsets count bytes from the start of the input: "junk" begins right after the first record.
    EXPECT_EQ(result.problems[0].offset, kGood.size());
    // The half line begins after two records and the four bytes of "junk".
    EXPECT_EQ(result.problems[1].offset, 2 * kGood.size() + 4);
}

TEST(CombinedLogReaderTest, ChunkBoundariesChangeNothing) {
    // Tags, escapes and damage cut at every possible place by small chunks.
    Line special;
    special.name = "\x8A\x8D\x8A"; // escapes that hold a line feed and a carriage return
    special.project = "Tom & Jerry";
    // The reader must keep state across chunk edges. The half line is followed by a good record,
    // stray text sits between records, and a second half line comes after the root's end tag.
    const std::string mixed = combinedOf(kGood + special.text() + kHalfLine + kGood + "stray" + kGood) + kHalfLine;
    // Broken records with no end tag anywhere after them.
    const std::string neverEnding = "<ORVTotal>\r\n" + kHalfLine + kHalfLine + "\r\n" + kHalfLine;
    for (const std::string& bytes : {mixed, neverEnding}) {
        const ReadResult whole = readAll(bytes);
        // Sizes 1 to 16 cut short tags and five-byte escapes at every position. The results must
        // match the single-chunk read record for record, problem for problem and offset for
        // offset.
        for (std::size_t chunk : {1u, 2u, 3u, 7u, 13u, 14u, 15u, 16u, 64u}) {
            const ReadResult pieces = readAll(bytes, chunk);
            EXPECT_EQ(pieces.records, whole.records) << "chunk " << chunk;
            ASSERT_EQ(pieces.problems.size(), whole.problems.size()) << "chunk " << chunk;
            for (std::size_t i = 0; i < whole.problems.size(); ++i) {
                EXPECT_EQ(pieces.problems[i].kind, whole.problems[i].kind);
                EXPECT_EQ(pieces.problems[i].offset, whole.problems[i].offset);
            }
        }
    }
    const ReadResult mixedRead = readAll(mixed);
    // The records are kGood, special, the kGood after the half line and the kGood after "stray",
    // so special is at index 1.
    ASSERT_EQ(mixedRead.records.size(), 4u);
    EXPECT_EQ(mixedRead.records[1].name, "\x8A\x8D\x8A");
    // Each of the three half lines is reported, though no end tag ever follows any of them.
    EXPECT_EQ(kinds(readAll(neverEnding).problems), std::vector<ReadProblemKind>(3, ReadProblemKind::IncompleteRecord));
}

TEST(CombinedLogReaderTest, ManyBrokenRecordsInARowAreEachReported) {
    std::string bytes;
    for (int i = 0; i < 100'000; ++i) {
        // Each 24-byte fragment opens a record that never closes, giving 2,400,000 bytes of broken
        // records before one good record.
        bytes += "<TaskInstance><Year>2004";
    }
    // The second chunk size equals the whole input, so it is read in one piece. Both ways, every
    // fragment must be reported on its own.
    for (std::size_t chunk : {std::size_t{4096}, bytes.size() + kGood.size()}) {
        const ReadResult result = readAll(bytes + kGood, chunk);
        EXPECT_EQ(result.records.size(), 1u);
        EXPECT_EQ(result.problems.size(), 100'000u);
    }
}

TEST(CombinedLogReaderTest, AVeryLongLineIsReadAsOneRecord) {
    Line line;
    line.name = std::string(3'000'000, 'n');
    // The three-million-byte name spans at least 733 chunks of 4096 bytes. It must still make one
    // record with no problems; name is optional, hence the arrow.
    const ReadResult result = readAll(combinedOf(kGood + line.text() + kGood), 4096);
    ASSERT_EQ(result.records.size(), 3u);
    EXPECT_EQ(result.records[1].name->size(), 3'000'000u);
    EXPECT_TRUE(result.problems.empty());
}

} // namespace
} // namespace kn::testing
