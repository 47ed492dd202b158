#include "reporter/logstore/task_instance.h"

#include "reporter/logstore/byte_escapes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace kn {

namespace {

enum class Field { Prolog, Year, Month, Day, TimeStart, TimeEnd, TimeDelta, Name, Project, TaskId, Rate };

constexpr std::array<std::string_view, 11> kFieldElements = {
    "Prolog", "Year", "Month", "Day", "TimeStart", "TimeEnd", "TimeDelta", "Name", "Project", "TaskId", "Rate",
};
constexpr std::array<std::string_view, 11> kFieldStartTags = {
    "<Prolog>",    "<Year>", "<Month>",   "<Day>",    "<TimeStart>", "<TimeEnd>",
    "<TimeDelta>", "<Name>", "<Project>", "<TaskId>", "<Rate>",
};
constexpr std::array<std::string_view, 11> kFieldEndTags = {
    "</Prolog>",    "</Year>", "</Month>",   "</Day>",    "</TimeStart>", "</TimeEnd>",
    "</TimeDelta>", "</Name>", "</Project>", "</TaskId>", "</Rate>",
};

constexpr std::string_view kUndefined = "Undefined";

std::optional<Field> fieldOfElement(std::string_view element) {
    for (std::size_t i = 0; i < kFieldElements.size(); ++i) {
        if (kFieldElements[i] == element) {
            return static_cast<Field>(i);
        }
    }
    return std::nullopt;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimmed(std::string_view text) {
    if (!text.empty() && !isBlank(text.front()) && !isBlank(text.back())) {
        return text; // values mostly stand without blanks
    }
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::optional<int> readInteger(std::string_view text) {
    // Up to nine digits cannot overflow an int and read without from_chars' general work.
    if (!text.empty() && text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int digits = 0;
        for (const char c : text) {
            digits = digits * 10 + (c - '0');
        }
        return digits;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A year outside the calendar's 1 to 9999 is no day, and its day number (Year x 366 + ...) would
// not fit the field: such a year is unreadable.
std::optional<int> readYear(std::string_view text) {
    const auto year = readInteger(text);
    return year && *year >= 1 && *year <= 9999 ? year : std::nullopt;
}

std::optional<double> readNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string translatedName(std::string_view text) {
    return text.empty() ? std::string(kUndefined) : unescapeValue(text);
}

class RecordBuilder {
public:
    explicit RecordBuilder(TimeDesignators designators) : designators_(designators) {}

    void set(Field field, std::string_view text) {
        LogRecord& r = parsed_.record;
        switch (field) {
        case Field::Prolog:
            r.prolog = std::string(text);
            break;
        case Field::Year:
            r.year = read(readYear, text);
            break;
        case Field::Month:
            r.month = read(readInteger, text);
            break;
        case Field::Day:
            r.day = read(readInteger, text);
            break;
        case Field::TimeStart:
            r.timeStart = readTime(text);
            break;
        case Field::TimeEnd:
            r.timeEnd = readTime(text);
            break;
        case Field::TimeDelta:
            r.timeDelta = readTime(text);
            break;
        case Field::Name:
            r.name = translatedName(text);
            break;
        case Field::Project:
            r.project = translatedName(text);
            break;
        case Field::TaskId:
            r.taskId = std::string(text);
            break;
        case Field::Rate:
            r.rate = read(readNumber, text);
            break;
        }
    }

    ParsedTaskInstance finish() {
        LogRecord& r = parsed_.record;
        // Name and Project without an element at all read like empty ones.
        if (!r.name) {
            r.name = std::string(kUndefined);
        }
        if (!r.project) {
            r.project = std::string(kUndefined);
        }
        if (!r.year || !r.month || !r.day) {
            parsed_.hasUnreadableValues = true;
        }
        return std::move(parsed_);
    }

private:
    // An empty value is no value; a value that does not read is remembered as a problem.
    template <typename Reader> auto read(Reader reader, std::string_view text) -> decltype(reader(text)) {
        const std::string_view value = trimmed(text);
        if (value.empty()) {
            return std::nullopt;
        }
        auto result = reader(value);
        if (!result) {
            parsed_.hasUnreadableValues = true;
        }
        return result;
    }

    std::optional<TimeMs> readTime(std::string_view text) {
        return read([this](std::string_view value) { return parseTime(value, designators_); }, text);
    }

    ParsedTaskInstance parsed_;
    TimeDesignators designators_;
};

// Where the value that starts at `from` ends: npos when its end tag is not within the record;
// nothing when the bytes end before that can be told.
std::optional<std::size_t> findValueEnd(std::string_view bytes, std::size_t from, std::string_view endTag) {
    // Mostly the next "<" starts the end tag; a value may hold a "<" of its own, though.
    const std::size_t next = bytes.find('<', from);
    if (next == std::string_view::npos) {
        return std::nullopt;
    }
    if (bytes.substr(next).starts_with(endTag)) {
        return next;
    }
    // The record ends at its end tag or, when broken off, at the next start tag; the end tag is only
    // looked for up to that start tag, so a run of broken records costs no more than its length.
    const std::string_view rest = bytes.substr(from);
    const std::size_t nextStart = rest.find(kTaskInstanceStartTag);
    const std::size_t recordEnd = std::min(rest.substr(0, nextStart).find(kTaskInstanceEndTag), nextStart);
    if (recordEnd == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t end = rest.substr(0, recordEnd).find(endTag);
    return end == std::string_view::npos ? end : from + end;
}

} // namespace

TaskInstanceScan scanTaskInstance(std::string_view bytes, TimeDesignators designators) {
    RecordBuilder builder(designators);
    std::array<bool, kFieldElements.size()> seen{};
    std::size_t expected = 0; // the element that follows in the usual order, tried first
    std::size_t at = 0;
    // After a value the next tag mostly starts right away.
    while ((at < bytes.size() && bytes[at] == '<') || (at = bytes.find('<', at)) != std::string_view::npos) {
        const std::string_view tag = bytes.substr(at);
        std::optional<Field> field;
        // Records mostly hold their elements in the usual order: that start tag is tried as a whole
        // first, which reads the same name as the scan below would.
        if (expected < kFieldStartTags.size() && tag.starts_with(kFieldStartTags[expected])) {
            field = static_cast<Field>(expected);
            at += kFieldStartTags[expected].size();
        } else {
            if (tag.starts_with(kTaskInstanceEndTag)) {
                return TaskInstanceScan{TaskInstanceEnd::Complete, at + kTaskInstanceEndTag.size(), builder.finish()};
            }
            if (tag.starts_with(kTaskInstanceStartTag)) {
                return TaskInstanceScan{TaskInstanceEnd::Broken, at, {}};
            }
            std::size_t nameEnd = 1;
            while (nameEnd < tag.size() && tag[nameEnd] != '>' && tag[nameEnd] != '<') {
                ++nameEnd;
            }
            if (nameEnd == tag.size()) {
                break;
            }
            at += nameEnd;
            if (tag[nameEnd] == '<') {
                continue; // a stray "<": the next tag starts there
            }
            ++at;
            field = fieldOfElement(tag.substr(1, nameEnd - 1));
        }
        if (!field || seen[static_cast<std::size_t>(*field)]) {
            continue;
        }
        const std::string_view endTag = kFieldEndTags[static_cast<std::size_t>(*field)];
        const auto valueEnd = findValueEnd(bytes, at, endTag);
        if (!valueEnd) {
            break;
        }
        if (*valueEnd == std::string_view::npos) {
            continue; // no end tag within the record: the element counts as missing
        }
        seen[static_cast<std::size_t>(*field)] = true;
        builder.set(*field, bytes.substr(at, *valueEnd - at));
        at = *valueEnd + endTag.size();
        expected = static_cast<std::size_t>(*field) + 1;
    }
    return TaskInstanceScan{TaskInstanceEnd::RunsOut, bytes.size(), {}};
}

} // namespace kn
