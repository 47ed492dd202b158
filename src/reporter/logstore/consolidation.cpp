/*
 * Builds the combined log file from the day log files in the load range. run() settles the load
 * and compaction settings and walks the log folder. It then starts a read-ahead thread that reads,
 * and where due compacts, each dated day in range in walking order. Meanwhile this thread escapes
 * each day into the combined file and records where the day begins. Progress, line counts and
 * per-file error messages go through the loading feedback, and the old combined file is replaced
 * only at commit().
 */
#include "reporter/logstore/consolidation.h"

#include "platform/atomic_file.h"
#include "platform/file_read.h"
#include "reporter/logstore/byte_escapes.h"
#include "reporter/logstore/compacted_day_file.h"
#include "reporter/logstore/day_file_walk.h"
#include "reporter/logstore/read_ahead.h"

#include <algorithm>
#include <cstring>

namespace kn {

namespace {

constexpr char kNoLogFilesWarning[] = "Log records files not found. Please, strat at least one task before.";
constexpr char kFileErrorPrefix[] = "Error in getfiles with ";

// Days are a few kilobytes each; this many ahead keep the writer busy without holding much.
constexpr std::size_t kDaysAhead = 64;

// One day as the reading thread hands it to the writer.
struct ReadDay {
    DayFileBytes bytes;
    bool unreadable = false; // the day log file could not be read
};

// Counts a day's lines by its CR bytes; memchr jumps from one CR to the next instead of testing
// every byte.
std::int64_t countCarriageReturns(std::string_view bytes) {
    std::int64_t count = 0;
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    while ((at = static_cast<const char*>(std::memchr(at, '\r', static_cast<std::size_t>(end - at))))) {
        ++count;
        ++at;
    }
    return count;
}

// The message names the file as the folder, "\" and the file name.
std::string fileErrorMessage(const LogFolderEntry& entry) {
    std::string text = kFileErrorPrefix + entry.folder.string();
    if (!entry.fileName.empty()) {
        text += "\\" + entry.fileName;
    }
    return text;
}

// Escapes can make bytes five times longer, so a day file goes out in slices.
void appendEscapedInSlices(std::string_view bytes, std::string& escaped, AtomicFileWriter& out) {
    // Slices of 1 MiB of input bound the escaped buffer to about five times that, whatever the
    // size of the day file. The buffer is reused across slices and days.
    constexpr std::size_t kSlice = std::size_t{1} << 20;
    for (std::size_t at = 0; at < bytes.size(); at += kSlice) {
        escaped.clear();
        appendEscaped(bytes.substr(at, kSlice), escaped);
        out.write(escaped);
    }
}

} // namespace

Consolidation::Consolidation(std::filesystem::path programDirectory, const IniFile& settings, const Clock& clock,
                             LoadingFeedback& feedback, LocaleFormats formats, ConsolidationOptions options)
    : programDirectory_(std::move(programDirectory)), settings_(settings), clock_(clock), feedback_(feedback),
      formats_(std::move(formats)), options_(std::move(options)) {}

std::filesystem::path Consolidation::combinedLogPath() const {
    return options_.combinedLogFile.value_or(programDirectory_ / "orvtotal.xml");
}

ConsolidationResult Consolidation::run() {
    LoadSettings settings = readLoadSettings(settings_);
    // A value given in the options wins over the settings file; an option left empty keeps what
    // the file says.
    settings.allRecords = options_.allRecords.value_or(settings.allRecords);
    settings.lastDays = options_.lastDays.value_or(settings.lastDays);
    const Date today = clock_.today();
    const LoadRange range(settings, today);
    const CompactionSettings compaction{settings.compactDisabled, settings.compactAfterDays, formats_.timeDesignators(),
                                        options_.writeCompacted};

    ConsolidationResult result;
    result.compactAfterDays = settings.compactAfterDays;
    result.loadRange = range;
    const std::vector<LogFolderEntry> entries = walkLogFolder(programDirectory_ / "Log");
    // Only dated entries inside the range count. Undated entries (folders that could not be
    // listed, files whose name is no date) are reported in the loop below but are not counted.
    result.dayFileCount = static_cast<int>(std::count_if(
        entries.begin(), entries.end(), [&](const LogFolderEntry& e) { return e.date && range.contains(*e.date); }));
    if (result.dayFileCount == 0) {
        feedback_.observer().noLogFilesFound(kNoLogFilesWarning);
        return result;
    }
    // Each day is given three steps of progress; this run advances one step per day it copies.
    feedback_.setProgressMaximum(3 * static_cast<std::int64_t>(result.dayFileCount));

    // The reading thread holds pointers into entries. Entries is declared before readAhead, so it
    // outlives the thread's work.
    std::vector<const LogFolderEntry*> days;
    for (const LogFolderEntry& entry : entries) {
        if (entry.date && range.contains(*entry.date)) {
            days.push_back(&entry);
        }
    }
    // The worker emits exactly one ReadDay per pointer in days, in the same order. A FileReadError
    // becomes an unreadable day rather than a gap, so the writer's calls to next() stay paired
    // with entries.
    ReadAhead<ReadDay> readAhead(kDaysAhead, [&days, &compaction, today](const ReadAhead<ReadDay>::Emit& emit) {
        for (const LogFolderEntry* entry : days) {
            ReadDay read;
            try {
                read.bytes = readForCombining(entry->folder / entry->fileName, *entry->date, compaction, today);
            } catch (const FileReadError&) {
                read.unreadable = true;
            }
            emit(std::move(read));
        }
    });

    // Rebuilt at every consolidation, so a flush to disk would buy nothing.
    AtomicFileWriter combined(combinedLogPath(), Durability::renameOnly);
    combined.write("<ORVTotal>\r\n");
    std::string escaped;
    for (const LogFolderEntry& entry : entries) {
        // This skip must match the filter that built days. Every dated entry in range takes
        // exactly one next(), in walking order, or bytes would be matched to the wrong file.
        if (entry.date && !range.contains(*entry.date)) {
            continue;
        }
        if (!entry.date) {
            // A folder that cannot be listed, or a ".tl" file whose name is no date.
            feedback_.observer().showMessage(fileErrorMessage(entry));
            continue;
        }
        const ReadDay day = *readAhead.next();
        // A day whose compaction failed is reported but still copied from the bytes it came with;
        // only an unreadable day is left out.
        if (day.unreadable || day.bytes.compactionFailed) {
            feedback_.observer().showMessage(fileErrorMessage(entry));
        }
        if (day.unreadable) {
            continue;
        }
        // The offset is taken before the day is written, so it is where the day's escaped bytes
        // begin, counting the opening tag.
        result.sources.push_back(CombinedLogSource{combined.bytesWritten(), day.bytes.source});
        if (day.bytes.compacted) {
            result.compactedDays.push_back(*entry.date);
        }
        appendEscapedInSlices(day.bytes.bytes, escaped, combined);
        // Lines are counted in the raw bytes, before escaping.
        feedback_.addLines(countCarriageReturns(day.bytes.bytes));
        feedback_.advanceProgress(1);
    }
    combined.write("</ORVTotal>\r\n");
    // The combined file takes the place of the old one only here; an exception before this point
    // leaves the old file as it was.
    combined.commit();
    feedback_.flush();
    return result;
}

} // namespace kn
