/*
 * Builds the display set's table from the stored log fields taken by name, plus a computed month
 * name and six computed project-level lengths, then adds the "Custom" and "ByTimeStart" indexes
 * and the per-level sums on "Custom". The constructor looks up every field id once into fields_,
 * and the calc handler and the key methods use those ids afterwards. applyGroupingKey can swap the
 * key fields of "Custom", and keyField and KeyFieldText read them back by 1-based level. The calc
 * handler fills Seconds, dRate and RecordDate only while the owner's switch is true.
 */
#include "reporter/views/display/display_log.h"

#include "reporter/logstore/log_record.h"
#include "reporter/logstore/record_schema.h"
#include "reporter/views/common/view_helpers.h"
#include "reporter/views/display/project_levels.h"
#include "toolkit/table/table_error.h"

#include <algorithm>

namespace kn {

namespace {

using table::FieldDef;
using table::FieldId;
using table::FieldType;

// A computed Int32 field named "ProjectLevel" plus the level. It is null when Project is null,
// else the length that projectLevels gives for that level: level 2 of A\B\C is 3. The level must
// lie in 1..6, because it indexes a six-element array.
FieldDef projectLevelField(int level, FieldId project) {
    return FieldDef::computed("ProjectLevel" + std::to_string(level), FieldType::Int32,
                              [level, project](const table::RowView& row) -> table::Value {
                                  if (row.isNull(project)) {
                                      return {};
                                  }
                                  return projectLevels(row.asText(project))[static_cast<std::size_t>(level - 1)];
                              });
}

// The computed fields' lambdas capture a field's position in this vector as its FieldId, so the
// order here fixes the ids: Month is position 2, Project is 8, sMonth follows the fifteen stored
// fields at 15, and ProjectLevel1..6 take 16..21.
std::vector<FieldDef> displayFields() {
    std::vector<FieldDef> fields;
    for (const char* name : {"Prolog", "Year", "Month", "Day", "TimeStart", "TimeEnd", "TimeDelta", "Name", "Project",
                             "TaskId", "Rate", "Compacted", "Seconds", "RecordDate", "dRate"}) {
        fields.push_back(logRecordField(name));
    }
    // Sub-projects follow their project directly, so a project and its sub-projects are one key
    // range (node_range.h).
    const auto projectDef =
        std::find_if(fields.begin(), fields.end(), [](const FieldDef& f) { return f.name == "Project"; });
    // The find_if result is used unchecked; Project is always in the list above, so it is found.
    projectDef->collation = table::TextCollation::Path;
    // Month's position (2) is captured by the sMonth lambda and must be taken before fields are
    // appended after it.
    const auto month = static_cast<FieldId>(
        std::find_if(fields.begin(), fields.end(), [](const FieldDef& f) { return f.name == "Month"; }) -
        fields.begin());
    // Calculated on read rather than stored: the name follows Month, and a million copies of
    // twelve names would only cost the copy its time.
    fields.push_back(FieldDef::computed("sMonth", FieldType::Text, [month](const table::RowView& row) -> table::Value {
        // Reads Month as an int and returns its name, so the name always follows the row's current
        // Month.
        return MonthName(row.asInt32(month));
    }));
    const auto project = static_cast<FieldId>(
        std::find_if(fields.begin(), fields.end(), [](const FieldDef& f) { return f.name == "Project"; }) -
        fields.begin());
    // Six levels, matching Fields::ProjectLevel and the array that projectLevels returns.
    for (int level = 1; level <= 6; ++level) {
        fields.push_back(projectLevelField(level, project));
    }
    return fields;
}

} // namespace

// calculationSwitch_ is a reference, so the bool it names must outlive this object. table_ is
// built from displayFields() before the body runs, because the body looks names up in it.
DisplayLog::DisplayLog(const bool& calculationSwitch) : calculationSwitch_(calculationSwitch), table_(displayFields()) {
    // Every name looked up here must match a name given in displayFields.
    const auto id = [this](const std::string& name) { return table_.fieldId(name); };
    Fields& f = fields_;
    f.Prolog = id("Prolog");
    f.Year = id("Year");
    f.Month = id("Month");
    f.Day = id("Day");
    f.TimeStart = id("TimeStart");
    f.TimeEnd = id("TimeEnd");
    f.TimeDelta = id("TimeDelta");
    f.Name = id("Name");
    f.Project = id("Project");
    f.TaskId = id("TaskId");
    f.Rate = id("Rate");
    f.Compacted = id("Compacted");
    f.Seconds = id("Seconds");
    f.RecordDate = id("RecordDate");
    f.dRate = id("dRate");
    f.sMonth = id("sMonth");
    for (int level = 1; level <= 6; ++level) {
        f.ProjectLevel[static_cast<std::size_t>(level - 1)] = id("ProjectLevel" + std::to_string(level));
    }

    // "Custom" starts on Year, Month, Day, Project, Name; applyGroupingKey may later replace these
    // fields. "ByTimeStart" sorts by day and start time, and its 4 matches its four fields.
    table_.addIndex({kCustom, {f.Year, f.Month, f.Day, f.Project, f.Name}, GroupingKey::kFieldCount});
    table_.addIndex({kByTimeStart, {f.Year, f.Month, f.Day, f.TimeStart}, 4});
    // For each level 1..kFieldCount, two sums are added on "Custom", both named by aggregateName:
    // a time sum over Seconds (last value 0) and a rate sum over dRate (last value 2).
    for (int level = 1; level <= GroupingKey::kFieldCount; ++level) {
        table_.addAggregate({aggregateName(SumKind::Time, level), kCustom, f.Seconds, level, 0});
        table_.addAggregate({aggregateName(SumKind::Rate, level), kCustom, f.dRate, level, 2});
    }
    // The table calls this with a writable row, so the derived fields are filled by the handler
    // and not by the code that copies rows in.
    table_.setCalcHandler([this](table::MutableRowView& row) { DisplayLogCalcFields(row); });
    // "Custom" is the selected index from the start.
    table_.selectIndex(kCustom);
}

void DisplayLog::DisplayLogCalcFields(table::MutableRowView& row) const {
    // With the switch off, Seconds, dRate and RecordDate keep whatever values they already hold.
    if (!calculationSwitch_) {
        return;
    }
    const Fields& f = fields_;
    // The derivation reads the day (Year, Month, Day), TimeDelta and Rate, and passes the last
    // input empty.
    const DerivedFields derived = computeDerivedFields(DerivationInputs{row.optionalInt32(f.Year),
                                                                        row.optionalInt32(f.Month),
                                                                        row.optionalInt32(f.Day),
                                                                        row.optionalTime(f.TimeDelta),
                                                                        row.asDouble(f.Rate),
                                                                        {}});
    row.setOptionalInt32(f.Seconds, derived.seconds);
    row.setDouble(f.dRate, derived.dRate);
    row.setOptionalDate(f.RecordDate, derived.recordDate);
}

std::vector<std::string> DisplayLog::keyFieldNames() const {
    std::vector<std::string> names;
    // Walks the key fields of "Custom" in order, so the name at position 0 belongs to level 1.
    for (const FieldId field : table_.index(kCustom).fields) {
        names.push_back(table_.field(field).name);
    }
    return names;
}

FieldId DisplayLog::keyField(int level) const {
    const std::vector<FieldId>& fields = table_.index(kCustom).fields;
    // Levels are 1-based; a level of 0 or one past the key field count throws. With five key
    // fields, level 6 throws.
    if (level < 1 || static_cast<std::size_t>(level) > fields.size()) {
        throw table::TableError("Grouping level " + std::to_string(level) + " has no key field");
    }
    return fields[static_cast<std::size_t>(level - 1)];
}

bool DisplayLog::applyGroupingKey(const GroupingKey& key, bool force) {
    // The comparison is by field name; an unforced call with the same names returns false and
    // leaves the index untouched.
    if (!force && keyFieldNames() == key.fields) {
        return false;
    }
    std::vector<FieldId> fields;
    for (const std::string& name : key.fields) {
        fields.push_back(table_.fieldId(name));
    }
    // Replaces the key fields of "Custom" with the key's fields, in the key's order.
    table_.setIndexFields(kCustom, std::move(fields), GroupingKey::kFieldCount);
    return true;
}

std::string DisplayLog::KeyFieldText(const table::RowView& row, int level) const {
    const FieldId field = keyField(level);
    // Month is shown by its name rather than its number, like sMonth.
    if (field == fields_.Month) {
        return MonthName(row.asInt32(field));
    }
    return row.displayText(field);
}

} // namespace kn
