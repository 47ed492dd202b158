/*
 * Tests compactDayLines, which turns a day's record lines into one CR LF line for each project and
 * task name, ignoring letter case, in the order the groups first appear. A merged line keeps the
 * first record's fields, takes the last record's end time, sums the spent times and gets the
 * "[CMP]" prolog. The task helper builds records that differ only in project, name and times, and
 * linesOf splits the result back into lines for tagValue to inspect. A spent time that cannot be
 * read in a group of two or more records throws CompactionError, while a lone record and a cut-off
 * line pass through unread.
 */
#include "loading_test_support.h"
#include "reporter/logstore/compaction.h"
#include "reporter/logstore/record_line.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

using testing::Line;

// Only project, name and the three times are set; every other field keeps the Line default, so
// records built here differ only where a test says so.
Line task(std::string project, std::string name, std::string start, std::string end, std::string spent) {
    Line line;
    line.project = std::move(project);
    line.name = std::move(name);
    line.timeStart = std::move(start);
    line.timeEnd = std::move(end);
    line.timeDelta = std::move(spent);
    return line;
}

// Splits on CR LF and fails the test if the text does not end with one, since the compacted output
// ends every line that way.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The three records merge as 1:00 + 0:30 + 0:15 = 1:45. The start time, name, task id and rate
// come from the first record; the second's different id and rate are dropped, and the upper-case
// "X" still joins the group.
TEST(CompactionTest, MergesOneProjectsTaskWithoutRegardToLetterCase) {
    Line first = task("A", "x", "9:00:00", "10:00:00", "1:00:00");
    first.taskId = "first";
    first.rate = "1000";
    Line second = task("A", "x", "11:00:00", "11:30:00", "0:30:00");
    second.taskId = "second";
    second.rate = "9999";
    const Line third = task("A", "X", "12:00:00", "12:15:00", "0:15:00");

    const auto lines = linesOf(compactDayLines(first.text() + second.text() + third.text()));

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(tagValue(lines[0], "TimeStart"), "9:00:00");
    EXPECT_EQ(tagValue(lines[0], "TimeEnd"), "12:15:00");
    EXPECT_EQ(tagValue(lines[0], "TimeDelta"), "1:45:00");
    EXPECT_EQ(tagValue(lines[0], "Prolog"), "[CMP]");
    EXPECT_EQ(tagValue(lines[0], "Name"), "x");
    EXPECT_EQ(tagValue(lines[0], "TaskId"), "first");
    EXPECT_EQ(tagValue(lines[0], "Rate"), "1000");
}

// With the designators given, "12:30:00 fm" reads as half an hour, as 12:30 before noon would.
// Adding 1:15 gives 1:45, and the end time is copied as text with its designator.
TEST(CompactionTest, SpentTimesWithTheLocalesTwelveHourWordsAreAdded) {
    const std::string day = task("A", "x", "9:00:00 fm", "12:30:00 em", "12:30:00 fm").text() +
                            task("A", "x", "1:00:00 em", "2:15:00 em", "1:15:00 fm").text();
    const auto lines = linesOf(compactDayLines(day, TimeDesignators{"fm", "em"}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(tagValue(lines[0], "TimeDelta"), "1:45:00");
    EXPECT_EQ(tagValue(lines[0], "TimeEnd"), "2:15:00 em");
}

// The second A/x record merges into the group first seen on the second line, giving 0:10 + 0:10 =
// 0:20. B/y stays a group of its own because the name differs.
TEST(CompactionTest, KeepsGroupsApartAndInTheOrderTheyFirstAppear) {
    const std::string day = task("B", "x", "8:00:00", "9:00:00", "1:00:00").text() +
                            task("A", "x", "9:00:00", "9:10:00", "0:10:00").text() +
                            task("B", "y", "9:10:00", "9:20:00", "0:10:00").text() +
                            task("A", "x", "9:20:00", "9:30:00", "0:10:00").text();
    const auto lines = linesOf(compactDayLines(day));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(tagValue(lines[0], "Project"), "B");
    EXPECT_EQ(tagValue(lines[0], "Name"), "x");
    EXPECT_EQ(tagValue(lines[1], "Project"), "A");
    EXPECT_EQ(tagValue(lines[1], "TimeDelta"), "0:20:00");
    EXPECT_EQ(tagValue(lines[2], "Name"), "y");
}

// Both spellings fold into one group, so 1:00 + 0:30 = 1:30.
TEST(CompactionTest, FoldsTheLetterCaseOfAccentedLetters) {
    // E acute and S caron in Windows-1252, lower and upper case.
    const std::string day = task("Caf\xE9",
                                 "\x9A"
                                 "kola",
                                 "8:00:00", "9:00:00", "1:00:00")
                                .text() +
                            task("CAF\xC9",
                                 "\x8A"
                                 "KOLA",
                                 "9:00:00", "9:30:00", "0:30:00")
                                .text();
    const auto lines = linesOf(compactDayLines(day));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(tagValue(lines[0], "TimeDelta"), "1:30:00");
}

// 20:00:00 + 5:30:15 = 25:30:15; the whole day is dropped and 1:30:15 is written.
TEST(CompactionTest, WritesOnlyThePartOfTheSpentTimeBeyondWholeDays) {
    const std::string day = task("A", "x", "0:00:00", "20:00:00", "20:00:00").text() +
                            task("A", "x", "20:00:00", "23:59:59", "5:30:15").text();
    const auto lines = linesOf(compactDayLines(day));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(tagValue(lines[0], "TimeDelta"), "1:30:15");
}

// "09:30:00 AM" reads as 9:30, the half second of "0:29:59.500" is lost from the written total,
// and the hours-and-minutes "0:00" reads as zero: 9:30:00 + 0:29:59 = 9:59:59.
TEST(CompactionTest, ReadsTheTimesATrackerMayWrite) {
    const std::string day = task("A", "x", "9:00", "9:30", "09:30:00 AM").text() +
                            task("A", "x", "9:30", "10:00", "0:29:59.500").text() +
                            task("A", "x", "10:00", "10:30", "0:00").text();
    const auto lines = linesOf(compactDayLines(day));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(tagValue(lines[0], "TimeDelta"), "9:59:59");
}

// Either position fails: a merged group must read the spent time of its first record as well as
// its later ones.
TEST(CompactionTest, FailsWhenAMergedSpentTimeCannotBeRead) {
    const std::string unreadableLater =
        task("A", "x", "9:00:00", "10:00:00", "1:00:00").text() + task("A", "x", "10:00:00", "11:00:00", "").text();
    EXPECT_THROW(compactDayLines(unreadableLater), CompactionError);
    const std::string unreadableFirst =
        task("A", "x", "9:00:00", "10:00:00", "soon").text() + task("A", "x", "10:00:00", "11:00:00", "1:00:00").text();
    EXPECT_THROW(compactDayLines(unreadableFirst), CompactionError);
}

// A group of one record is copied as it is, so an unreadable spent time passes through without an
// error.
TEST(CompactionTest, TakesTheFirstRecordOfAGroupWithoutReadingItsTimes) {
    const std::string day = task("A", "x", "9:00:00", "10:00:00", "soon").text();
    const auto lines = linesOf(compactDayLines(day));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(tagValue(lines[0], "TimeDelta"), "soon");
}

// Both records lose their CR LF and are wrapped in a leading blank line, a lone LF, a line of
// spaces, a stray CR and trailing blank lines. They still merge into 1:00 + 1:00 = 2:00.
TEST(CompactionTest, SplitsLinesAtAnyLineEndAndSkipsBlankLines) {
    std::string first = task("A", "x", "9:00:00", "10:00:00", "1:00:00").text();
    std::string second = task("A", "x", "10:00:00", "11:00:00", "1:00:00").text();
    first.resize(first.size() - 2);
    second.resize(second.size() - 2);
    const std::string day = "\r\n" + first + "\n  \r\r\n" + second + "\r\n\r\n";
    const auto lines = linesOf(compactDayLines(day));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(tagValue(lines[0], "TimeDelta"), "2:00:00");
}

// The line cut before its spent time is written as it is after the merged group. The two whole
// records around it still merge to 2:00, because the group first appears before the broken line.
TEST(CompactionTest, KeepsALineBrokenOffAsItIsInsteadOfMergingIt) {
    const std::string whole = task("A", "x", "9:00:00", "10:00:00", "1:00:00").text();
    const std::string broken = whole.substr(0, whole.find("<TimeDelta>"));
    const auto lines = linesOf(compactDayLines(whole + broken + "\r\n" + whole));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(tagValue(lines[0], "TimeDelta"), "2:00:00");
    EXPECT_EQ(lines[1], broken);
}

TEST(CompactionTest, AnEmptyDayStaysEmpty) {
    EXPECT_EQ(compactDayLines(""), "");
}

} // namespace
} // namespace kn::testing
