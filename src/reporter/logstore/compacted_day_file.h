#pragma once

#include "platform/date_time.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace kn {

struct CompactionSettings {
    bool disabled = false;
    std::int64_t ageDays = 30;
    TimeDesignators designators; // the locale's 12-hour words, for reading the spent times
    bool writeCompacted = true;  // false: a day due is compacted in memory and no file is written
};

// A day is compacted once it is at least the compaction age in days old.
bool isDueForCompaction(Date day, Date today, std::int64_t ageDays);

// The compacted day file beside a day log file: the same name with the extension ".cmp".
std::filesystem::path compactedFilePath(const std::filesystem::path& dayFile);

// What the consolidation copies for one day log file.
struct DayFileBytes {
    std::string bytes;
    std::filesystem::path source;  // the file the bytes stand for: the day log file or its ".cmp"
    bool compactionFailed = false; // the day was due but could not be compacted: bytes are the day log file's
    bool compacted = false;        // the bytes are the day's compacted records
};

// The day log file itself, or for a day due for compaction its compacted day file, which is reused
// while it is newer than the day log file and whole (its seal matches), and built (replacing the old one) otherwise.
// Without writeCompacted the day is compacted in memory and its bytes stand for the day log file.
// The day log file is never changed. Throws FileReadError when the day log file cannot be read.
DayFileBytes readForCombining(const std::filesystem::path& dayFile, Date day, const CompactionSettings& settings,
                              Date today);

} // namespace kn
