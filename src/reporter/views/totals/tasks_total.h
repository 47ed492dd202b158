#pragma once

#include "toolkit/table/table.h"

#include <optional>
#include <string>

namespace kn {

// The totals set: one row per item of the current selection with its time and money, in the
// order the rows were appended (no index). Its two sums feed the header's total time and rate.
class TasksTotal {
public:
    struct Fields {
        table::FieldId Name, Project, TotalTime, Seconds, TotalTimeS, Hours, Rate, Year, Month, Day, RecordDate;
    };

    TasksTotal();

    table::Table& table() { return table_; }
    const table::Table& table() const { return table_; }
    const Fields& fields() const { return fields_; }

    // SumTime (seconds) and SumRate (money) over every row; nothing when the set is empty.
    std::optional<double> SumTime() const;
    std::optional<double> SumRate() const;

    // Sets Seconds and what is derived from it: TotalTimeS, Hours and, for calendar days,
    // TotalTime (unwrapped, so a total of a day's task of 24 hours or more reads 25:00:00).
    void setSeconds(table::MutableRowView& row, long long seconds, bool timeOfDay) const;

private:
    table::Table table_;
    Fields fields_{};
    std::size_t sumTime_ = 0;
    std::size_t sumRate_ = 0;
};

// The header's "Total rate:" text: SumRate as "#0.00", empty when there are no totals.
std::string totalRateText(const std::optional<double>& sumRate);

} // namespace kn
