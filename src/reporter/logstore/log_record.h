#pragma once

#include "platform/date_time.h"

#include <optional>
#include <string>
#include <string_view>

namespace kn {

// One task instance as a day log file holds it. Every field may be missing (null) when the
// file did not supply it. Names are Windows-1252 bytes, exactly as in the day file.
struct LogRecord {
    std::optional<std::string> prolog;
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
    std::optional<TimeMs> timeStart;
    std::optional<TimeMs> timeEnd;
    std::optional<TimeMs> timeDelta;
    std::optional<std::string> name;
    std::optional<std::string> project;
    std::optional<std::string> taskId;
    std::optional<double> rate;

    friend bool operator==(const LogRecord&, const LogRecord&) = default;
};

// The fields computed from a record's stored fields.
struct DerivedFields {
    std::optional<int> seconds;     // whole seconds of the spent time
    std::optional<Date> recordDate; // the record's day, when Year-Month-Day is a real date
    double dRate = 0;               // money earned: spent seconds (with ms) x rate / 3600 / 100
    std::optional<int> days;        // Year x 366 + Month x 31 + Day
    bool compacted = false;         // the record comes from a compacted day file
};

// The stored fields the derived ones are computed from.
struct DerivationInputs {
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
    std::optional<TimeMs> timeDelta;
    double rate = 0;
    std::string_view prolog;
};

// An empty rate counts as 0 and is stored as 0.
void normalizeRate(LogRecord& record);
DerivedFields computeDerivedFields(const DerivationInputs& inputs);
DerivedFields computeDerivedFields(const LogRecord& record);

} // namespace kn
