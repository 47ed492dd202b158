/*
 * Defines the one list of log-record fields shared by every table that holds records, and names
 * the group sums. logRecordFields builds the list on its first call and returns the same static
 * vector after that. logRecordField finds a definition by name and returns a copy of it.
 * aggregateName gives the name under which a sum of a given kind and grouping level is registered.
 */
#include "reporter/logstore/record_schema.h"

#include "toolkit/table/table_error.h"

#include <algorithm>

namespace kn {

using table::FieldDef;

const std::vector<FieldDef>& logRecordFields() {
    // A function-local static is initialised once, on first use, and that initialisation is
    // thread-safe under C++11.
    static const std::vector<FieldDef> fields = {
        FieldDef::int32("Seconds"),
        FieldDef::date("RecordDate").withLabel("Date"),
        FieldDef::real("dRate").withLabel("Rate").withFormat("#0.00"),
        FieldDef::text("Prolog", 32),
        FieldDef::int32("Year"),
        FieldDef::int32("Month"),
        FieldDef::int32("Day"),
        FieldDef::time("TimeStart").withLabel("Start time"),
        FieldDef::time("TimeEnd").withLabel("End time"),
        FieldDef::time("TimeDelta").withLabel("Spent time").withFormat("h:mm:ss"),
        FieldDef::text("Name", 256).withLabel("Task"),
        FieldDef::text("Project", 256),
        FieldDef::text("TaskId", 20).withTextStorage(table::TextStorage::PerRow), // nearly every id differs
        FieldDef::real("Rate"),
        FieldDef::int32("Days"),
        FieldDef::boolean("Compacted"),
    };
    return fields;
}

FieldDef logRecordField(std::string_view name) {
    const std::vector<FieldDef>& fields = logRecordFields();
    // Linear search by exact, case-sensitive name; the first match is returned.
    const auto found = std::find_if(fields.begin(), fields.end(), [name](const FieldDef& f) { return f.name == name; });
    if (found == fields.end()) {
        throw table::TableError("No log record field is named '" + std::string(name) + "'");
    }
    return *found;
}

std::string aggregateName(SumKind kind, int level) {
    const char* stem = "";
    switch (kind) {
    case SumKind::Time:
        stem = "SumTime";
        break;
    case SumKind::Rate:
        stem = "SumRate";
        break;
    case SumKind::TimeProject:
        stem = "SumTimeProject";
        break;
    case SumKind::RateProject:
        stem = "SumRateProject";
        break;
    }
    // Only level 0 uses the bare stem; for example, Time at level 3 gives "SumTime3".
    return level == 0 ? std::string(stem) : stem + std::to_string(level);
}

} // namespace kn
