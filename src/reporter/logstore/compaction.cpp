/*
 * Compacts a day log file by merging the whole records of each task into one line. compactDayLines
 * splits the text into lines and drops the blank ones. Lines that are no whole record are kept
 * unchanged. The rest are grouped by a case-folded Project and Name key. The first line of a group
 * keeps its place with Prolog set to "[CMP]", and mergeInto folds each later line into it. Every
 * kept line ends with CR LF.
 */
#include "reporter/logstore/compaction.h"

#include "platform/date_time.h"
#include "reporter/logstore/record_line.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace kn {

namespace {

constexpr std::string_view kCompactedProlog = "[CMP]";

// Windows-1252 letters fold to lower case so that "Café" and "CAFÉ" are one task.
char foldCase(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // ASCII capitals and the capitals from 0xC0 to 0xDE, leaving out 0xD7, lie 0x20 below their
    // small letters.
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
        return static_cast<char>(byte + 0x20);
    }
    switch (byte) {
    case 0x8A:
        return static_cast<char>(0x9A); // S caron
    case 0x8C:
        return static_cast<char>(0x9C); // OE
    case 0x8E:
        return static_cast<char>(0x9E); // Z caron
    case 0x9F:
        return static_cast<char>(0xFF); // Y diaeresis
    default:
        return c;
    }
}

std::string groupKey(std::string_view line) {
    const std::string_view project = tagValue(line, "Project");
    const std::string_view name = tagValue(line, "Name");
    std::string key;
    key.reserve(project.size() + 1 + name.size());
    key.append(project).append("\\").append(name);
    for (char& c : key) {
        c = foldCase(c);
    }
    return key;
}

// A line broken off (or otherwise no whole record) cannot be merged; it is kept as it is, so that
// the loader can tell the user about it.
bool isWholeRecord(std::string_view line) {
    // The end tag is only looked for after the start tag, so an end tag that comes before the
    // start tag does not make a whole record.
    const std::size_t start = line.find("<TaskInstance>");
    return start != std::string_view::npos && line.find("</TaskInstance>", start) != std::string_view::npos;
}

bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t\f\v") == std::string_view::npos;
}

// Lines end with CR LF, a lone LF or a lone CR.
template <typename Visitor> void forEachLine(std::string_view text, Visitor visit) {
    while (!text.empty()) {
        const auto lineBreak = std::find_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
        const std::size_t end = static_cast<std::size_t>(lineBreak - text.begin());
        visit(text.substr(0, end));
        if (lineBreak == text.end()) {
            return;
        }
        // A CR directly followed by LF is one line break, and any other CR or LF ends a line by
        // itself. So "a\r\r\nb" gives "a", an empty line and "b".
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
}

TimeMs readSpentTime(std::string_view line, TimeDesignators designators) {
    const std::string_view text = tagValue(line, "TimeDelta");
    const auto time = parseTime(text, designators);
    if (!time) {
        // The error passes out of compactDayLines, so no partly compacted text is returned.
        throw CompactionError("The spent time \"" + std::string(text) + "\" cannot be read");
    }
    return *time;
}

void mergeInto(std::string& merged, std::string_view line, TimeDesignators designators) {
    // The merged line takes the later line's end time. Its spent time becomes the sum of both,
    // wrapped at a day: 20 hours and 5 hours give 1 hour.
    merged = replaceTagValue(merged, "TimeEnd", tagValue(line, "TimeEnd"));
    const TimeMs total = (readSpentTime(merged, designators) + readSpentTime(line, designators)) % kMsPerDay;
    merged = replaceTagValue(merged, "TimeDelta", formatTime(total));
}

} // namespace

std::string compactDayLines(std::string_view dayFileContent, TimeDesignators designators) {
    std::vector<std::string> mergedLines;
    std::unordered_map<std::string, std::size_t> lineOfGroup;
    forEachLine(dayFileContent, [&](std::string_view line) {
        if (isBlank(line)) {
            return;
        }
        if (!isWholeRecord(line)) {
            mergedLines.emplace_back(line);
            return;
        }
        // try_emplace records the index the new line is about to get. When the key already exists
        // it leaves the map unchanged and returns the group's line.
        const auto [group, isNew] = lineOfGroup.try_emplace(groupKey(line), mergedLines.size());
        if (isNew) {
            mergedLines.push_back(replaceTagValue(line, "Prolog", kCompactedProlog));
        } else {
            mergeInto(mergedLines[group->second], line, designators);
        }
    });
    std::string result;
    for (const std::string& line : mergedLines) {
        result.append(line).append("\r\n");
    }
    return result;
}

} // namespace kn
