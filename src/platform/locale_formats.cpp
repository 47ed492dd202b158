/*
 * Formats and parses dates with the short-date pattern of a LocaleFormats. Both walk the pattern
 * through forEachPatternRun, which groups repeated d, M and y letters into one field run and
 * passes every other character as a run of one. Formatting prints each field and copies the
 * literal runs; parsing matches each run against the text in order and builds the date only when
 * every run and the whole text matched.
 */
#include "platform/locale_formats.h"

#include <cctype>
#include <cstdio>

namespace kn {

namespace {

// Splits a pattern into runs of the same letter, e.g. "dd.MM.yyyy" -> dd . MM . yyyy
template <typename Visit> void forEachPatternRun(std::string_view pattern, Visit visit) {
    // Only pattern letters grow into longer runs; "ddd" is one run of three.
    std::size_t i = 0;
    while (i < pattern.size()) {
        std::size_t j = i + 1;
        if (pattern[i] == 'd' || pattern[i] == 'M' || pattern[i] == 'y') {
            while (j < pattern.size() && pattern[j] == pattern[i]) {
                ++j;
            }
        }
        visit(pattern.substr(i, j - i));
        i = j;
    }
}

// Every run has at least one character, so run[0] is always present.
bool isField(std::string_view run) {
    return run[0] == 'd' || run[0] == 'M' || run[0] == 'y';
}

} // namespace

std::string formatShortDate(Date date, const LocaleFormats& formats) {
    const Ymd ymd = toYmd(date);
    std::string out;
    forEachPatternRun(formats.shortDate, [&](std::string_view run) {
        char buffer[16];
        if (run[0] == 'd') {
            // A single "d" gives 3 for the third day, two or more letters give 03.
            std::snprintf(buffer, sizeof buffer, run.size() >= 2 ? "%02d" : "%d", ymd.day);
        } else if (run[0] == 'M') {
            std::snprintf(buffer, sizeof buffer, run.size() >= 2 ? "%02d" : "%d", ymd.month);
        } else if (run[0] == 'y') {
            // For 2024, "yy" gives 24, while "yyy" and "yyyy" both give 2024.
            std::snprintf(buffer, sizeof buffer, run.size() <= 2 ? "%02d" : "%04d",
                          run.size() <= 2 ? ymd.year % 100 : ymd.year);
        } else {
            out.append(run);
            return;
        }
        out += buffer;
    });
    return out;
}

std::optional<Date> parseShortDate(std::string_view text, const LocaleFormats& formats) {
    std::size_t pos = 0;
    int day = -1;
    int month = -1;
    int year = -1;
    bool ok = true;
    auto skipBlanks = [&] {
        while (pos < text.size() && text[pos] == ' ') {
            ++pos;
        }
    };
    skipBlanks();
    forEachPatternRun(formats.shortDate, [&](std::string_view run) {
        if (!ok) {
            return;
        }
        if (!isField(run)) {
            // A space in the pattern matches any number of spaces in the text, none included.
            if (run[0] == ' ') {
                skipBlanks();
            } else if (pos < text.size() && text[pos] == run[0]) {
                ++pos;
            } else {
                ok = false;
            }
            return;
        }
        // Digits are read greedily up to the limit whatever the run's length, so "d.M.yyyy" also
        // takes "05.03.2024", and "ddMMyyyy" reads "05032024" as 5, 3, 2024.
        const std::size_t maxDigits = run[0] == 'y' ? 4 : 2;
        const std::size_t start = pos;
        int value = 0;
        while (pos < text.size() && pos - start < maxDigits && std::isdigit(static_cast<unsigned char>(text[pos]))) {
            value = value * 10 + (text[pos] - '0');
            ++pos;
        }
        if (pos == start) {
            ok = false;
            return;
        }
        if (run[0] == 'd') {
            day = value;
        } else if (run[0] == 'M') {
            month = value;
        } else {
            // Two-digit years follow the usual window: 00-29 is 2000-2029, 30-99 is 1930-1999.
            year = pos - start <= 2 ? (value < 30 ? 2000 + value : 1900 + value) : value;
        }
    });
    skipBlanks();
    // A field missing from the pattern leaves its value at -1, and trailing text leaves pos short
    // of the end; either gives nothing.
    if (!ok || pos != text.size() || day < 0 || month < 0 || year < 0) {
        return std::nullopt;
    }
    return tryMakeDate(year, month, day);
}

} // namespace kn
