/*
 * Turns a double into text by a picture of digit places. formatNumeric splits the picture into up
 * to three sections and picks one by the value's sign and by whether it rounds to zero.
 * formatSection reads that section with readPicture, prints the absolute value in fixed notation
 * at the section's most decimals, then trims and pads the digits. It then groups thousands and
 * adds the minus, prefix and suffix.
 */
#include "toolkit/report/number_format.h"

#include "toolkit/report/report_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace kn::report {

namespace {

// More decimals than a double holds only show noise.
constexpr int kMaxDecimals = 20;

// '0' and '#' are the only digit places; every other character is literal text or a mark.
bool isDigitPlace(char c) {
    return c == '0' || c == '#';
}

// prefix and suffix view into the picture text, so a Picture must not outlive that text.
struct Picture {
    std::string_view prefix;
    std::string_view suffix;
    int minWholeDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool thousands = false;
};

// Example "#,##0.0#": the digit places run from 0 to 7, so prefix and suffix are empty. The whole
// part "#,##0" gives minWholeDigits 1 and thousands on, and the fraction "0#" gives minDecimals 1
// and maxDecimals 2.
Picture readPicture(std::string_view text) {
    Picture picture;
    std::size_t first = std::find_if(text.begin(), text.end(), isDigitPlace) - text.begin();
    if (first > 0 && text[first - 1] == '.') {
        --first; // a picture of decimals alone, such as ".00"
    }
    // Callers make sure the text has at least one digit place, so last is a valid index at or
    // after first.
    const std::size_t last = text.size() - 1 - (std::find_if(text.rbegin(), text.rend(), isDigitPlace) - text.rbegin());
    picture.prefix = text.substr(0, first);
    picture.suffix = text.substr(last + 1);
    const std::string_view body = text.substr(first, last + 1 - first);
    const std::size_t point = body.find('.');
    const std::string_view whole = body.substr(0, point);
    picture.minWholeDigits = static_cast<int>(std::count(whole.begin(), whole.end(), '0'));
    // A comma anywhere in the whole part turns grouping on, wherever it sits; commas in the
    // fraction are ignored.
    picture.thousands = whole.find(',') != std::string_view::npos;
    if (point != std::string_view::npos) {
        const std::string_view fraction = body.substr(point + 1);
        picture.minDecimals = std::min<int>(kMaxDecimals, std::count(fraction.begin(), fraction.end(), '0'));
        picture.maxDecimals =
            std::min<int>(kMaxDecimals, std::count_if(fraction.begin(), fraction.end(), isDigitPlace));
    }
    return picture;
}

// Counts from the right: for "1234567" commas go before indices 1 and 4, giving "1,234,567".
std::string groupThousands(std::string_view digits) {
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

// One section of a picture applied to a finite value; `sign` false leaves the minus to the
// section's own text.
std::string formatSection(std::string_view text, double value, bool sign) {
    // A section without digit places, such as "(none)", prints as it stands, whatever the value.
    if (std::none_of(text.begin(), text.end(), isDigitPlace)) {
        return std::string(text);
    }
    const Picture picture = readPicture(text);

    char buffer[400]; // the longest double in fixed notation has 309 whole digits
    // Rounds once to maxDecimals and then trims the zeros that fall on '#' places. With "0.0#",
    // 2.5 gives the digits "2.50", and the last zero goes, giving "2.5".
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::fixed, picture.maxDecimals)
            .ptr;
    std::string_view digits(buffer, end - buffer);
    const std::size_t point = std::min(digits.find('.'), digits.size());
    std::string whole(digits.substr(0, point));
    std::string fraction(point < digits.size() ? digits.substr(point + 1) : std::string_view());
    while (static_cast<int>(fraction.size()) > picture.minDecimals && fraction.back() == '0') {
        fraction.pop_back();
    }
    // A lone zero whole part is dropped so that a '#' can leave it out; padding restores it for a
    // '0'. So 0.5 by "#.00" gives ".50", but by "0.00" gives "0.50".
    if (whole == "0") {
        whole.clear();
    }
    // Pads on the left to the count of '0' places: 5 by "000" gives "005".
    if (static_cast<int>(whole.size()) < picture.minWholeDigits) {
        whole.insert(0, picture.minWholeDigits - whole.size(), '0');
    }
    if (picture.thousands) {
        whole = groupThousands(whole);
    }
    // A minus shows only when a nonzero digit survives rounding, so -0.001 by "0.00" gives "0.00".
    // It goes after the prefix: -5 by "Total: 0" gives "Total: -5".
    const bool negative =
        sign && value < 0 &&
        (whole.find_first_not_of("0,") != std::string::npos || fraction.find_first_not_of('0') != std::string::npos);
    std::string out(picture.prefix);
    if (negative) {
        out += '-';
    }
    out += whole;
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    out += picture.suffix;
    return out;
}

// Whether the value rounds to zero at the decimals the section shows.
bool showsZero(std::string_view section, double value) {
    // Rounds at the positive section's decimals. With "0.0;;zero", 0.04 counts as zero but 0.06
    // does not, and a section without digit places rounds at zero decimals.
    const int decimals =
        std::any_of(section.begin(), section.end(), isDigitPlace) ? readPicture(section).maxDecimals : 0;
    char buffer[400];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::fixed, decimals).ptr;
    return std::all_of(buffer, end, [](char c) { return c == '0' || c == '.'; });
}

} // namespace

// The sections of "positive;negative;zero": an empty or missing negative or zero section falls
// back to the positive one, whose minus sign a negative value then shows.
std::string formatNumeric(std::string_view text, double value) {
    // A picture with no digit place at all, or an infinity or NaN, falls back to the plain text
    // from appendNumberText.
    if (std::none_of(text.begin(), text.end(), isDigitPlace) || !std::isfinite(value)) {
        std::string plain;
        appendNumberText(value, plain);
        return plain;
    }
    std::vector<std::string_view> sections;
    // Splits at ';' into at most three sections; anything from a third ';' on is dropped.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(';', start);
        sections.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos || sections.size() == 3) {
            break;
        }
        start = end + 1;
    }
    const std::string_view positive = sections[0];
    // The zero section wins over the negative one: -0.001 by "0.00;(0.00);-" gives "-".
    if (sections.size() > 2 && !sections[2].empty() && showsZero(positive, value)) {
        return formatSection(sections[2], 0, false);
    }
    if (value < 0 && sections.size() > 1 && !sections[1].empty() && !showsZero(positive, value)) {
        // The negative section gets the absolute value and no minus of its own: -3 by
        // "0.00;(0.00)" gives "(3.00)".
        return formatSection(sections[1], -value, false);
    }
    // A negative value whose negative section is empty or missing also ends here, and
    // formatSection adds its minus.
    return formatSection(positive, value, true);
}

} // namespace kn::report
