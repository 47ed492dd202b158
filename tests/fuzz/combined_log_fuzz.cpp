/*
 * Fuzz entry that checks the combined log reader gives the same records and problems whatever
 * chunk size it reads with. It also checks that each reported problem lies inside the input and
 * that a problem report is produced exactly when problems exist. readAll runs one reader pass over
 * an in-memory stream, collecting the records from the callback and the problems from the return
 * value; sameProblems compares the two problem lists.
 */
#include "fuzz_entries.h"
#include "reporter/logstore/combined_log_reader.h"
#include "reporter/logstore/read_problem_report.h"

#include <sstream>
#include <string>
#include <vector>

namespace kn::fuzz {

namespace {

struct ReadResult {
    std::vector<LogRecord> records;
    std::vector<ReadProblem> problems;
};

ReadResult readAll(const std::string& bytes, std::size_t chunkSize) {
    std::istringstream in(bytes);
    ReadResult result;
    result.problems = CombinedLogReader({}, chunkSize).read(in, [&](LogRecord&& record) {
        result.records.push_back(std::move(record));
    });
    return result;
}

// Problems match when both lists have the same length and each pair, in order, agrees in kind and
// offset.
bool sameProblems(const std::vector<ReadProblem>& a, const std::vector<ReadProblem>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].offset != b[i].offset) {
            return false;
        }
    }
    return true;
}

} // namespace

int combinedLogReader(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte maps to a chunk size from 1 to 32 and is not part of the file: a byte of 0
    // gives 1, a byte of 255 gives 1 + 255 % 32 = 32.
    const std::size_t chunkSize = 1 + data[0] % 32;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    // A chunk one byte longer than the file reads it in one piece, which gives the result the
    // chunked read must match.
    const ReadResult whole = readAll(bytes, bytes.size() + 1);
    const ReadResult pieces = readAll(bytes, chunkSize);
    if (whole.records != pieces.records || !sameProblems(whole.problems, pieces.problems)) {
        throw PropertyBroken("reading in chunks of " + std::to_string(chunkSize) + " bytes gives another result");
    }
    for (const ReadProblem& problem : whole.problems) {
        if (problem.offset >= bytes.size()) {
            throw PropertyBroken("a problem lies beyond the end of the file");
        }
    }
    // Two sources, the second starting halfway through the bytes, so problems on both sides of the
    // split get placed in a source.
    const std::vector<CombinedLogSource> sources = {{0, "first.tl"}, {bytes.size() / 2, "second.tl"}};
    const std::string report = readProblemReport(whole.problems, sources, "orvtotal.xml");
    if (report.empty() != whole.problems.empty()) {
        throw PropertyBroken("the report does not match the problems");
    }
    return 0;
}

} // namespace kn::fuzz
