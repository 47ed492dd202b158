#include "reporter/logstore/combined_log_reader.h"

#include "reporter/logstore/task_instance.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kn {

namespace {

constexpr std::string_view kStartTag = kTaskInstanceStartTag;
constexpr std::string_view kEndTag = kTaskInstanceEndTag;

// Between records the file holds line ends, the root tags and, from a day log file saved with a
// byte-order mark, that mark in its escaped form; none of them is worth a word to the user.
constexpr std::array<std::string_view, 3> kExpectedBetweenRecords = {
    "<ORVTotal>",
    "</ORVTotal>",
    "^_o_^^_;_^^_?_^",
};

// Where the first byte lies that is none of those; nothing when there is none.
std::optional<std::size_t> firstUnexpectedByte(std::string_view gap) {
    std::size_t at = 0;
    while (at < gap.size()) {
        const char c = gap[at];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++at;
            continue;
        }
        const std::string_view rest = gap.substr(at);
        const auto token = std::find_if(kExpectedBetweenRecords.begin(), kExpectedBetweenRecords.end(),
                                        [&](std::string_view t) { return rest.starts_with(t); });
        if (token == kExpectedBetweenRecords.end()) {
            return at;
        }
        at += token->size();
    }
    return std::nullopt;
}

// A search that skips ahead by the tag's length; string::find stops at every "<" of the record.
class TagSearch {
public:
    explicit TagSearch(std::string_view tag) : tag_(tag), searcher_(tag_.begin(), tag_.end()) {}

    std::size_t in(const std::string& buffer, std::size_t from) const {
        if (from >= buffer.size()) {
            return std::string::npos;
        }
        const char* end = buffer.data() + buffer.size();
        const char* found = searcher_(buffer.data() + from, end).first;
        return found == end ? std::string::npos : static_cast<std::size_t>(found - buffer.data());
    }

private:
    std::string_view tag_;
    std::boyer_moore_horspool_searcher<std::string_view::const_iterator> searcher_;
};

const TagSearch& startTagSearch() {
    static const TagSearch search(kStartTag);
    return search;
}

const TagSearch& endTagSearch() {
    static const TagSearch search(kEndTag);
    return search;
}

class Scan {
public:
    Scan(std::istream& in, TimeDesignators designators, std::size_t chunkSize, const RecordSink& sink)
        : in_(in), designators_(designators), chunkSize_(std::max<std::size_t>(chunkSize, 1)), sink_(sink) {}

    std::vector<ReadProblem> run() {
        std::size_t startSearch = 0; // relative to pos_: where the start tag may begin
        for (;;) {
            const std::size_t start = findStart(startSearch);
            if (start == std::string::npos) {
                if (readMore()) {
                    startSearch = unsearchedTail(kStartTag);
                    continue;
                }
                checkBetweenRecords(buffer_.size());
                break;
            }
            checkBetweenRecords(start);
            pos_ = start;
            startSearch = 0;
            if (!takeRecord()) {
                break;
            }
        }
        return std::move(problems_);
    }

private:
    // Reads the record at pos_ and moves past it; false when the file ends inside it. A record
    // broken off by the next one's start tag is reported, and the next one is read instead.
    bool takeRecord() {
        for (;;) {
            TaskInstanceScan scan =
                scanTaskInstance(std::string_view(buffer_).substr(pos_ + kStartTag.size()), designators_);
            if (scan.end == TaskInstanceEnd::RunsOut) {
                // The record goes on beyond what was read: find where it ends (its end tag or the
                // next record's start tag) first, then read it within those bounds.
                const auto bound = findRecordBoundReadingOn();
                if (!bound) {
                    report(ReadProblemKind::IncompleteRecord, pos_);
                    pos_ = buffer_.size();
                    return false;
                }
                const std::size_t contentBegin = pos_ + kStartTag.size();
                scan = scanTaskInstance(std::string_view(buffer_).substr(contentBegin, *bound - contentBegin),
                                        designators_);
            }
            if (scan.end == TaskInstanceEnd::Broken) {
                report(ReadProblemKind::IncompleteRecord, pos_);
                pos_ += kStartTag.size() + scan.length;
                continue;
            }
            if (scan.parsed.hasUnreadableValues) {
                report(ReadProblemKind::UnreadableValues, pos_);
            }
            sink_(std::move(scan.parsed.record));
            pos_ += kStartTag.size() + scan.length;
            return true;
        }
    }

    // The end of the first end tag or start tag after the record's start tag at pos_, reading more
    // as needed; nothing when the file ends first.
    std::optional<std::size_t> findRecordBoundReadingOn() {
        std::size_t search = kStartTag.size();
        for (;;) {
            const std::size_t end = endTagSearch().in(buffer_, pos_ + search);
            const std::size_t start = startTagSearch().in(buffer_, pos_ + search);
            if (end != std::string::npos || start != std::string::npos) {
                return end < start ? end + kEndTag.size() : start + kStartTag.size();
            }
            if (!readMore()) {
                return std::nullopt;
            }
            search = std::max(search, unsearchedTail(kEndTag));
        }
    }

    void checkBetweenRecords(std::size_t gapEnd) {
        if (const auto stray = firstUnexpectedByte(std::string_view(buffer_).substr(pos_, gapEnd - pos_))) {
            report(ReadProblemKind::StrayText, pos_ + *stray);
        }
        pos_ = gapEnd;
    }

    // Records mostly follow each other with only a line end between them.
    std::size_t findStart(std::size_t startSearch) const {
        std::size_t at = pos_;
        while (at < buffer_.size() && (buffer_[at] == '\r' || buffer_[at] == '\n')) {
            ++at;
        }
        if (std::string_view(buffer_).substr(at).starts_with(kStartTag)) {
            return at;
        }
        return startTagSearch().in(buffer_, pos_ + startSearch);
    }

    // Where a search for the tag must resume after more was read: the tag may straddle the old end.
    std::size_t unsearchedTail(std::string_view tag) const {
        const std::size_t held = lastSize_ - pos_;
        return held >= tag.size() ? held - tag.size() + 1 : 0;
    }

    // Drops what was read before pos_ and appends the next chunk; false at the end of the file.
    bool readMore() {
        if (pos_ > 0) {
            buffer_.erase(0, pos_);
            base_ += pos_;
            pos_ = 0;
        }
        lastSize_ = buffer_.size();
        if (!in_) {
            return false;
        }
        buffer_.resize(lastSize_ + chunkSize_);
        in_.read(buffer_.data() + lastSize_, static_cast<std::streamsize>(chunkSize_));
        const auto got = static_cast<std::size_t>(in_.gcount());
        buffer_.resize(lastSize_ + got);
        return got > 0;
    }

    void report(ReadProblemKind kind, std::size_t at) { problems_.push_back(ReadProblem{kind, base_ + at}); }

    std::istream& in_;
    TimeDesignators designators_;
    std::size_t chunkSize_;
    const RecordSink& sink_;
    std::string buffer_;
    std::uint64_t base_ = 0; // file offset of buffer_[0]
    std::size_t pos_ = 0;    // first byte not yet taken
    std::size_t lastSize_ = 0;
    std::vector<ReadProblem> problems_;
};

} // namespace

std::vector<ReadProblem> CombinedLogReader::read(std::istream& in, const RecordSink& sink) const {
    return Scan(in, designators_, chunkSize_, sink).run();
}

} // namespace kn
