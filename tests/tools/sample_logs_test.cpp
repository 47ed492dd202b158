/*
 * Checks the sample log generator through its two entry points. summarize runs generateSampleDays
 * with a collecting sink and reduces every record to counts, name sets and one consistency flag,
 * which the first two tests compare against the options. The third test writes a tree into a
 * temporary folder and reads it back from disk: it matches each file's name to its folder and
 * counts its lines and bytes.
 */
#include "reporter/logstore/day_file_name.h"
#include "sample_logs.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <unistd.h>

namespace kn::testing {

using namespace samples;
namespace {

// Totals gathered across every sink call; perDay is keyed by date, so begin and rbegin give the
// oldest and the newest day that has records.
struct Summary {
    long long records = 0;
    std::map<Date, long long> perDay;
    std::set<std::string> projects;
    std::set<std::string> tasks;
    std::set<std::string> ids;
    bool timesConsistent = true;
};

Summary summarize(const SampleLogOptions& options) {
    Summary s;
    generateSampleDays(options, [&](Date day, const std::vector<LogRecord>& records) {
        s.perDay[day] = static_cast<long long>(records.size());
        for (const LogRecord& r : records) {
            ++s.records;
            s.projects.insert(*r.project);
            s.tasks.insert(*r.name);
            s.ids.insert(*r.taskId);
            // A record counts as consistent only when its stored duration equals end minus start,
            // it ends before midnight, and its year, month and day fields match the day the sink
            // was called with; a single failure keeps the flag false.
            s.timesConsistent = s.timesConsistent && *r.timeEnd - *r.timeStart == *r.timeDelta &&
                                *r.timeEnd < kMsPerDay && toYmd(day) == (Ymd{*r.year, *r.month, *r.day});
        }
    });
    return s;
}

TEST(SampleLogs, ExactCountUniqueIdsAndVariedDays) {
    // Fields in SampleLogOptions order: 5000 records, 2 years, the given last day and seed 7.
    const SampleLogOptions options{5000, 2, makeDate(2026, 12, 12), 7};
    const Summary s = summarize(options);
    EXPECT_EQ(s.records, 5000);
    EXPECT_EQ(s.ids.size(), 5000u);
    EXPECT_TRUE(s.timesConsistent);
    EXPECT_EQ(s.perDay.rbegin()->first, options.lastDay);
    // The oldest day may be no earlier than lastDay - 729, the first day of a span of 2 * 365 =
    // 730 days.
    EXPECT_GE(s.perDay.begin()->first, options.lastDay - 2 * 365 + 1);
    EXPECT_LT(s.perDay.size(), 2u * 365u); // gaps
    bool single = false;
    bool busy = false;
    for (const auto& [day, count] : s.perDay) {
        single = single || count == 1;
        busy = busy || count >= 30;
    }
    EXPECT_TRUE(single);
    EXPECT_TRUE(busy);
    EXPECT_TRUE(s.projects.count("Clients\\Acme\\Web"));
    EXPECT_TRUE(s.tasks.count("R\xE9sum\xE9 review"));
    EXPECT_TRUE(s.tasks.count("Meetings & Calls"));
}

TEST(SampleLogs, SameOptionsSameLogsOtherSeedOtherLogs) {
    const SampleLogOptions options{800, 1, makeDate(2025, 6, 30), 3};
    SampleLogOptions other = options;
    other.seed = 4;
    const auto a = summarize(options);
    // Summarizing twice with the same seed must give an identical per-day map, and seed 4 must
    // change at least one day or count.
    EXPECT_EQ(a.perDay, summarize(options).perDay);
    EXPECT_NE(a.perDay, summarize(other).perDay);
}

TEST(SampleLogs, WritesDayFilesBelowLogByDate) {
    const TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    const SampleLogOptions options{300, 1, makeDate(2024, 1, 15), 1};
    const auto bytes = writeSampleLogs(folder, options);
    std::uintmax_t onDisk = 0;
    long long lines = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "Log")) {
        if (!entry.is_regular_file()) {
            continue;
        }
        onDisk += entry.file_size();
        // Every regular file below Log needs a name that parses back to a date, and it must sit in
        // the folder that dayFilePath picks for that date.
        const auto date = parseDayFileDate(entry.path().stem().string());
        ASSERT_TRUE(date) << entry.path();
        EXPECT_EQ(entry.path().parent_path(), dayFilePath(folder / "Log", *date).parent_path());
        std::istringstream content(readFile(entry.path()));
        for (std::string line; std::getline(content, line);) {
            // getline strips only the newline, so a trailing '\r' shows that each line ends in CR
            // LF; each line must also start with the record tag.
            EXPECT_EQ(line.back(), '\r');
            EXPECT_EQ(line.rfind("<TaskInstance>", 0), 0u);
            ++lines;
        }
    }
    // The byte total that writeSampleLogs reports must equal the sum of the file sizes on disk.
    EXPECT_EQ(bytes, onDisk);
    EXPECT_EQ(lines, 300);
}

} // namespace
} // namespace kn::testing
