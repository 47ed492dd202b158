#pragma once

#include "platform/clock.h"
#include "platform/ini_file.h"
#include "platform/locale_formats.h"
#include "reporter/logstore/combined_log_source.h"
#include "reporter/logstore/load_settings.h"
#include "reporter/logstore/loading_feedback.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace kn {

struct ConsolidationResult {
    // Day log files in the load range; 0 means none was found, the user was warned and the
    // program was asked to end.
    int dayFileCount = 0;
    // The compaction age this run used; the record editor refuses the days it made compacted.
    std::int64_t compactAfterDays = 30;
    // The copied files in the order of the combined log file.
    std::vector<CombinedLogSource> sources;
    // The days this run took, and those of them copied from their compacted day files: a store
    // loaded from this run holds no other records of those days.
    LoadRange loadRange;
    std::vector<Date> compactedDays;
};

// What a run may write and which days it takes. The defaults are the reporter's: the combined log
// file in the program directory, compacted day files kept, the load range of the settings file.
struct ConsolidationOptions {
    std::optional<std::filesystem::path> combinedLogFile; // elsewhere than the program directory
    bool writeCompacted = true;                           // false: days due are compacted in memory
    std::optional<bool> allRecords;                       // over the settings file's load range
    std::optional<std::int64_t> lastDays;
};

// Copies the day log files of the load range below "Log" of the program directory, escaped, into
// the combined log file "orvtotal.xml" beside it, compacting the days that are old enough. Reads
// the load and compaction keys anew at every run. A file that cannot be taken is reported
// ("Error in getfiles with ...") and the other files go on.
class Consolidation {
public:
    // formats: the user's locale, whose 12-hour words the spent times may carry.
    Consolidation(std::filesystem::path programDirectory, const IniFile& settings, const Clock& clock,
                  LoadingFeedback& feedback, LocaleFormats formats = {}, ConsolidationOptions options = {});

    // Throws FileWriteError when the combined log file cannot be written.
    ConsolidationResult run();

    std::filesystem::path combinedLogPath() const;

private:
    std::filesystem::path programDirectory_;
    const IniFile& settings_;
    const Clock& clock_;
    LoadingFeedback& feedback_;
    LocaleFormats formats_;
    ConsolidationOptions options_;
};

} // namespace kn
