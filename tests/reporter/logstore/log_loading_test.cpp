/*
 * Tests the start-up path from day log files to loaded records. The fixture writes day files into
 * a temporary Log folder and runs Consolidation with a clock fixed on 31 March 2004. It then loads
 * the combined file through loadCombinedLog and collects each record. A day 40 days back is
 * compacted, while today's file is copied as it is, so tests compare both routes. They check that
 * names of every byte value survive, that very long lines load, that the bar runs from one third
 * to full, and that unreadable records give one warning naming each day file.
 */
#include "loading_test_support.h"
#include "platform/file_read.h"
#include "reporter/logstore/consolidation.h"
#include "reporter/logstore/day_file_name.h"
#include "reporter/logstore/log_loading.h"
#include "support/fixed_clock.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

using testing::Line;

const Date kToday = makeDate(2004, 3, 31);

// Day log files through consolidation and loading, as the start-up runs them.
class LogLoadingTest : public ::testing::Test {
protected:
    // Consolidation runs first because it writes the orvtotal.xml that the loader reads from the
    // same folder. Its sources and the shared feedback are passed along to the load.
    std::vector<LogRecord> start() {
        const ConsolidationResult consolidated = Consolidation(folder.path(), settings, clock, feedback).run();
        std::vector<LogRecord> records;
        const std::int64_t loaded = loadCombinedLog(folder.path() / "orvtotal.xml", consolidated.sources, feedback,
                                                    [&](LogRecord&& record) { records.push_back(std::move(record)); });
        EXPECT_EQ(loaded, static_cast<std::int64_t>(records.size()));
        return records;
    }

    // Concatenates the lines' texts with no separator, since each already ends in CR LF. Writes
    // them to the day's path under Log and returns that path.
    std::filesystem::path writeDay(Date day, const std::vector<Line>& lines) {
        std::string bytes;
        for (const Line& line : lines) {
            bytes += line.text();
        }
        const std::filesystem::path file = dayFilePath(folder.path() / "Log", day);
        writeFile(file, bytes);
        return file;
    }

    static Line named(std::string project, std::string name) {
        Line line;
        line.project = std::move(project);
        line.name = std::move(name);
        return line;
    }

    testing::TempFolder folder;
    IniFile settings{folder.path() / "kestrin.ini"};
    FixedClock clock{LocalDateTime{kToday, 0}};
    testing::RecordingObserver observer;
    LoadingFeedback feedback{observer};
};

TEST_F(LogLoadingTest, NamesComeBackAsTheDayFilesHoldThem) {
    const std::vector<std::pair<std::string, std::string>> names = {
        {"Tom & Jerry", "A && B"}, {"Caf\xE9", "\xBC of the job"}, {"\xA6\x80\x9F", "\x8A\x8D"}, {"<b>", "x > y"}};
    std::vector<Line> lines;
    for (const auto& [project, name] : names) {
        lines.push_back(named(project, name));
    }
    writeDay(kToday, lines);      // copied as it is
    writeDay(kToday - 40, lines); // compacted

    const std::vector<LogRecord> records = start();

    // Each name pair appears twice, the compacted old day first and then today's copy, so record i
    // matches names[i % names.size()].
    ASSERT_EQ(records.size(), 2 * names.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].project, names[i % names.size()].first);
        EXPECT_EQ(records[i].name, names[i % names.size()].second);
    }
    EXPECT_EQ(records[0].prolog, "[CMP]");
    EXPECT_TRUE(observer.warnings.empty());
}

TEST_F(LogLoadingTest, NamesOfEveryByteValueComeBackFromCopiedAndCompactedDays) {
    std::vector<Line> today;
    std::vector<Line> old;
    for (int value = 1; value < 256; ++value) {
        // The name is one byte between brackets, and the loop covers every value from 1 to 255.
        const std::string name = "[" + std::string(1, static_cast<char>(value)) + "]";
        // Projects of their own, so that compaction merges none of them ("[a]" and "[A]" would be one task).
        today.push_back(named(std::to_string(value), name));
        // A line break inside a name would split the line that compaction reads.
        if (value != '\r' && value != '\n') {
            old.push_back(named(std::to_string(value), name));
        }
    }
    writeDay(kToday, today);
    writeDay(kToday - 40, old);

    const std::vector<LogRecord> records = start();

    ASSERT_EQ(records.size(), old.size() + today.size());
    // Old-day records come first, in the order written, each with the [CMP] prolog; today's
    // records follow them.
    for (std::size_t i = 0; i < old.size(); ++i) {
        EXPECT_EQ(records[i].name, old[i].name);
        EXPECT_EQ(records[i].prolog, "[CMP]");
    }
    for (std::size_t i = 0; i < today.size(); ++i) {
        EXPECT_EQ(records[old.size() + i].name, today[i].name);
    }
    EXPECT_TRUE(observer.warnings.empty());
    EXPECT_TRUE(observer.messages.empty());
}

TEST_F(LogLoadingTest, AVeryLongLineIsCopiedAndLoaded) {
    // Five million bytes in one name, placed between two short lines of the same project and task.
    Line longName = named("P", std::string(5'000'000, '\xE9'));
    writeDay(kToday - 40, {named("P", "short"), longName, named("P", "short")});

    const std::vector<LogRecord> records = start();

    // The two short lines share project P and name short, so compaction merges them into one
    // record of two hours. Three lines therefore give two records, the long one second.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].name, longName.name);
    EXPECT_EQ(records[0].timeDelta, parseTime("2:00:00"));
}

TEST_F(LogLoadingTest, ShowsTheLoadingStatusAndMovesTheBarFromOneThirdToFull) {
    writeDay(kToday, {named("A", "x"), named("A", "y"), named("B", "x")});

    start();

    EXPECT_EQ(observer.statusTexts, std::vector<std::string>{"Translating XML to dataset..."});
    EXPECT_EQ(observer.lineCount, 3);
    EXPECT_EQ(observer.progressMaximum, 9);
    // With three lines the maximum is 9 and loading starts at position 3, one third of it. Only
    // the positions from there on must rise; earlier ones are not checked for order.
    const auto loadStart = std::find(observer.positions.begin(), observer.positions.end(), 3);
    ASSERT_NE(loadStart, observer.positions.end());
    EXPECT_TRUE(std::is_sorted(loadStart, observer.positions.end()));
    EXPECT_EQ(observer.positions.back(), 9);
}

TEST_F(LogLoadingTest, TellsOnceWhatCouldNotBeReadAndFromWhichDayFile) {
    Line broken = named("A", "broken");
    // The day before today holds one whole line and then only the first 50 characters of a second,
    // so the file ends inside an incomplete record.
    std::string brokenBytes = named("A", "kept").text() + broken.text().substr(0, 50);
    const std::filesystem::path brokenDay = dayFilePath(folder.path() / "Log", kToday - 1);
    writeFile(brokenDay, brokenBytes);
    Line noYear = named("B", "no year");
    // An empty year is a value that cannot be read; the record is still loaded without it.
    noYear.year = "";
    const std::filesystem::path otherDay = writeDay(kToday, {noYear, named("B", "fine")});

    const std::vector<LogRecord> records = start();

    // Three records load: kept, no year and fine. The truncated record is left out, and both day
    // files are named in a single warning.
    EXPECT_EQ(records.size(), 3u);
    ASSERT_EQ(observer.warnings.size(), 1u);
    const std::string& text = observer.warnings[0];
    EXPECT_NE(text.find(brokenDay.string() + ": 1 incomplete record left out"), std::string::npos) << text;
    EXPECT_NE(text.find(otherDay.string() + ": 1 record loaded without the values that could not be read"),
              std::string::npos)
        << text;
}

TEST_F(LogLoadingTest, AMissingCombinedLogFileIsAReadError) {
    // No consolidation has run, so no orvtotal.xml exists in the temp folder, and the load is
    // given no sources.
    EXPECT_THROW(loadCombinedLog(folder.path() / "orvtotal.xml", {}, feedback, [](LogRecord&&) {}), FileReadError);
}

} // namespace
} // namespace kn::testing
