#pragma once

#include "platform/date_time.h"
#include "reporter/logstore/record_store.h"

#include <cstdint>
#include <vector>

namespace kn {

// A month the calendar shows, whole or in part.
struct CalendarMonth {
    int year = 0;
    int month = 0;
    friend bool operator==(const CalendarMonth&, const CalendarMonth&) = default;
};

// The year of a month the calendar asks about while it shows `page`: a January asked while
// December is shown lies in the next year, a December asked while January is shown in the
// year before.
int askedMonthYear(CalendarMonth page, int askedMonth);

// The shown month and its two neighbours, whose first and last days a month page shows too.
std::vector<CalendarMonth> monthsAround(CalendarMonth page);

// Per month, bit d - 1 set for every day d that holds records. Walks the record store on
// "TasksByProject" restricted to each month; the store is left as it was.
std::vector<std::uint32_t> boldDayMasks(LogRecords& store, const std::vector<CalendarMonth>& months);

} // namespace kn
