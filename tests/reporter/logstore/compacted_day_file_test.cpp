#include "loading_test_support.h"
#include "platform/file_read.h"
#include "reporter/logstore/compacted_day_file.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

using testing::Line;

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
        Line later = first;
        later.timeStart = "11:00:00";
        later.timeDelta = "0:30:00";
        original = first.text() + later.text();
        writeFile(dayFile, original);
    }

    DayFileBytes combine(CompactionSettings settings = {}) const {
        return readForCombining(dayFile, makeDate(2004, 3, 7), settings, today);
    }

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

TEST_F(CompactedDayFileTest, AnOldDayIsCopiedFromItsCompactedFileAndTheDayFileStaysAsItWas) {
    const DayFileBytes bytes = combine();
    EXPECT_EQ(bytes.source, compacted);
    EXPECT_FALSE(bytes.compactionFailed);
    EXPECT_NE(bytes.bytes.find("<TimeDelta>1:30:00</TimeDelta>"), std::string::npos);
    EXPECT_EQ(readFile(compacted), bytes.bytes);
    EXPECT_EQ(readFile(dayFile), original);
}

TEST_F(CompactedDayFileTest, ARecentDayOrDisabledCompactionCopiesTheDayFile) {
    EXPECT_EQ(combine(CompactionSettings{false, 100, {}}).bytes, original);
    EXPECT_EQ(combine(CompactionSettings{true, 0, {}}).bytes, original);
    EXPECT_FALSE(std::filesystem::exists(compacted));
}

TEST_F(CompactedDayFileTest, AnUpToDateCompactedFileIsReusedAndRebuiltOnceTheDayFileIsTouched) {
    combine();
    // A marker proves which way the bytes came.
    const auto builtTime = std::filesystem::last_write_time(compacted);
    writeFile(compacted, "reused\r\n");
    std::filesystem::last_write_time(compacted, builtTime);
    std::filesystem::last_write_time(dayFile, builtTime - std::chrono::seconds(1));
    EXPECT_EQ(combine().bytes, "reused\r\n");

    makeDayFileNewerThanCompacted();
    const DayFileBytes rebuilt = combine();
    EXPECT_NE(rebuilt.bytes.find("<TimeDelta>1:30:00</TimeDelta>"), std::string::npos);
    EXPECT_EQ(readFile(compacted), rebuilt.bytes);
}

TEST_F(CompactedDayFileTest, AnEmptyCompactedFileLeftByACrashIsRebuilt) {
    combine();
    const auto builtTime = std::filesystem::last_write_time(compacted);
    writeFile(compacted, "");
    std::filesystem::last_write_time(compacted, builtTime);
    std::filesystem::last_write_time(dayFile, builtTime - std::chrono::seconds(1));
    EXPECT_NE(combine().bytes.find("<TimeDelta>1:30:00</TimeDelta>"), std::string::npos);
    EXPECT_NE(readFile(compacted), "");
}

TEST_F(CompactedDayFileTest, ADayThatCannotBeCompactedIsCopiedAsItIs) {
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
    std::filesystem::create_directory(compacted); // a folder in the way of the file
    makeDayFileNewerThanCompacted();
    const DayFileBytes bytes = combine();
    EXPECT_TRUE(bytes.compactionFailed);
    EXPECT_EQ(bytes.bytes, original);
}

TEST_F(CompactedDayFileTest, AMissingDayFileIsAReadError) {
    std::filesystem::remove(dayFile);
    EXPECT_THROW(combine(), FileReadError);
}

} // namespace
} // namespace kn::testing
