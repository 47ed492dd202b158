#include "loading_test_support.h"
#include "reporter/logstore/consolidation.h"
#include "reporter/logstore/day_file_name.h"
#include "support/fixed_clock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kn::testing {
namespace {

using testing::Line;

const Date kToday = makeDate(2004, 3, 31);

class ConsolidationTest : public ::testing::Test {
protected:
    // A day log file of the given day in Log/<year>/<month>, holding one record per name.
    std::filesystem::path writeDay(Date day, std::initializer_list<std::string> names,
                                   const std::filesystem::path& below = {}) {
        const Ymd ymd = toYmd(day);
        std::string bytes;
        for (const std::string& name : names) {
            Line line;
            line.year = std::to_string(ymd.year);
            line.month = std::to_string(ymd.month);
            line.day = std::to_string(ymd.day);
            line.name = name;
            bytes += line.text();
        }
        const std::filesystem::path file = below.empty() ? dayFilePath(log, day) : below / dayFileName(day);
        writeFile(file, bytes);
        return file;
    }

    void setReporterKey(const char* key, const char* value) { settings.writeString("Reporter", key, value); }

    ConsolidationResult consolidate() { return Consolidation(folder.path(), settings, clock, feedback).run(); }

    std::string combined() const { return readFile(folder.path() / "orvtotal.xml"); }

    testing::TempFolder folder;
    std::filesystem::path log = folder.path() / "Log";
    IniFile settings{folder.path() / "kestrin.ini"};
    FixedClock clock{LocalDateTime{kToday, 12 * 3600 * 1000}};
    testing::RecordingObserver observer;
    LoadingFeedback feedback{observer};
};

TEST_F(ConsolidationTest, WritesTheFilesEscapedUnderOneRootInFolderOrder) {
    setReporterKey("CompactDisabled", "1");
    writeDay(kToday, {"Tom & Jerry"});
    writeDay(kToday - 1, {"Caf\xE9"});
    writeFile(log / "2004" / "3" / "notes.txt", "not a day file");

    const ConsolidationResult result = consolidate();

    EXPECT_EQ(result.dayFileCount, 2);
    Line today;
    today.day = "31";
    today.name = "Tom ^amp^ Jerry";
    Line yesterday;
    yesterday.day = "30";
    yesterday.name = "Caf^_i_^";
    EXPECT_EQ(combined(), "<ORVTotal>\r\n" + yesterday.text() + today.text() + "</ORVTotal>\r\n");
    ASSERT_EQ(result.sources.size(), 2u);
    EXPECT_EQ(result.sources[0].offset, std::string("<ORVTotal>\r\n").size());
    EXPECT_EQ(result.sources[0].file, dayFilePath(log, kToday - 1));
    EXPECT_EQ(result.sources[1].offset, result.sources[0].offset + yesterday.text().size());
    EXPECT_TRUE(observer.messages.empty());
}

TEST_F(ConsolidationTest, WalksEveryDepthBelowLogButNeverTakesFilesInLogItself) {
    setReporterKey("CompactDisabled", "1");
    writeDay(kToday, {"in Log itself"}, log);
    writeDay(kToday - 1, {"deep"}, log / "2004" / "3" / "archive" / "old");
    writeDay(kToday - 2, {"month"}, log / "2004" / "3");
    writeDay(kToday - 3, {"flat"}, log / "misc");
    writeFile(log / "2004" / "03" / "2004_03_07.tl", Line{}.text()); // read like 2004_3_7.tl

    const ConsolidationResult result = consolidate();

    EXPECT_EQ(result.dayFileCount, 5 - 1);
    const std::string text = combined();
    EXPECT_EQ(text.find("in Log itself"), std::string::npos);
    // Each folder's own files come before its sub-folders; folders go in name order.
    const auto at = [&](const char* name) { return text.find(name); };
    EXPECT_LT(at("<Day>7</Day>"), at("month"));
    EXPECT_LT(at("month"), at("deep"));
    EXPECT_LT(at("deep"), at("flat"));
}

TEST_F(ConsolidationTest, LoadRangeTakesTodayAndTheDaysBeforeItWithinLastDays) {
    setReporterKey("AllRecords", "0");
    setReporterKey("CompactDisabled", "1");
    writeDay(kToday, {"today"});
    writeDay(kToday - 179, {"oldest taken"});
    writeDay(kToday - 180, {"too old"});

    EXPECT_EQ(consolidate().dayFileCount, 2);
    EXPECT_NE(combined().find("oldest taken"), std::string::npos);
    EXPECT_EQ(combined().find("too old"), std::string::npos);

    setReporterKey("LastDays", "1");
    EXPECT_EQ(consolidate().dayFileCount, 1);
    EXPECT_EQ(combined().find("oldest taken"), std::string::npos);
    EXPECT_NE(combined().find("today"), std::string::npos);
}

TEST_F(ConsolidationTest, NoFileInTheRangeWarnsAndWritesNothing) {
    setReporterKey("AllRecords", "0");
    setReporterKey("LastDays", "0");
    writeDay(kToday, {"today"});

    EXPECT_EQ(consolidate().dayFileCount, 0);

    ASSERT_EQ(observer.noLogFilesWarnings.size(), 1u);
    EXPECT_EQ(observer.noLogFilesWarnings[0], "Log records files not found. Please, strat at least one task before.");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "orvtotal.xml"));
}

TEST_F(ConsolidationTest, NoLogFolderAtAllWarns) {
    EXPECT_EQ(consolidate().dayFileCount, 0);
    EXPECT_EQ(observer.noLogFilesWarnings.size(), 1u);
}

TEST_F(ConsolidationTest, ABadFileIsReportedAndTheOtherFilesOfItsFolderAreStillCopied) {
    const std::filesystem::path month = log / "2004" / "3";
    writeDay(kToday - 2, {"before"});
    writeFile(month / "notes.tl", Line{}.text());
    Line unreadableTime;
    unreadableTime.timeDelta = "later";
    writeFile(month / "2004_3_1.tl", Line{}.text() + unreadableTime.text());
    // A file that opens but cannot be read (even by root): the process's own memory at address 0.
    std::filesystem::create_symlink("/proc/self/mem", month / "2004_3_2.tl");
    writeDay(kToday, {"after"});

    const ConsolidationResult result = consolidate();

    EXPECT_EQ(observer.messages, (std::vector<std::string>{
                                     "Error in getfiles with " + month.string() + "\\2004_3_1.tl",
                                     "Error in getfiles with " + month.string() + "\\2004_3_2.tl",
                                     "Error in getfiles with " + month.string() + "\\notes.tl",
                                 }));
    const std::string text = combined();
    EXPECT_NE(text.find("before"), std::string::npos);
    EXPECT_NE(text.find("after"), std::string::npos);
    // The day that could not be compacted is copied as it is.
    EXPECT_NE(text.find("<TimeDelta>later</TimeDelta>"), std::string::npos);
    EXPECT_EQ(result.sources.size(), 3u);
    EXPECT_EQ(result.dayFileCount, 4);
}

TEST_F(ConsolidationTest, CompactsDaysOfTheCompactionAgeAndReadsTheKeysAtEveryRun) {
    writeDay(kToday - 30, {"old", "old"});
    writeDay(kToday, {"new", "new"});

    const ConsolidationResult result = consolidate();
    EXPECT_EQ(result.compactAfterDays, 30);
    std::string text = combined();
    EXPECT_EQ(text.find("[CMP]"), text.rfind("[CMP]")) << "only the old day is compacted";
    EXPECT_NE(text.find("<Prolog>[CMP]</Prolog><Year>2004</Year><Month>3</Month><Day>1</Day>"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(log / "2004" / "3" / "2004_3_1.cmp"));
    EXPECT_EQ(result.compactedDays, std::vector<Date>{kToday - 30});

    setReporterKey("CompactAfterDays", "0");
    const ConsolidationResult all = consolidate();
    EXPECT_EQ(all.compactAfterDays, 0);
    EXPECT_EQ(all.compactedDays, (std::vector<Date>{kToday - 30, kToday}));
    text = combined();
    EXPECT_NE(text.find("<Day>31</Day><TimeStart>9:00:00</TimeStart><TimeEnd>10:00:00</TimeEnd>"
                        "<TimeDelta>2:00:00</TimeDelta>"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(log / "2004" / "3" / "2004_3_31.cmp"));
}

TEST_F(ConsolidationTest, WrittenFilesTakeTheUmaskAndAReplacedOneKeepsItsMode) {
    writeDay(kToday - 30, {"old", "old"});
    writeDay(kToday, {"new"});
    const mode_t oldMask = ::umask(077);
    consolidate();
    ::umask(oldMask);
    const auto modeOf = [](const std::filesystem::path& file) {
        struct stat status {};
        EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
        return status.st_mode & 07777;
    };
    EXPECT_EQ(modeOf(folder.path() / "orvtotal.xml"), 0600u);
    EXPECT_EQ(modeOf(log / "2004" / "3" / "2004_3_1.cmp"), 0600u);

    ASSERT_EQ(::chmod((folder.path() / "orvtotal.xml").c_str(), 0640), 0);
    consolidate();
    EXPECT_EQ(modeOf(folder.path() / "orvtotal.xml"), 0640u);
}

TEST_F(ConsolidationTest, AnUnreadableSettingsFileStopsTheConsolidation) {
    writeDay(kToday, {"new"});
    std::filesystem::create_directory(folder.path() / "kestrin.ini");
    EXPECT_THROW(consolidate(), IniReadError);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "orvtotal.xml"));
}

TEST_F(ConsolidationTest, CountsLinesAndMovesTheBarThroughTheFirstThird) {
    setReporterKey("CompactDisabled", "1");
    writeDay(kToday, {"a", "b", "c"});
    writeDay(kToday - 1, {"d"});

    consolidate();
    EXPECT_EQ(observer.progressMaximum, 6);
    EXPECT_EQ(observer.positions.back(), 2);
    EXPECT_EQ(observer.lineCount, 4);
    EXPECT_EQ(feedback.lineCount(), 4);

    // A later consolidation goes on counting.
    consolidate();
    EXPECT_EQ(observer.lineCount, 8);
    EXPECT_EQ(feedback.progressPosition(), 4);
}

} // namespace
} // namespace kn::testing
