/*
 * Reads the combined log file on a worker thread through ReadAhead, which parses it into batches
 * of records. Meanwhile the calling thread hands each record to the sink and moves the bar. Read
 * problems collected by the reader are reported once, after the last record. A stream failure
 * becomes FileReadError only after the worker has been joined, so the records before the failure
 * have already reached the sink.
 */
#include "reporter/logstore/log_loading.h"

#include "platform/file_read.h"
#include "reporter/logstore/read_ahead.h"
#include "reporter/logstore/read_problem_report.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

namespace kn {

namespace {

// Two values pass the translation per record: Name and Project.
constexpr std::int64_t kTranslatedValuesPerRecord = 2;

// The file is read and parsed on a second core while this thread fills the store, in batches so
// that handing over costs little per record.
constexpr std::size_t kRecordsPerBatch = 1024;
// With 1024 records per batch, the worker can be at most about 8 × 1024 = 8192 parsed records
// ahead of the sink before emit makes it wait.
constexpr std::size_t kBatchesAhead = 8;
using RecordBatch = std::vector<LogRecord>;

// Only the worker writes this. It is read only after the ReadAhead scope closes, and the
// destructor joins the worker before that happens.
struct ReadResult {
    std::vector<ReadProblem> problems;
    int error = 0; // the system's error when the file could not be read to its end
};

[[noreturn]] void failRead(const std::filesystem::path& file, int error) {
    throw FileReadError("Cannot read \"" + file.string() + "\": " + std::strerror(error));
}

} // namespace

std::int64_t loadCombinedLog(const std::filesystem::path& combinedLogFile, std::span<const CombinedLogSource> sources,
                             LoadingFeedback& feedback, const RecordSink& sink, TimeDesignators designators) {
    feedback.setStatusText("Translating XML to dataset...");
    const std::int64_t lines = feedback.lineCount();
    // For example, 1000 lines counted earlier give a maximum of 3000 and a start at 1000. At two
    // steps per record, 1000 records bring the bar to 3000.
    feedback.setProgressMaximum(3 * lines);
    feedback.setProgressPosition(lines);

    std::ifstream in(combinedLogFile, std::ios::binary);
    // Opening fails before any worker exists, so the error can be thrown directly here.
    if (!in) {
        failRead(combinedLogFile, errno);
    }
    ReadResult result;
    std::int64_t records = 0;
    {
        // The producer runs on the worker thread. Until this scope closes, only the worker touches
        // `in` and the reader.
        ReadAhead<RecordBatch> batches(kBatchesAhead, [&](const ReadAhead<RecordBatch>::Emit& emit) {
            RecordBatch batch;
            batch.reserve(kRecordsPerBatch);
            result.problems = CombinedLogReader(designators).read(in, [&](LogRecord&& record) {
                batch.push_back(std::move(record));
                if (batch.size() == kRecordsPerBatch) {
                    emit(std::move(batch));
                    // A moved-from vector is in an unspecified state, so a fresh batch with the
                    // same reserved capacity replaces it.
                    batch = RecordBatch();
                    batch.reserve(kRecordsPerBatch);
                }
            });
            // The last batch may be partial or even empty. The taking loop simply finds no records
            // in an empty batch.
            emit(std::move(batch));
            // errno is per thread, so it is read here on the worker that did the reading. If the
            // stream went bad without setting errno, EIO is used instead.
            result.error = !in.bad() ? 0 : errno != 0 ? errno : EIO;
        });
        // The loop ends once the producer has finished. If the reader threw, next() rethrows it
        // here after the batches that came before it.
        while (std::optional<RecordBatch> batch = batches.next()) {
            for (LogRecord& record : *batch) {
                ++records;
                feedback.advanceProgress(kTranslatedValuesPerRecord);
                sink(std::move(record));
            }
        }
    }
    if (result.error != 0) {
        failRead(combinedLogFile, result.error);
    }
    // The exact counts are sent before the warning box, so the bar is already full while the
    // message is shown.
    feedback.flush();
    if (!result.problems.empty()) {
        feedback.observer().showWarning(readProblemReport(result.problems, sources, combinedLogFile));
    }
    return records;
}

std::int64_t loadCombinedLogIntoStore(LogRecords& store, const std::filesystem::path& combinedLogFile,
                                      std::span<const CombinedLogSource> sources, LoadingFeedback& feedback,
                                      TimeDesignators designators) {
    // The store's views stay suspended for the whole load and are restored when this goes out of
    // scope, including when an exception is thrown.
    const table::ViewSuspension quiet(store.table());
    const std::int64_t records = loadCombinedLog(
        combinedLogFile, sources, feedback, [&store](LogRecord&& record) { store.append(std::move(record)); },
        designators);
    store.table().selectIndex(LogRecords::kByTimeStart);
    return records;
}

} // namespace kn
