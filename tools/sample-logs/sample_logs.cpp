/*
 * Generates reproducible sample records from one seeded generator and can write them as day files.
 * generateSampleDays makes its draws in a fixed order: first the active days, then each day's
 * record count, then each day's records. So the same options always give the same sink calls.
 * writeSampleLogs is one such sink: it writes one file per day and adds up the bytes. Task ids
 * count up from a single fourteen-digit start, so ids within a run never repeat.
 */
#include "sample_logs.h"

#include "reporter/logstore/day_file_name.h"
#include "reporter/logstore/record_line.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>
#include <string>

namespace kn::samples {

namespace {

// splitmix64: small, fast and the same on every machine, so generated trees are reproducible.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Takes the 64-bit value modulo bound; bound must be positive, and below(10) yields 0 to 9.
    int below(int bound) { return static_cast<int>(next() % static_cast<std::uint64_t>(bound)); }

private:
    std::uint64_t state_;
};

// Names are Windows-1252 bytes, as the tracker stores them: \xE9 is e acute, \xF8 o slash.
constexpr std::array kProjects = {
    "Internal",     "Clients\\Acme\\Web",     "Clients\\Acme\\Mobile",   "Clients\\Globex",
    "Garden\\Shed", "Research & Development", "Caf\xE9 M\xF8ller\\Menu", "Clients\\Initech\\Reports\\Quarterly",
};
constexpr std::array kTasks = {
    "Paint", "Meetings & Calls", "R\xE9sum\xE9 review", "Design", "Coding", "Testing", "Support", "Planning",
};
constexpr std::array kRates = {0.0, 2500.0, 4000.0, 1250.0, 6000.0};

std::string projectName(Random& random, long long scale) {
    // Larger sets draw from more distinct names, as years of real use would have.
    const int generated = static_cast<int>(std::min<long long>(scale / 5000, 200));
    const int pick = random.below(static_cast<int>(kProjects.size()) + generated);
    if (pick < static_cast<int>(kProjects.size())) {
        return kProjects[static_cast<std::size_t>(pick)];
    }
    const int client = pick - static_cast<int>(kProjects.size());
    // Generated picks group clients in fours: pick 8 gives Client0 Project 0, and pick 13 gives
    // Client1 Project 1.
    return "Clients\\Client" + std::to_string(client / 4) + "\\Project " + std::to_string(client % 4);
}

std::string taskName(Random& random, long long scale) {
    // One extra task name per 2000 records, capped at 500.
    const int generated = static_cast<int>(std::min<long long>(scale / 2000, 500));
    const int pick = random.below(static_cast<int>(kTasks.size()) + generated);
    if (pick < static_cast<int>(kTasks.size())) {
        return kTasks[static_cast<std::size_t>(pick)];
    }
    // The name carries the pick itself, so generated tasks start at Task 8.
    return "Task " + std::to_string(pick);
}

std::vector<Date> activeDays(const SampleLogOptions& options, Random& random) {
    // Years count as 365 days each: years 2 gives 730 days ending on lastDay.
    const Date first = options.lastDay - options.years * 365 + 1;
    std::vector<Date> days;
    for (Date day = first; day <= options.lastDay; ++day) {
        const int weekday = (day + 5) % 7; // 0 = Monday, since day 0 was a Saturday
        const bool weekend = weekday >= 5;
        // Weekends are kept 1 time in 10, and any day still has a further 1 in 8 chance of being
        // dropped; because of the short-circuit, a weekday draws one number and a weekend one or
        // two, so reordering this changes every later draw.
        if ((weekend && random.below(10) != 0) || random.below(8) == 0) {
            continue; // gaps: most weekends and some working days have no records
        }
        days.push_back(day);
    }
    if (days.empty() || days.back() != options.lastDay) {
        days.push_back(options.lastDay); // the newest day always has records
    }
    return days;
}

std::vector<long long> recordsPerDay(const SampleLogOptions& options, std::size_t dayCount, Random& random) {
    std::vector<long long> counts(dayCount, 0);
    const long long records = options.records;
    const long long days = static_cast<long long>(dayCount);
    if (records < days) {
        // Fewer records than days: one record on evenly spread days, the newest day among them.
        for (long long i = 0; i < records; ++i) {
            // Counts back from the newest day: 3 records over 10 days give indices 9, 6 and 3.
            counts[static_cast<std::size_t>(days - 1 - i * days / records)] = 1;
        }
        return counts;
    }
    // Every day starts with one record so no active day is empty; the rest are handed out as
    // extras averaging meanExtra per day.
    std::fill(counts.begin(), counts.end(), 1);
    long long left = records - days;
    const long long meanExtra = left / days;
    for (std::size_t i = 0; i < dayCount && left > 0; ++i) {
        // Each extra is drawn from 0 to 2 * meanExtra, averaging meanExtra; when meanExtra is 0
        // the bound is 1 and the extra is always 0, and the cap keeps the bound within int.
        long long extra = random.below(static_cast<int>(std::min<long long>(2 * meanExtra + 1, 2'000'000)));
        if (i % 17 == 3) {
            extra = 0; // some days hold a single record
        } else if (i % 17 == 9) {
            // 29 extras plus the base record make at least 30, as long as that many records are
            // left.
            extra = std::max<long long>(extra, 29); // and some are busy
        }
        extra = std::min(extra, left);
        counts[i] += extra;
        left -= extra;
    }
    // i wraps from 0 back to the newest day, so a remainder larger than the day count goes round
    // again.
    for (std::size_t i = dayCount; left > 0; --left) { // what is left goes to the newest days
        i = (i == 0 ? dayCount : i) - 1;
        ++counts[i];
    }
    return counts;
}

std::vector<LogRecord> makeDay(Date day, long long count, Random& random, long long scale,
                               unsigned long long& nextTaskId) {
    const Ymd ymd = toYmd(day);
    std::vector<LogRecord> records;
    records.reserve(static_cast<std::size_t>(count));
    // Records follow each other from 8:00; busy days get shorter records so all fit in the day.
    const TimeMs dayStart = 8 * 3600 * 1000;
    const TimeMs room = kMsPerDay - 1000 - dayStart;
    // The room from 8:00 to one second before midnight is shared evenly among the day's records,
    // but no slot is shorter than 2 seconds, so very busy days can run past the room and are
    // clamped below.
    const TimeMs slot = static_cast<TimeMs>(std::max<long long>(2000, room / std::max<long long>(count, 1)));
    TimeMs start = dayStart;
    for (long long i = 0; i < count; ++i) {
        const TimeMs longest = std::min<TimeMs>(slot, 90 * 60 * 1000);
        // The length is half to all of the longest allowed, in whole seconds and at least one
        // second: with the 90-minute cap that is 2700 to 5400 seconds, so 45 to 90 minutes.
        const TimeMs spent = std::max<TimeMs>(1000, (longest / 1000 / 2 + random.below(longest / 1000 / 2 + 1)) * 1000);
        LogRecord record;
        record.prolog = std::string();
        record.year = ymd.year;
        record.month = ymd.month;
        record.day = ymd.day;
        // The clamps keep start at least one second before end and end before midnight, so a day
        // that overflows piles its last records at the end with one-second durations.
        record.timeStart = std::min(start, kMsPerDay - 2000);
        record.timeEnd = std::min(start + spent, kMsPerDay - 1000);
        record.timeDelta = *record.timeEnd - *record.timeStart;
        // Name, project, id and rate are drawn in this order for every record; this order is part
        // of what makes a seed reproducible.
        record.name = taskName(random, scale);
        record.project = projectName(random, scale);
        record.taskId = std::to_string(nextTaskId++);
        record.rate = kRates[static_cast<std::size_t>(random.below(static_cast<int>(kRates.size())))];
        records.push_back(std::move(record));
        // The next record starts after the longer of the slot and this record's length, so records
        // never overlap.
        start += std::max(slot, spent);
    }
    return records;
}

} // namespace

void generateSampleDays(const SampleLogOptions& options,
                        const std::function<void(Date, const std::vector<LogRecord>&)>& sink) {
    Random random(options.seed);
    const std::vector<Date> days = activeDays(options, random);
    const std::vector<long long> counts = recordsPerDay(options, days.size(), random);
    unsigned long long nextTaskId = 20000000000000ULL; // fourteen digits
    for (std::size_t i = 0; i < days.size(); ++i) {
        // Days with no records, which only occur when there are fewer records than days, get no
        // sink call.
        if (counts[i] > 0) {
            // The total record count serves as the scale for the name pools.
            sink(days[i], makeDay(days[i], counts[i], random, options.records, nextTaskId));
        }
    }
}

std::uintmax_t writeSampleLogs(const std::filesystem::path& programFolder, const SampleLogOptions& options) {
    const std::filesystem::path logFolder = programFolder / "Log";
    std::uintmax_t bytes = 0;
    generateSampleDays(options, [&](Date day, const std::vector<LogRecord>& records) {
        const std::filesystem::path file = dayFilePath(logFolder, day);
        std::filesystem::create_directories(file.parent_path());
        // Binary mode writes the bytes unchanged, and trunc replaces any file left by an earlier
        // run.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        writeDayRecords(out, day, records);
        // Checked after writing, so a failed open or write stops the whole run with the file's
        // path.
        if (!out) {
            throw std::runtime_error("Cannot write " + file.string());
        }
        // The stream was truncated on open, so tellp after writing gives the file's length.
        bytes += static_cast<std::uintmax_t>(out.tellp());
    });
    return bytes;
}

} // namespace kn::samples
