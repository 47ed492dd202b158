/*
 * Fuzz entry for the day-file side, run on any bytes. It parses a date from the first 16 bytes and
 * checks that escaping gives 7-bit text of the expected length that unescapes back. It checks that
 * replacing the Name tag value on the first line changes only that value. It then compacts the
 * lines and feeds the result, escaped inside ORVTotal tags, to the combined log reader. Input that
 * compaction refuses with CompactionError ends the run without failure.
 */
#include "fuzz_entries.h"
#include "reporter/logstore/byte_escapes.h"
#include "reporter/logstore/combined_log_reader.h"
#include "reporter/logstore/compaction.h"
#include "reporter/logstore/day_file_name.h"
#include "reporter/logstore/record_line.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace kn::fuzz {

namespace {

// Counts lines holding anything other than spaces and tabs. CR and LF each end a line, so in
// "a\r\nb" the empty text between CR and LF is a blank line, and the count is 2.
std::size_t nonBlankLines(std::string_view text) {
    std::size_t count = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        if (text.substr(0, end).find_first_not_of(" \t\f\v") != std::string_view::npos) {
            ++count;
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return count;
}

void checkEscaping(std::string_view text) {
    std::string escaped;
    appendEscaped(text, escaped);
    // Each '&' and each byte of 0x80 or above grows by four bytes when escaped, so "a&" must
    // become 2 + 4 = 6 bytes.
    const auto extra = static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return c == '&' || static_cast<unsigned char>(c) >= 0x80; }));
    if (escaped.size() != text.size() + 4 * extra ||
        std::any_of(escaped.begin(), escaped.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        throw PropertyBroken("the escaped text is not 7-bit or has the wrong length");
    }
    // Text without "^" cannot be mistaken for an escape, so it must come back whole.
    if (text.find('^') == std::string_view::npos && unescapeValue(escaped) != text) {
        throw PropertyBroken("escaping and unescaping changes the text");
    }
}

void checkTagReplacement(std::string_view line) {
    const std::string_view before = tagValue(line, "Name");
    const std::string replaced = replaceTagValue(line, "Name", "X");
    // An unchanged line passes. Otherwise the new line may differ only by the old value giving way
    // to the one-byte "X", so a 5-byte value shrinks the line by 4.
    if (replaced != line && (replaced.size() != line.size() - before.size() + 1 || tagValue(replaced, "Name") != "X")) {
        throw PropertyBroken("replacing a tag value gives another line than the value replaced");
    }
}

} // namespace

int dayLines(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Only whether parsing throws matters; the result is discarded.
    parseDayFileDate(text.substr(0, 16));
    checkEscaping(text);
    checkTagReplacement(text.substr(0, text.find_first_of("\r\n")));

    std::string compacted;
    try {
        compacted = compactDayLines(text);
    } catch (const CompactionError&) {
        return 0;
    }
    // Compaction may drop lines but never adds any, and any output it gives ends in CRLF.
    if (nonBlankLines(compacted) > nonBlankLines(text) || (!compacted.empty() && !compacted.ends_with("\r\n"))) {
        throw PropertyBroken("compaction made lines");
    }
    // Escaping keeps the compacted text 7-bit inside the wrapper; the reader only has to return
    // without throwing.
    std::string combined = "<ORVTotal>\r\n";
    appendEscaped(compacted, combined);
    combined += "</ORVTotal>\r\n";
    std::istringstream in(combined);
    CombinedLogReader().read(in, [](LogRecord&&) {});
    return 0;
}

} // namespace kn::fuzz
