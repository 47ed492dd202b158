#pragma once

#include "platform/date_time.h"
#include "reporter/logstore/log_record.h"

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace kn {

// A record line is one "<TaskInstance>" element on one line; its child elements each occur once,
// with a start and an end tag, no attributes. These functions work on the bytes of such a line.

// The text between the first "<element>" and the first "</element>" after it; empty when either
// tag is missing.
std::string_view tagValue(std::string_view line, std::string_view element);

// The line with the value of its first element of that name replaced; the line unchanged when
// either tag is missing.
std::string replaceTagValue(std::string_view line, std::string_view element, std::string_view value);

// The rate as day files hold it: the value rounded to an integer, halves to the even neighbour;
// "0" when there is no rate.
std::string rateText(std::optional<double> rate);

// The records of one day, in the order given, as the lines of its day log file: an empty Prolog,
// Year, Month and Day of the given day (whatever the records hold), the times as H:mm:ss, names
// and id as stored (without any escaping), the rate per rateText; each line ends with CR LF.
void writeDayRecords(std::ostream& out, Date day, std::span<const LogRecord> records);

} // namespace kn
