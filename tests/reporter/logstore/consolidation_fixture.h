/*
 * Fixture for the consolidation tests: a temporary program folder with a Log folder, a kestrin.ini
 * settings file and a clock fixed at noon on kToday. writeDay creates day files relative to that
 * day, setReporterKey changes the Reporter settings between runs, and consolidate runs a new
 * Consolidation each time. The observer and feedback live as long as the fixture, so what they
 * record adds up across runs.
 */
#pragma once

#include "loading_test_support.h"
#include "reporter/logstore/consolidation.h"
#include "reporter/logstore/day_file_name.h"
#include "support/fixed_clock.h"

#include <gtest/gtest.h>

namespace kn::testing {

// Tests place their day files as offsets from this day, so load ranges and compaction ages never
// depend on the real date.
inline const Date kToday = makeDate(2004, 3, 31);

// A program folder with its settings and day files, consolidated on a fixed day.
class ConsolidationTest : public ::testing::Test {
protected:
    // A day log file of the given day in Log/<year>/<month>, holding one record per name.
    std::filesystem::path writeDay(Date day, std::initializer_list<std::string> names,
                                   const std::filesystem::path& below = {}) {
        // Each record carries its own year, month and day, so the combined output shows which file
        // a line came from.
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

    // A new Consolidation on every call means the settings are read again on each run.
    ConsolidationResult consolidate() { return Consolidation(folder.path(), settings, clock, feedback).run(); }

    std::string combined() const { return readFile(folder.path() / "orvtotal.xml"); }

    testing::TempFolder folder;
    std::filesystem::path log = folder.path() / "Log";
    IniFile settings{folder.path() / "kestrin.ini"};
    // 12 * 3600 * 1000 ms is noon on kToday.
    FixedClock clock{LocalDateTime{kToday, 12 * 3600 * 1000}};
    testing::RecordingObserver observer;
    LoadingFeedback feedback{observer};
};

} // namespace kn::testing
