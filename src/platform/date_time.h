#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kn {

// A calendar day as a day number: 0 is 30 December 1899, so day arithmetic,
// defaults and stored values agree with the tracker's files.
using Date = std::int32_t;

// A time of day (or a duration below one day) in milliseconds since midnight.
using TimeMs = std::int32_t;

constexpr TimeMs kMsPerDay = 24 * 60 * 60 * 1000;

struct Ymd {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const Ymd&, const Ymd&) = default;
};

bool isValidYmd(int year, int month, int day);
int daysInMonth(int year, int month);
// Unchecked: the caller guarantees a valid day (use tryMakeDate otherwise).
Date makeDate(int year, int month, int day);
std::optional<Date> tryMakeDate(int year, int month, int day);
Ymd toYmd(Date date);

// Times are written as H:mm:ss, 24-hour, the format every file of the system uses.
std::string formatTime(TimeMs time);
// The words a 12-hour time of the user's locale carries, such as "a.m." and "p.m.".
struct TimeDesignators {
    std::string_view am;
    std::string_view pm;
};

// Accepts H:mm:ss, HH:mm:ss, H:mm and an optional .zzz fraction, with a 12-hour designator after or
// before the time: "AM"/"PM" or the locale's own words. Designators match without regard to ASCII
// letter case, blanks and full stops, so "9:05:07 a.m." reads as 9:05:07 in any locale.
std::optional<TimeMs> parseTime(std::string_view text, TimeDesignators locale = {});

struct TimeParts {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int milliseconds = 0;
};
TimeParts splitTime(TimeMs time);

// The date and time the program treats as "now"; tests pin it.
struct LocalDateTime {
    Date date = 0;
    TimeMs time = 0;
};

} // namespace kn
