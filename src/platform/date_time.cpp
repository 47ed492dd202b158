/*
 * Converts between day numbers and calendar dates, formats and splits millisecond times of day,
 * and parses times the user typed. Day numbers pass through a count of days from 1970, shifted by
 * kDay0FromUnixEpoch. parseTime splits the text at its first digit, reads the numbers with
 * TimeScanner, and then accepts at most one AM/PM designator, compared through designatorKey,
 * before or after them.
 */
#include "platform/date_time.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

namespace kn {

namespace {

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days from 1 January 1970 for a proleptic Gregorian date (Howard Hinnant's algorithm).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // March-based year: January and February count to the previous year, so a leap day falls at
    // that year's end and the day-of-year formula needs no leap case.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

constexpr long long kDay0FromUnixEpoch = -25569; // 30 December 1899

} // namespace

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1 to 12 has 0 days, so isValidYmd rejects every day of it.
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool isValidYmd(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

Date makeDate(int year, int month, int day) {
    // Days from 1970 minus -25569: makeDate(1970, 1, 1) is 0 + 25569 = 25569.
    return static_cast<Date>(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                             kDay0FromUnixEpoch);
}

std::optional<Date> tryMakeDate(int year, int month, int day) {
    if (!isValidYmd(year, month, day)) {
        return std::nullopt;
    }
    return makeDate(year, month, day);
}

Ymd toYmd(Date date) {
    // The reverse of makeDate, worked in eras of 400 years (146097 days): date 25569 gives z =
    // 719468, era 4, year 1969 in the March-based count, day of year 306 and month 1, so
    // 1970-01-01.
    long long z = static_cast<long long>(date) + kDay0FromUnixEpoch + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return Ymd{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

TimeParts splitTime(TimeMs time) {
    TimeParts parts;
    parts.milliseconds = time % 1000;
    // Hours are not wrapped at 24: 3723004 ms gives 1 h, 2 min, 3 s and 4 ms.
    const int totalSeconds = time / 1000;
    parts.seconds = totalSeconds % 60;
    parts.minutes = totalSeconds / 60 % 60;
    parts.hours = totalSeconds / 3600;
    return parts;
}

std::string formatTime(TimeMs time) {
    const TimeParts parts = splitTime(time);
    char buffer[32];
    // Hours are unpadded and milliseconds are dropped: 3723004 ms prints as "1:02:03".
    std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", parts.hours, parts.minutes, parts.seconds);
    return buffer;
}

namespace {

class TimeScanner {
public:
    explicit TimeScanner(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    bool take(char c) {
        if (!atEnd() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Up to maxDigits decimal digits; at least one.
    std::optional<int> number(std::size_t maxDigits, std::size_t* digitsRead = nullptr) {
        std::size_t start = pos_;
        int value = 0;
        // Stops at maxDigits and leaves later digits for the next step: reading "123" with
        // maxDigits 2 gives 12 and leaves "3".
        while (pos_ < text_.size() && pos_ - start < maxDigits &&
               std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            value = value * 10 + (text_[pos_] - '0');
            ++pos_;
        }
        if (digitsRead) {
            *digitsRead = pos_ - start;
        }
        return pos_ == start ? std::nullopt : std::optional<int>(value);
    }
    std::string_view rest() const { return text_.substr(pos_); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

bool isDesignatorBlank(char c) {
    return c == ' ' || c == '\t' || c == '.' || c == '\xA0';
}

// A designator as it is compared: ASCII letters in lower case, without blanks and full stops.
std::string designatorKey(std::string_view word) {
    std::string key;
    for (const char c : word) {
        if (!isDesignatorBlank(c)) {
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return key;
}

enum class HalfOfDay { Am, Pm };

std::optional<HalfOfDay> designatorOf(std::string_view word, TimeDesignators locale) {
    const std::string key = designatorKey(word);
    // Without this check, a word made only of blanks and full stops would match a locale that
    // gives no designator.
    if (key.empty()) {
        return std::nullopt;
    }
    if (key == "am" || key == designatorKey(locale.am)) {
        return HalfOfDay::Am;
    }
    if (key == "pm" || key == designatorKey(locale.pm)) {
        return HalfOfDay::Pm;
    }
    return std::nullopt;
}

} // namespace

std::optional<TimeMs> parseTime(std::string_view text, TimeDesignators locale) {
    // Some locales write the designator first ("a.m. 9:05:07").
    const auto firstDigit =
        std::find_if(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    // With no digit at all, before takes the whole text and the hour read below fails.
    const std::string_view before = text.substr(0, static_cast<std::size_t>(firstDigit - text.begin()));
    TimeScanner scan(text.substr(before.size()));
    auto hours = scan.number(2);
    if (!hours || !scan.take(':')) {
        return std::nullopt;
    }
    auto minutes = scan.number(2);
    if (!minutes || *minutes > 59) {
        return std::nullopt;
    }
    int seconds = 0;
    int milliseconds = 0;
    if (scan.take(':')) {
        auto s = scan.number(2);
        if (!s || *s > 59) {
            return std::nullopt;
        }
        seconds = *s;
        if (scan.take('.')) {
            std::size_t digits = 0;
            auto fraction = scan.number(3, &digits);
            if (!fraction) {
                return std::nullopt;
            }
            // The fraction scales by its digit count: ".5" gives 500 ms, ".05" gives 50 and ".005"
            // gives 5.
            milliseconds = *fraction * (digits == 1 ? 100 : digits == 2 ? 10 : 1);
        }
    }
    // Around the time: blanks, or one designator before or after it.
    std::optional<HalfOfDay> half;
    // Text left after the last number must be blanks or a designator, so "9:05x" fails, as does
    // "9:05.5" because a fraction needs seconds; a designator on both sides fails too.
    for (const std::string_view part : {before, scan.rest()}) {
        if (std::all_of(part.begin(), part.end(), [](char c) { return c == ' ' || c == '\t' || c == '\xA0'; })) {
            continue;
        }
        if (half) {
            return std::nullopt;
        }
        half = designatorOf(part, locale);
        if (!half) {
            return std::nullopt;
        }
    }
    int h = *hours;
    if (half) {
        if (h < 1 || h > 12) {
            return std::nullopt;
        }
        // 12 AM becomes 0, 12 PM stays 12 and 9 PM becomes 21; a designated hour must lie in 1 to
        // 12.
        h = h % 12 + (*half == HalfOfDay::Pm ? 12 : 0);
    }
    // Without a designator the hour runs from 0 to 23, so "24:00" fails.
    if (h > 23) {
        return std::nullopt;
    }
    return ((h * 60 + *minutes) * 60 + seconds) * 1000 + milliseconds;
}

} // namespace kn
