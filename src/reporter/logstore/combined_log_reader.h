#pragma once

#include "reporter/logstore/log_record.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <vector>

namespace kn {

// Takes each record as it is read, so a store can move it in without a copy of the whole log.
using RecordSink = std::function<void(LogRecord&&)>;

enum class ReadProblemKind {
    IncompleteRecord, // a record that ends before its end tag (a half-written line): left out
    StrayText,        // text between records that is no record (NUL bytes, a broken line): left out
    UnreadableValues, // a record loaded with some values empty, since they could not be read
};

struct ReadProblem {
    ReadProblemKind kind;
    std::uint64_t offset; // where in the combined log file the problem starts
};

// Reads the combined log file as a stream of "<TaskInstance>" elements, by their tags rather than
// by lines or as one XML document, so that a line broken off, a stray "<" or "&", NUL bytes or
// control characters from the escapes cost at most the record they are in. Memory stays within a
// few chunks plus the longest record.
class CombinedLogReader {
public:
    // designators: the locale's 12-hour words that times may carry.
    explicit CombinedLogReader(TimeDesignators designators = {}, std::size_t chunkSize = std::size_t{1} << 20)
        : designators_(designators), chunkSize_(chunkSize) {}

    // Hands every record that can be read to the sink, in file order; returns what could not be read.
    std::vector<ReadProblem> read(std::istream& in, const RecordSink& sink) const;

private:
    TimeDesignators designators_;
    std::size_t chunkSize_;
};

} // namespace kn
