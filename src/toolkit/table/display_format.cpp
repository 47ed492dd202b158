/*
 * Converts table values to and from display text. formatNumber reads its pattern into
 * NumberPattern counts and prints the absolute value in fixed notation at the maximum decimals. It
 * then trims optional zeros, pads and groups the integer part and adds the sign. roundToDecimals
 * rounds through the same fixed printing, so a rounded sum matches its display. formatTimePattern
 * works through runs of pattern letters, formatValue chooses by variant and field type, and
 * parseFieldText trims key text, converts it strictly and throws TableError on failure.
 */
#include "toolkit/table/display_format.h"

#include "toolkit/table/table_error.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace kn::table {

namespace {

// Significant digits used when a number has no pattern.
constexpr int kPlainDigits = 15;

struct NumberPattern {
    int minIntegerDigits = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool groupThousands = false;
};

NumberPattern parseNumberPattern(std::string_view pattern) {
    // Only the text before the first ';' counts. For example, "#,##0.0#" gives minIntegerDigits 1,
    // groupThousands true, minDecimals 1 and maxDecimals 2.
    pattern = pattern.substr(0, pattern.find(';'));
    NumberPattern result;
    const std::size_t point = pattern.find('.');
    const std::string_view integerPart = pattern.substr(0, point);
    // Only '0's count here, so a pattern such as "#.00" gives 0 and a zero integer part is later
    // left out (0.5 shows ".50").
    result.minIntegerDigits = static_cast<int>(std::count(integerPart.begin(), integerPart.end(), '0'));
    result.groupThousands = integerPart.find(',') != std::string_view::npos;
    if (point != std::string_view::npos) {
        const std::string_view fraction = pattern.substr(point + 1);
        result.minDecimals = static_cast<int>(std::count(fraction.begin(), fraction.end(), '0'));
        result.maxDecimals = result.minDecimals + static_cast<int>(std::count(fraction.begin(), fraction.end(), '#'));
    }
    return result;
}

// Puts a comma before each digit that has a multiple of three digits after it, so "1234567"
// becomes "1,234,567". It expects digits only, because the sign is added afterwards.
std::string groupDigits(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return out;
}

std::string trim(std::string_view text) {
    // Only spaces are trimmed; tabs and other whitespace stay.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

[[noreturn]] void conversionError(std::string_view text, const char* what) {
    throw TableError("'" + std::string(text) + "' is not a valid " + what);
}

} // namespace

std::string formatNumber(double value, std::string_view pattern) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    }
    // std::to_chars follows no locale: the marks are always a point and commas.
    char buffer[400]; // the longest double in fixed notation has 309 whole digits
    if (pattern.empty()) {
        // Mapping zero to 0.0 turns -0 into "0" rather than "-0".
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value == 0 ? 0.0 : value,
                                       std::chars_format::general, kPlainDigits)
                             .ptr;
        return std::string(buffer, end);
    }
    const NumberPattern p = parseNumberPattern(pattern);
    // The absolute value is printed rounded to the pattern's maximum decimals, so sign handling
    // and rounding stay separate.
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, p.maxDecimals).ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    // With maxDecimals 0 there is no point; npos is clamped to the size, so everything is integer.
    const std::size_t point = std::min(text.find('.'), text.size());
    std::string integer(text.substr(0, point));
    std::string fraction(point < text.size() ? text.substr(point + 1) : std::string_view());
    // Zero is tested on the rounded digits before trimming. So -0.004 with "#0.00" prints "0.00"
    // with no minus sign.
    const bool isZero =
        integer.find_first_not_of('0') == std::string::npos && fraction.find_first_not_of('0') == std::string::npos;
    // Optional '#' places drop their trailing zeros down to the '0' count. For example, 2.50 with
    // "#0.0#" gives "2.5".
    while (static_cast<int>(fraction.size()) > p.minDecimals && fraction.back() == '0') {
        fraction.pop_back();
    }
    if (integer == "0" && p.minIntegerDigits == 0) {
        integer.clear();
    }
    // Left padding up to the '0' count: 7 with "000" gives "007".
    while (static_cast<int>(integer.size()) < p.minIntegerDigits) {
        integer.insert(integer.begin(), '0');
    }
    if (p.groupThousands) {
        integer = groupDigits(integer);
    }
    std::string out = (value < 0 && !isZero) ? "-" : "";
    out += integer;
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    return out;
}

double roundToDecimals(double value, int decimals) {
    if (!std::isfinite(value)) {
        return value;
    }
    char buffer[400];
    // Decimals are clamped to 0..17. The fixed text is then read back to the nearest double, so
    // 0.125 at 2 decimals gives "0.12" and then 0.12.
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, std::clamp(decimals, 0, 17)).ptr;
    double rounded = 0;
    std::from_chars(buffer, end, rounded);
    return rounded == 0 ? 0.0 : rounded; // a sum that rounds to nothing has no sign
}

std::string formatTimePattern(TimeMs time, std::string_view pattern) {
    if (pattern.empty()) {
        return formatTime(time);
    }
    const TimeParts parts = splitTime(time);
    std::string out;
    std::size_t i = 0;
    // Each pass consumes a run of one letter, ignoring case, so "HH" and "hh" both mean two-digit
    // hours.
    while (i < pattern.size()) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
        std::size_t run = 1;
        while (i + run < pattern.size() &&
               std::tolower(static_cast<unsigned char>(pattern[i + run])) == static_cast<unsigned char>(c)) {
            ++run;
        }
        char buffer[16];
        int value = -1;
        switch (c) {
        case 'h':
            value = parts.hours;
            break;
        case 'n':
        case 'm':
            value = parts.minutes;
            break;
        case 's':
            value = parts.seconds;
            break;
        case 'z':
            // Three or more z's pad milliseconds to three digits; fewer print them unpadded.
            std::snprintf(buffer, sizeof buffer, run >= 3 ? "%03d" : "%d", parts.milliseconds);
            out += buffer;
            i += run;
            continue;
        default:
            // Any other run, such as ':' or a space, is copied literally.
            out.append(pattern.substr(i, run));
            i += run;
            continue;
        }
        // Two or more letters pad to two digits. For example, 5 minutes gives "05" with "nn" and
        // "5" with "n"; "hhh" also pads to two digits.
        std::snprintf(buffer, sizeof buffer, run >= 2 ? "%02d" : "%d", value);
        out += buffer;
        i += run;
    }
    return out;
}

std::string formatValue(const Value& value, const FieldDef& field, const LocaleFormats& formats) {
    // Null is checked first, so a null of any type shows as empty text.
    if (isNull(value)) {
        return {};
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* flag = std::get_if<bool>(&value)) {
        return *flag ? "True" : "False";
    }
    if (const auto* real = std::get_if<double>(&value)) {
        return formatNumber(*real, field.format);
    }
    // Any remaining value is read as int32; std::get throws std::bad_variant_access if it is not
    // one.
    const std::int32_t number = std::get<std::int32_t>(value);
    switch (field.type) {
    case FieldType::Date:
        return formatShortDate(number, formats);
    case FieldType::Time:
        return formatTimePattern(number, field.format);
    case FieldType::Double:
        // An int32 held by a Double field is formatted as a number, with the same pattern rules.
        return formatNumber(number, field.format);
    default:
        // An integer with no format prints in plain decimal, without grouping.
        return field.format.empty() ? std::to_string(number) : formatNumber(number, field.format);
    }
}

Value parseFieldText(std::string_view text, const FieldDef& field, const LocaleFormats& formats) {
    if (field.type == FieldType::Text) {
        // Text fields take the text untrimmed, and even blank text stays a text rather than null.
        return std::string(text);
    }
    const std::string trimmed = trim(text);
    if (trimmed.empty()) {
        return {};
    }
    // A single leading '+' is skipped because std::from_chars does not accept it. A bare "+"
    // leaves nothing to parse and fails below.
    const char* begin = trimmed.data() + (trimmed.front() == '+' ? 1 : 0);
    const char* end = trimmed.data() + trimmed.size();
    switch (field.type) {
    case FieldType::Int32: {
        std::int32_t number = 0;
        const auto [ptr, ec] = std::from_chars(begin, end, number);
        // ec rejects out-of-range input such as "3000000000", and ptr != end rejects trailing
        // characters such as "12x".
        if (ec != std::errc() || ptr != end) {
            conversionError(text, "integer value");
        }
        return number;
    }
    case FieldType::Double: {
        double number = 0;
        // std::from_chars ignores the locale, so only '.' is read as the decimal mark.
        const auto [ptr, ec] = std::from_chars(begin, end, number);
        if (ec != std::errc() || ptr != end) {
            conversionError(text, "floating point value");
        }
        return number;
    }
    case FieldType::Date: {
        const auto date = parseShortDate(trimmed, formats);
        if (!date) {
            conversionError(text, "date");
        }
        return *date;
    }
    case FieldType::Time: {
        const auto time = parseTime(trimmed);
        if (!time) {
            conversionError(text, "time");
        }
        return *time;
    }
    case FieldType::Bool: {
        // Case is ignored, so "TRUE", "true" and "1" all give true.
        std::string lower = trimmed;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower == "true" || lower == "1") {
            return true;
        }
        if (lower == "false" || lower == "0") {
            return false;
        }
        // conversionError never returns, so this case cannot fall through.
        conversionError(text, "boolean value");
    }
    case FieldType::Text:
        break;
    }
    return std::string(text);
}

} // namespace kn::table
