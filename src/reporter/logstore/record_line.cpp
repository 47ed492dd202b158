/*
 * Reads and rewrites single values in a day file's record line, and writes whole days as such
 * lines. findValue finds the text between the first start tag and the first end tag after it.
 * tagValue and replaceTagValue both rely on it, so they act on the same occurrence.
 * writeDayRecords converts the date once and writes one TaskInstance line per record, with the
 * children in a fixed order and the rate given by rateText.
 */
#include "reporter/logstore/record_line.h"

#include <cmath>
#include <cstdio>

namespace kn {

namespace {

std::string startTag(std::string_view element) {
    return "<" + std::string(element) + ">";
}
std::string endTag(std::string_view element) {
    return "</" + std::string(element) + ">";
}

struct ValueSpan {
    std::size_t begin;
    std::size_t end;
};

// The end tag is searched for only after the value's start, so a "</X>" before "<X>" is ignored:
// for "<Rate>12</Rate>" and "Rate", start is 0, the value runs from 6 to 8 and reads "12".
std::optional<ValueSpan> findValue(std::string_view line, std::string_view element) {
    const std::string open = startTag(element);
    const std::size_t start = line.find(open);
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t valueBegin = start + open.size();
    const std::size_t valueEnd = line.find(endTag(element), valueBegin);
    if (valueEnd == std::string_view::npos) {
        return std::nullopt;
    }
    return ValueSpan{valueBegin, valueEnd};
}

void writeElement(std::ostream& out, std::string_view element, std::string_view value) {
    // Values go out exactly as passed; no characters are escaped.
    out << '<' << element << '>' << value << "</" << element << '>';
}

// A missing time gives an empty element rather than an omitted one.
std::string timeText(const std::optional<TimeMs>& time) {
    return time ? formatTime(*time) : std::string();
}

// Year, Month and Day come from the given day, not from the record's own fields.
void writeLine(std::ostream& out, const Ymd& day, const LogRecord& record) {
    out << "<TaskInstance>";
    writeElement(out, "Prolog", "");
    writeElement(out, "Year", std::to_string(day.year));
    writeElement(out, "Month", std::to_string(day.month));
    writeElement(out, "Day", std::to_string(day.day));
    writeElement(out, "TimeStart", timeText(record.timeStart));
    writeElement(out, "TimeEnd", timeText(record.timeEnd));
    writeElement(out, "TimeDelta", timeText(record.timeDelta));
    writeElement(out, "Name", record.name.value_or(""));
    writeElement(out, "Project", record.project.value_or(""));
    writeElement(out, "TaskId", record.taskId.value_or(""));
    writeElement(out, "Rate", rateText(record.rate));
    out << "</TaskInstance>\r\n";
}

} // namespace

std::string_view tagValue(std::string_view line, std::string_view element) {
    const auto span = findValue(line, element);
    return span ? line.substr(span->begin, span->end - span->begin) : std::string_view();
}

std::string replaceTagValue(std::string_view line, std::string_view element, std::string_view value) {
    const auto span = findValue(line, element);
    if (!span) {
        return std::string(line);
    }
    std::string result;
    // The result's exact length is the old line, minus the old value, plus the new value.
    result.reserve(line.size() - (span->end - span->begin) + value.size());
    result.append(line.substr(0, span->begin));
    result.append(value);
    // The rest from span->end keeps the end tag and everything after it.
    result.append(line.substr(span->end));
    return result;
}

std::string rateText(std::optional<double> rate) {
    if (!rate || !std::isfinite(*rate)) {
        return "0";
    }
    const double whole = std::floor(*rate);
    const double fraction = *rate - whole;
    double rounded = whole;
    // Halves round to even: 2.5 stays 2, 3.5 becomes 4, and -2.5 (floor -3, odd) becomes -2; 2.6
    // becomes 3.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
        rounded = whole + 1.0;
    }
    // The largest finite double printed with "%.0f" has 309 digits, which fits the buffer.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
    // -0.0 compares equal to 0.0, so a negative-zero rate is written "0" rather than "-0".
    return rounded == 0.0 ? std::string("0") : std::string(buffer);
}

void writeDayRecords(std::ostream& out, Date day, std::span<const LogRecord> records) {
    const Ymd ymd = toYmd(day);
    for (const LogRecord& record : records) {
        writeLine(out, ymd, record);
    }
}

} // namespace kn
