#include "reporter/logstore/log_loading.h"

#include "platform/file_read.h"
#include "reporter/logstore/read_problem_report.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace kn {

namespace {

// Two values pass the translation per record: Name and Project.
constexpr std::int64_t kTranslatedValuesPerRecord = 2;

[[noreturn]] void failRead(const std::filesystem::path& file, int error) {
    throw FileReadError("Cannot read \"" + file.string() + "\": " + std::strerror(error));
}

} // namespace

std::int64_t loadCombinedLog(const std::filesystem::path& combinedLogFile, std::span<const CombinedLogSource> sources,
                             LoadingFeedback& feedback, const RecordSink& sink, TimeDesignators designators) {
    feedback.setStatusText("Translating XML to dataset...");
    const std::int64_t lines = feedback.lineCount();
    feedback.setProgressMaximum(3 * lines);
    feedback.setProgressPosition(lines);

    std::ifstream in(combinedLogFile, std::ios::binary);
    if (!in) {
        failRead(combinedLogFile, errno);
    }
    std::int64_t records = 0;
    const std::vector<ReadProblem> problems = CombinedLogReader(designators).read(in, [&](LogRecord&& record) {
        ++records;
        feedback.advanceProgress(kTranslatedValuesPerRecord);
        sink(std::move(record));
    });
    if (in.bad()) {
        failRead(combinedLogFile, errno);
    }
    feedback.flush();
    if (!problems.empty()) {
        feedback.observer().showWarning(readProblemReport(problems, sources, combinedLogFile));
    }
    return records;
}

} // namespace kn
