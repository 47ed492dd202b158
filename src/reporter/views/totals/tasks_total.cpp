/*
 * Holds the totals set as a table of eleven fields with two level-0 sums, one over Seconds and one
 * over Rate, which SumTime and SumRate read at position 0. setSeconds writes a row's Seconds and
 * keeps TotalTimeS, Hours and, for calendar days, TotalTime in step with it.
 */
#include "reporter/views/totals/tasks_total.h"

#include "reporter/logstore/record_schema.h"
#include "reporter/views/common/view_helpers.h"
#include "toolkit/table/display_format.h"

#include <algorithm>
#include <limits>

namespace kn {

using table::FieldDef;

namespace {

std::vector<FieldDef> totalsFields() {
    return {
        FieldDef::text("Name", 256).withLabel("Item"),
        FieldDef::text("Project", 256),
        FieldDef::time("TotalTime").withLabel("Spent time").withFormat("h:mm:ss"),
        FieldDef::int32("Seconds"),
        FieldDef::text("TotalTimeS", 20).withLabel("Spent time"),
        FieldDef::real("Hours"),
        FieldDef::real("Rate").withFormat("#0.00"),
        FieldDef::text("Year", 20),
        FieldDef::text("Month", 20),
        FieldDef::text("Day", 20),
        FieldDef::text("RecordDate", 20),
    };
}

} // namespace

TasksTotal::TasksTotal() : table_(totalsFields()) {
    const auto id = [this](const char* name) { return table_.fieldId(name); };
    // The ids are listed in the order of the Fields members, because the braces fill the members
    // by position.
    fields_ = {id("Name"), id("Project"), id("TotalTime"), id("Seconds"), id("TotalTimeS"), id("Hours"),
               id("Rate"), id("Year"),    id("Month"),     id("Day"),     id("RecordDate")};
    table_.addAggregate({aggregateName(SumKind::Time, 0), "", fields_.Seconds, 0, 0});
    table_.addAggregate({aggregateName(SumKind::Rate, 0), "", fields_.Rate, 0, 2});
    sumTime_ = table_.aggregateId(aggregateName(SumKind::Time, 0));
    sumRate_ = table_.aggregateId(aggregateName(SumKind::Rate, 0));
}

std::optional<double> TasksTotal::SumTime() const {
    // An empty set has no sum to read, so it gives nothing instead of zero.
    return table_.isEmpty() ? std::nullopt : table_.aggregateAt(sumTime_, 0);
}

std::optional<double> TasksTotal::SumRate() const {
    return table_.isEmpty() ? std::nullopt : table_.aggregateAt(sumRate_, 0);
}

void TasksTotal::setSeconds(table::MutableRowView& row, long long seconds, bool timeOfDay) const {
    // A row's seconds are a sum of int32 seconds; keep them in the field's range all the same.
    const long long kept = std::clamp<long long>(seconds, 0, std::numeric_limits<std::int32_t>::max());
    row.setInt32(fields_.Seconds, static_cast<std::int32_t>(kept));
    row.setText(fields_.TotalTimeS, hoursText(kept));
    row.setDouble(fields_.Hours, static_cast<double>(kept) / 3600.0);
    if (timeOfDay) {
        // The time field takes milliseconds, capped at TimeMs's maximum: 90061 seconds become
        // 90061000.
        const long long ms = std::min<long long>(kept * 1000, std::numeric_limits<TimeMs>::max());
        row.setTime(fields_.TotalTime, static_cast<TimeMs>(ms));
    }
}

std::string totalRateText(const std::optional<double>& sumRate) {
    // No sum gives an empty text; a sum of 12.5 gives "12.50".
    return sumRate ? table::formatNumber(*sumRate, "#0.00") : std::string();
}

} // namespace kn
