#include "reporter/logstore/compacted_day_file.h"

#include "platform/atomic_file.h"
#include "platform/file_read.h"
#include "reporter/logstore/compaction.h"

#include <stdexcept>
#include <system_error>

namespace kn {

namespace {

// Compacted files are written without waiting for the disk: they are caches of their day log
// files, and a sync per file would cost more than the whole consolidation. What a crash can leave
// behind is an empty file under the new name, so an empty compacted file of a day log file that
// holds something counts as out of date.
bool isUpToDate(const std::filesystem::path& dayFile, const std::filesystem::path& compactedFile) {
    std::error_code error;
    const auto compactedTime = std::filesystem::last_write_time(compactedFile, error);
    const auto compactedSize = std::filesystem::file_size(compactedFile, error);
    if (error) {
        return false;
    }
    const auto dayTime = std::filesystem::last_write_time(dayFile, error);
    const auto daySize = std::filesystem::file_size(dayFile, error);
    return !error && dayTime < compactedTime && (compactedSize > 0 || daySize == 0);
}

} // namespace

bool isDueForCompaction(Date day, Date today, std::int64_t ageDays) {
    return static_cast<std::int64_t>(today) - ageDays >= day;
}

std::filesystem::path compactedFilePath(const std::filesystem::path& dayFile) {
    std::filesystem::path compacted = dayFile;
    compacted.replace_extension(".cmp");
    return compacted;
}

DayFileBytes readForCombining(const std::filesystem::path& dayFile, Date day, const CompactionSettings& settings,
                              Date today) {
    if (settings.disabled || !isDueForCompaction(day, today, settings.ageDays)) {
        return DayFileBytes{readWholeFile(dayFile), dayFile};
    }
    const std::filesystem::path compactedFile = compactedFilePath(dayFile);
    if (isUpToDate(dayFile, compactedFile)) {
        try {
            return DayFileBytes{readWholeFile(compactedFile), compactedFile};
        } catch (const FileReadError&) {
            // An unreadable compacted file is built anew from the day log file.
        }
    }
    std::string original = readWholeFile(dayFile);
    try {
        std::string compacted = compactDayLines(original, settings.designators);
        writeFileAtomically(compactedFile, compacted);
        return DayFileBytes{std::move(compacted), compactedFile};
    } catch (const std::runtime_error&) {
        // A spent time that cannot be read or a compacted file that cannot be written: the day is
        // copied as it is, so none of its records is lost.
        return DayFileBytes{std::move(original), dayFile, true};
    }
}

} // namespace kn
