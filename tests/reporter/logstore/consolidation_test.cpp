/*
 * Tests Consolidation::run, which walks the folders below Log, takes the day files within the load
 * range from the settings or the options, and can compact the older ones. It writes the escaped
 * records under one "<ORVTotal>" root to the combined log file. The result lists each source file
 * with its offset in that file, the number of day files and the compacted days, and an empty range
 * produces a warning through the observer instead of a file.
 */
#include "consolidation_fixture.h"

namespace kn::testing {
namespace {

using testing::Line;

TEST_F(ConsolidationTest, WritesTheFilesEscapedUnderOneRootInFolderOrder) {
    // With compaction off, records reach the combined file unmerged, so the whole text can be
    // compared byte for byte.
    setReporterKey("CompactDisabled", "1");
    writeDay(kToday, {"Tom & Jerry"});
    writeDay(kToday - 1, {"Caf\xE9"});
    // Only files with the day file extension count, so this one is neither copied nor counted.
    writeFile(log / "2004" / "3" / "notes.txt", "not a day file");

    const ConsolidationResult result = consolidate();

    EXPECT_EQ(result.dayFileCount, 2);
    Line today;
    today.day = "31";
    today.name = "Tom ^amp^ Jerry";
    Line yesterday;
    yesterday.day = "30";
    yesterday.name = "Caf^_i_^";
    // The two day files sit in one folder, and the 30th comes before the 31st in name order. The
    // ampersand in the name is escaped as "^amp^".
    EXPECT_EQ(combined(), "<ORVTotal>\r\n" + yesterday.text() + today.text() + "</ORVTotal>\r\n");
    ASSERT_EQ(result.sources.size(), 2u);
    // The first source starts right after the 12 bytes of the root's opening line.
    EXPECT_EQ(result.sources[0].offset, std::string("<ORVTotal>\r\n").size());
    EXPECT_EQ(result.sources[0].file, dayFilePath(log, kToday - 1));
    // Each later offset is the previous one plus the bytes of the day copied before it.
    EXPECT_EQ(result.sources[1].offset, result.sources[0].offset + yesterday.text().size());
    EXPECT_TRUE(observer.messages.empty());
}

TEST_F(ConsolidationTest, WalksEveryDepthBelowLogButNeverTakesFilesInLogItself) {
    setReporterKey("CompactDisabled", "1");
    // The file written directly into Log is skipped, so of five files written, four are counted.
    writeDay(kToday, {"in Log itself"}, log);
    writeDay(kToday - 1, {"deep"}, log / "2004" / "3" / "archive" / "old");
    writeDay(kToday - 2, {"month"}, log / "2004" / "3");
    writeDay(kToday - 3, {"flat"}, log / "misc");
    // A zero-padded name reads as the same day. Its "03" folder sorts before "3", so its record
    // comes first.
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

// By default the range is 180 days counting today: today minus 179 is inside and today minus 180
// is not. LastDays=1 then leaves only today.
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

// LastDays=0 leaves no day in range, so nothing is written and exactly one warning is raised.
TEST_F(ConsolidationTest, NoFileInTheRangeWarnsAndWritesNothing) {
    setReporterKey("AllRecords", "0");
    setReporterKey("LastDays", "0");
    writeDay(kToday, {"today"});

    EXPECT_EQ(consolidate().dayFileCount, 0);

    ASSERT_EQ(observer.noLogFilesWarnings.size(), 1u);
    EXPECT_EQ(observer.noLogFilesWarnings[0], "Log records files not found. Please, strat at least one task before.");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "orvtotal.xml"));
}

// A missing Log folder is handled like an empty range.
TEST_F(ConsolidationTest, NoLogFolderAtAllWarns) {
    EXPECT_EQ(consolidate().dayFileCount, 0);
    EXPECT_EQ(observer.noLogFilesWarnings.size(), 1u);
}

// At the default age of 30, only the day 30 days back is compacted, so "[CMP]" appears once. After
// the key is set to 0 on the next run, today is compacted too, and its two records of one task
// merge into 2:00:00.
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

// The options replace the settings: the combined file goes elsewhere and allRecords takes all
// three days, including the one 200 days back. writeCompacted=false compacts in memory only, so no
// ".cmp" file and no orvtotal.xml appear.
TEST_F(ConsolidationTest, ARunThatWritesNothingKeepsItsCombinedFileElsewhereAndCompactsInMemory) {
    setReporterKey("AllRecords", "0");
    setReporterKey("LastDays", "1");
    writeDay(kToday - 200, {"ancient"});
    writeDay(kToday - 30, {"old", "old"});
    writeDay(kToday, {"new"});
    testing::TempFolder elsewhere;
    ConsolidationOptions options;
    options.combinedLogFile = elsewhere.path() / "combined.xml";
    options.writeCompacted = false;
    options.allRecords = true;

    Consolidation consolidation(folder.path(), settings, clock, feedback, {}, options);
    const ConsolidationResult result = consolidation.run();
    EXPECT_EQ(consolidation.combinedLogPath(), elsewhere.path() / "combined.xml");
    EXPECT_EQ(result.dayFileCount, 3); // the settings' last day only, overridden
    EXPECT_EQ(result.compactedDays, (std::vector<Date>{kToday - 200, kToday - 30}));
    const std::string text = readFile(elsewhere.path() / "combined.xml");
    EXPECT_NE(text.find("ancient"), std::string::npos);
    EXPECT_NE(text.find("<Prolog>[CMP]</Prolog><Year>2004</Year><Month>3</Month><Day>1</Day>"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "orvtotal.xml"));
    EXPECT_FALSE(std::filesystem::exists(log / "2004" / "3" / "2004_3_1.cmp"));

    // A lastDays of 31 takes today and the day 30 days back, so two files are counted.
    ConsolidationOptions lastDay;
    lastDay.combinedLogFile = elsewhere.path() / "combined.xml";
    lastDay.allRecords = false;
    lastDay.lastDays = 31; // over the settings' 1
    EXPECT_EQ(Consolidation(folder.path(), settings, clock, feedback, {}, lastDay).run().dayFileCount, 2);
}

// A folder in place of the settings file stops the run before anything is written.
TEST_F(ConsolidationTest, AnUnreadableSettingsFileStopsTheConsolidation) {
    writeDay(kToday, {"new"});
    std::filesystem::create_directory(folder.path() / "kestrin.ini");
    EXPECT_THROW(consolidate(), IniReadError);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "orvtotal.xml"));
}

// Two files holding four lines in all: the bar's maximum becomes 6 and the run leaves it at 2, a
// third of the way.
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
    // The feedback is shared between runs, so the line count goes from 4 to 8 and the position
    // from 2 to 4.
    EXPECT_EQ(observer.lineCount, 8);
    EXPECT_EQ(feedback.progressPosition(), 4);
}

} // namespace
} // namespace kn::testing
