/*
 * Tests readForCombining, which returns the bytes used for one day: either the records kept in a
 * sealed compacted file (the same stem with ".cmp") or the day log file as it is. The choice
 * depends on the day's age, the compaction settings, which file was written last and whether the
 * compacted file's seal still checks out. The fixture writes a day of two records of one task and
 * reads it with today fixed 55 days after that day. Each test then changes one of those inputs and
 * checks the returned bytes, their source, the compactionFailed flag and what is left on disk.
 */
#include "loading_test_support.h"
#include "platform/file_read.h"
#include "reporter/logstore/compacted_day_file.h"
#include "reporter/logstore/compacted_seal.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

using testing::Line;

// A day is due once today minus the day reaches the age. With age 30, the day 30 days back is due
// and the day 29 days back is not. Age 0 takes today itself but never a future day, and an age of
// a hundred million days is never reached.
TEST(CompactionAgeTest, ADayIsDueOnceItIsTheAgeOld) {
    const Date today = makeDate(2004, 3, 31);
    EXPECT_TRUE(isDueForCompaction(today - 30, today, 30));
    EXPECT_FALSE(isDueForCompaction(today - 29, today, 30));
    EXPECT_TRUE(isDueForCompaction(today, today, 0));
    EXPECT_FALSE(isDueForCompaction(today + 1, today, 0));
    EXPECT_FALSE(isDueForCompaction(today, today, 100'000'000));
}

class CompactedDayFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The second record copies the first one's task and adds 0:30:00 of spent time, so a
        // merged day shows 1:30:00 while the raw file has two lines.
        Line later = first;
        later.timeStart = "11:00:00";
        later.timeDelta = "0:30:00";
        original = first.text() + later.text();
        writeFile(dayFile, original);
    }

    // Today is 55 days after the day, so with the default settings the day is old enough to be
    // compacted, as the first test shows.
    DayFileBytes combine(CompactionSettings settings = {}) const {
        return readForCombining(dayFile, makeDate(2004, 3, 7), settings, today);
    }

    // One second ahead of the compacted file is enough for the day file to count as changed since
    // the compacted file was built.
    void makeDayFileNewerThanCompacted() const {
        const auto compactedTime = std::filesystem::last_write_time(compacted);
        std::filesystem::last_write_time(dayFile, compactedTime + std::chrono::seconds(1));
    }

    testing::TempFolder folder;
    std::filesystem::path dayFile = folder.path() / "2004_3_7.tl";
    std::filesystem::path compacted = folder.path() / "2004_3_7.cmp";
    Date today = makeDate(2004, 5, 1);
    Line first;
    std::string original;
};

// Compaction writes the sibling file, reports it as the source and never rewrites the day log
// file.
TEST_F(CompactedDayFileTest, AnOldDayIsCopiedFromItsCompactedFileAndTheDayFileStaysAsItWas) {
    const DayFileBytes bytes = combine();
    EXPECT_EQ(bytes.source, compacted);
    EXPECT_FALSE(bytes.compactionFailed);
    EXPECT_NE(bytes.bytes.find("<TimeDelta>1:30:00</TimeDelta>"), std::string::npos);
    // The file on disk is the returned record lines followed by the seal; the caller gets only the
    // lines.
    EXPECT_EQ(readFile(compacted), sealCompacted(bytes.bytes));
    EXPECT_EQ(readFile(dayFile), original);
}

TEST_F(CompactedDayFileTest, ARecentDayOrDisabledCompactionCopiesTheDayFile) {
    // The first setting leaves the day recent, since a 100-day age is more than the 55 days gone
    // by. The second turns compaction off even though age 0 would make the day due. Neither one
    // creates a compacted file.
    EXPECT_EQ(combine(CompactionSettings{false, 100, {}}).bytes, original);
    EXPECT_EQ(combine(CompactionSettings{true, 0, {}}).bytes, original);
    EXPECT_FALSE(std::filesystem::exists(compacted));
}

TEST_F(CompactedDayFileTest, AnUpToDateCompactedFileIsReusedAndRebuiltOnceTheDayFileIsTouched) {
    combine();
    // A marker proves which way the bytes came.
    const auto builtTime = std::filesystem::last_write_time(compacted);
    // The marker is sealed and gets back its old write time, and the day file is put one second
    // earlier. The file therefore looks like a valid, up-to-date build, and getting "reused" back
    // proves that it was read and not rebuilt.
    writeFile(compacted, sealCompacted("reused\r\n"));
    std::filesystem::last_write_time(compacted, builtTime);
    std::filesystem::last_write_time(dayFile, builtTime - std::chrono::seconds(1));
    EXPECT_EQ(combine().bytes, "reused\r\n");

    // Once the day file is newer, the stale marker is thrown away and the compacted file is
    // rebuilt from the day file.
    makeDayFileNewerThanCompacted();
    const DayFileBytes rebuilt = combine();
    EXPECT_NE(rebuilt.bytes.find("<TimeDelta>1:30:00</TimeDelta>"), std::string::npos);
    EXPECT_EQ(readFile(compacted), sealCompacted(rebuilt.bytes));
}

// What a crash can leave under the compacted file's name while the day log file stays older.
TEST_F(CompactedDayFileTest, ATornCompactedFileIsRebuiltNeverCopied) {
    combine();
    const std::string sealed = readFile(compacted);
    // Unsealing the freshly built file gives the bare record lines that each rebuild must produce
    // again.
    const std::string lines = *unsealCompacted(sealed);
    std::string flipped = sealed;
    // XOR with 0x20 changes one byte in the middle of the record lines, so only the seal can tell
    // that the file differs.
    flipped[lines.size() / 2] ^= 0x20;
    const std::pair<const char*, std::string> torn[] = {
        {"empty", ""},
        {"cut inside a line", sealed.substr(0, sealed.size() / 2)},
        {"cut after the lines", lines},
        {"cut inside the seal", sealed.substr(0, sealed.size() - 3)},
        {"zeros", std::string(sealed.size(), '\0')},
        {"a changed byte", flipped},
    };
    for (const auto& [what, bytes] : torn) {
        SCOPED_TRACE(what);
        // Each pass puts back the up-to-date timestamps, so the seal check is the only thing that
        // can reject the torn file. The file is then rebuilt and rewritten with its full sealed
        // bytes.
        const auto builtTime = std::filesystem::last_write_time(compacted);
        writeFile(compacted, bytes);
        std::filesystem::last_write_time(compacted, builtTime);
        std::filesystem::last_write_time(dayFile, builtTime - std::chrono::seconds(1));
        const DayFileBytes rebuilt = combine();
        EXPECT_EQ(rebuilt.bytes, lines);
        EXPECT_EQ(readFile(compacted), sealed);
    }
}

TEST_F(CompactedDayFileTest, ADayThatCannotBeCompactedIsCopiedAsItIs) {
    // An empty spent time in the second record of the same task makes merging fail. The day is
    // then returned uncompacted from the day file, with the failure flagged and no exception.
    Line broken = first;
    broken.timeDelta = "";
    const std::string unreadable = first.text() + broken.text();
    writeFile(dayFile, unreadable);
    const DayFileBytes bytes = combine();
    EXPECT_TRUE(bytes.compactionFailed);
    EXPECT_EQ(bytes.source, dayFile);
    EXPECT_EQ(bytes.bytes, unreadable);
}

TEST_F(CompactedDayFileTest, ACompactedFileThatCannotBeWrittenLeavesTheDayUncompacted) {
    // The write time of the folder puts the day file ahead of it, so a rebuild is tried. Writing
    // over a folder fails, and the day still comes back as its original bytes.
    std::filesystem::create_directory(compacted); // a folder in the way of the file
    makeDayFileNewerThanCompacted();
    const DayFileBytes bytes = combine();
    EXPECT_TRUE(bytes.compactionFailed);
    EXPECT_EQ(bytes.bytes, original);
}

TEST_F(CompactedDayFileTest, AMissingDayFileIsAReadError) {
    // A day file that cannot be read is not treated like a failed compaction: the FileReadError
    // reaches the caller.
    std::filesystem::remove(dayFile);
    EXPECT_THROW(combine(), FileReadError);
}

} // namespace
} // namespace kn::testing
