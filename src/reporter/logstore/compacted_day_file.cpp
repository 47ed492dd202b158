#include "reporter/logstore/compacted_day_file.h"

#include "platform/atomic_file.h"
#include "platform/file_read.h"
#include "reporter/logstore/compacted_seal.h"
#include "reporter/logstore/compaction.h"

#include <optional>
#include <stdexcept>
#include <system_error>

namespace kn {

namespace {

// Compacted files are written without waiting for the disk: they are caches of their day log
// files, and a sync per file would cost more than the whole consolidation. What a crash leaves
// behind is caught by the file's seal when it is read.
bool isNewerThanDayFile(const std::filesystem::path& dayFile, const std::filesystem::path& compactedFile) {
    std::error_code error;
    const auto compactedTime = std::filesystem::last_write_time(compactedFile, error);
    if (error) {
        return false;
    }
    const auto dayTime = std::filesystem::last_write_time(dayFile, error);
    return !error && dayTime < compactedTime;
}

std::optional<std::string> readUpToDateCompacted(const std::filesystem::path& dayFile,
                                                 const std::filesystem::path& compactedFile) {
    if (!isNewerThanDayFile(dayFile, compactedFile)) {
        return std::nullopt;
    }
    try {
        return unsealCompacted(readWholeFile(compactedFile));
    } catch (const FileReadError&) {
        return std::nullopt; // an unreadable compacted file is built anew from the day log file
    }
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
    if (std::optional<std::string> compacted = readUpToDateCompacted(dayFile, compactedFile)) {
        return DayFileBytes{std::move(*compacted), compactedFile, false, true};
    }
    std::string original = readWholeFile(dayFile);
    try {
        std::string compacted = compactDayLines(original, settings.designators);
        if (!settings.writeCompacted) {
            return DayFileBytes{std::move(compacted), dayFile, false, true};
        }
        writeFileAtomically(compactedFile, sealCompacted(compacted), Durability::renameOnly);
        return DayFileBytes{std::move(compacted), compactedFile, false, true};
    } catch (const std::runtime_error&) {
        // A spent time that cannot be read or a compacted file that cannot be written: the day is
        // copied as it is, so none of its records is lost.
        return DayFileBytes{std::move(original), dayFile, true};
    }
}

} // namespace kn
