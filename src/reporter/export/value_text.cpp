/*
 * Turns export values into text by column role: money with two decimals, times of day on the 24-
 * or 12-hour clock, durations in hours that may pass 24, and other numbers as integers where they
 * are whole. ValueTextWriter picks one of the append functions per value and keeps the last
 * formatted date for the next row.
 */
#include "reporter/export/value_text.h"

#include <charconv>
#include <cmath>

namespace kn {

namespace {

// Expects 0 to 99; the minutes and seconds passed here are always below 60.
void appendTwoDigits(std::string& out, int value) {
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

void appendInteger(std::string& out, std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void appendClock(std::string& out, std::int64_t hours, int minutes, int seconds) {
    appendInteger(out, hours);
    out += ':';
    appendTwoDigits(out, minutes);
    out += ':';
    appendTwoDigits(out, seconds);
}

} // namespace

ColumnRole columnRole(std::string_view field) {
    if (field == "dRate" || field == "Rate") {
        return ColumnRole::Money;
    }
    if (field == "TimeStart" || field == "TimeEnd") {
        return ColumnRole::TimeOfDay;
    }
    if (field == "TimeDelta" || field == "TotalTime") {
        return ColumnRole::Duration;
    }
    return ColumnRole::Plain;
}

void appendTimeOfDay(std::string& out, TimeMs time, ClockFormat clock, const LocaleFormats& locale) {
    // Adding a day after the first remainder brings a time before midnight into the day: -1000 ms
    // gives 86399000, which reads 23:59:59.
    const TimeMs inDay = ((time % kMsPerDay) + kMsPerDay) % kMsPerDay;
    const int totalSeconds = inDay / 1000;
    const int hours = totalSeconds / 3600;
    const int minutes = totalSeconds / 60 % 60;
    const int seconds = totalSeconds % 60;
    if (clock == ClockFormat::H24) {
        appendClock(out, hours, minutes, seconds);
        return;
    }
    // On the 12-hour clock hour 0 reads 12 with the AM designator, and hour 13 reads 1 with the PM
    // one.
    appendClock(out, hours % 12 == 0 ? 12 : hours % 12, minutes, seconds);
    out += ' ';
    out += hours < 12 ? locale.amDesignator : locale.pmDesignator;
}

void appendDuration(std::string& out, std::int64_t milliseconds) {
    if (milliseconds < 0) {
        out += '-';
        milliseconds = -milliseconds;
    }
    // Partial seconds are cut off: 90500 ms gives 0:01:30.
    const std::int64_t totalSeconds = milliseconds / 1000;
    appendClock(out, totalSeconds / 3600, static_cast<int>(totalSeconds / 60 % 60),
                static_cast<int>(totalSeconds % 60));
}

void appendMoney(std::string& out, double value) {
    char buffer[400]; // enough for the largest double in fixed notation
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    if (text == "-0.00") { // a tiny negative amount rounds to nothing, and nothing has no sign
        text.remove_prefix(1);
    }
    out += text;
}

void appendPlainNumber(std::string& out, double value) {
    char buffer[64];
    // Whole numbers below 10^15 in magnitude are exact in an int64 and print without decimals, so
    // 3.0 gives "3"; others take up to 15 significant digits, so 0.1 gives "0.1" and 1e20 gives
    // "1e+20".
    const auto result = std::isfinite(value) && std::abs(value) < 1e15 && value == std::trunc(value)
                            ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(value))
                            : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    out.append(buffer, result.ptr);
}

void ValueTextWriter::append(std::string& out, const ExportValue& value, ColumnRole role) {
    const ValueTextRules& rules = rules_;
    using Type = ExportValue::Type;
    switch (value.type) {
    case Type::Empty:
        return;
    case Type::Text:
        out += value.text;
        return;
    case Type::Date: {
        const auto date = static_cast<Date>(value.number);
        // The first date always formats, since hasLastDate_ starts false; after that, a run of
        // rows on the same day reuses the text formatted for the first.
        if (!hasLastDate_ || date != lastDate_) {
            lastDateText_ = formatShortDate(date, rules.locale);
            lastDate_ = date;
            hasLastDate_ = true;
        }
        out += lastDateText_;
        return;
    }
    // Money columns get two decimals, every other column the plain form.
    case Type::Number:
        if (role == ColumnRole::Money) {
            appendMoney(out, value.number);
        } else {
            appendPlainNumber(out, value.number);
        }
        return;
    case Type::Time:
        // Time values in start and end columns are clock times; in all other columns they are
        // durations.
        if (role == ColumnRole::TimeOfDay) {
            appendTimeOfDay(out, static_cast<TimeMs>(value.number), rules.clock, rules.locale);
        } else {
            appendDuration(out, static_cast<std::int64_t>(value.number));
        }
        return;
    }
}

} // namespace kn
