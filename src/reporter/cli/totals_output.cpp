/*
 * Formats totals lines as aligned text, TSV, CSV or JSON. writeTotals builds a table of texts with
 * a heading row and one row for each line. The value columns come from valueTexts in the same
 * order as kValueNames. JSON is written straight from the lines instead, with the lower-case group
 * names as keys.
 */
#include "reporter/cli/totals_output.h"

#include "reporter/views/common/view_helpers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace kn::cli {

namespace {

constexpr std::array<const char*, 3> kValueNames{"Time", "Hours", "Money"};

// Two decimals with a point, whatever the locale.
std::string twoDecimals(double value) {
    char text[64];
    // to_chars ignores the locale, so the decimal sign is always a point; for example 2.5 gives
    // "2.50".
    const auto result = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, 2);
    return std::string(text, result.ptr);
}

std::string hoursDecimal(long long seconds) {
    // For example, 5400 seconds give 1.5 hours, written as "1.50".
    return twoDecimals(static_cast<double>(seconds) / 3600.0);
}

std::vector<std::string> valueTexts(const TotalsLine& line) {
    return {hoursText(line.seconds), hoursDecimal(line.seconds), twoDecimals(line.money)};
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Characters on screen, counting each UTF-8 sequence once.
std::size_t displayWidth(std::string_view text) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx); for example "Zürich" is
    // 7 bytes but 6 characters wide.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void writeAligned(std::ostream& out, const std::vector<std::vector<std::string>>& rows, std::size_t groupColumns) {
    // rows is never empty, because writeTotals always adds the heading first. Every row has as
    // many cells as the heading.
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            widths[c] = std::max(widths[c], displayWidth(row[c]));
        }
    }
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const std::string padding(widths[c] - displayWidth(row[c]), ' ');
            if (c > 0) {
                line += "  ";
            }
            // Names to the left, figures to the right.
            line += c < groupColumns ? row[c] + padding : padding + row[c];
        }
        // Trims trailing blanks from left-aligned last columns. On an all-blank line, npos + 1
        // wraps to 0 and the whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    }
}

std::string tsvField(std::string text) {
    // Tabs and line breaks inside a field become blanks, so every row keeps to one line with the
    // same number of columns.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return text;
}

std::string csvField(const std::string& text) {
    // Fields without a comma, quote or line break are left bare. Others are quoted with inner
    // quotes doubled, so a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

void writeSeparated(std::ostream& out, const std::vector<std::vector<std::string>>& rows, bool csv) {
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            out << (c > 0 ? (csv ? "," : "\t") : "") << (csv ? csvField(row[c]) : tsvField(row[c]));
        }
        // CSV rows end with CR LF, as RFC 4180 asks; TSV rows end with a plain LF.
        out << (csv ? "\r\n" : "\n");
    }
}

std::string jsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            quoted += "\\u00";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xF];
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

void writeJson(std::ostream& out, const std::vector<std::string>& groupNames, const std::vector<TotalsLine>& lines) {
    out << "[";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TotalsLine& line = lines[i];
        out << (i > 0 ? ",\n " : "\n ") << "{";
        for (std::size_t g = 0; g < groupNames.size(); ++g) {
            // line.groups has one entry for each group name, because totalsLines was asked for
            // exactly groupNames.size() levels.
            out << jsonString(lowerCase(groupNames[g])) << ": " << jsonString(line.groups[g]) << ", ";
        }
        // Time is a quoted text, while seconds, hours and money are bare JSON numbers with a
        // point.
        out << "\"time\": " << jsonString(hoursText(line.seconds)) << ", \"seconds\": " << line.seconds
            << ", \"hours\": " << hoursDecimal(line.seconds) << ", \"money\": " << twoDecimals(line.money) << "}";
    }
    // An empty list gives "[]" on one line; otherwise the closing bracket goes on its own line.
    out << (lines.empty() ? "]\n" : "\n]\n");
}

} // namespace

void writeTotals(std::ostream& out, const std::vector<std::string>& groupNames, const std::vector<TotalsLine>& lines,
                 TotalsFormat format) {
    if (format == TotalsFormat::Json) {
        writeJson(out, groupNames, lines);
        return;
    }
    std::vector<std::vector<std::string>> rows;
    // The heading is the group names followed by Time, Hours and Money, matching the order of
    // valueTexts.
    std::vector<std::string>& heading = rows.emplace_back(groupNames);
    heading.insert(heading.end(), kValueNames.begin(), kValueNames.end());
    for (const TotalsLine& line : lines) {
        std::vector<std::string>& row = rows.emplace_back(line.groups);
        const std::vector<std::string> values = valueTexts(line);
        row.insert(row.end(), values.begin(), values.end());
    }
    if (format == TotalsFormat::Text) {
        writeAligned(out, rows, groupNames.size());
    } else {
        writeSeparated(out, rows, format == TotalsFormat::Csv);
    }
}

} // namespace kn::cli
