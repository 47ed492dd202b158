#include "reporter/logstore/record_store.h"

namespace kn {

namespace {

using table::FieldDef;

std::vector<FieldDef> recordFields() {
    return {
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
}

} // namespace

LogRecords::LogRecords(const bool& calculationSwitch) : calculationSwitch_(calculationSwitch), table_(recordFields()) {
    const auto id = [this](const char* name) { return table_.fieldId(name); };
    fields_ = Fields{id("Seconds"), id("RecordDate"), id("dRate"),   id("Prolog"),    id("Year"), id("Month"),
                     id("Day"),     id("TimeStart"),  id("TimeEnd"), id("TimeDelta"), id("Name"), id("Project"),
                     id("TaskId"),  id("Rate"),       id("Days"),    id("Compacted")};
    const Fields& f = fields_;
    table_.addIndex({kTasksByProject, {f.Year, f.Month, f.Day, f.Project, f.Name}, 5});
    table_.addIndex({kByTimeStart, {f.Year, f.Month, f.Day, f.TimeStart}, 4});
    table_.addIndex({kProjectsByDate, {f.Project, f.Name, f.Year, f.Month, f.Day}, 5});
    for (int level = 1; level <= 5; ++level) {
        const std::string n = std::to_string(level);
        table_.addAggregate({"SumTime" + n, kTasksByProject, f.Seconds, level, 0});
        table_.addAggregate({"SumRate" + n, kTasksByProject, f.dRate, level, 2});
        table_.addAggregate({"SumTimeProject" + n, kProjectsByDate, f.Seconds, level, 0});
        table_.addAggregate({"SumRateProject" + n, kProjectsByDate, f.dRate, level, 2});
    }
    table_.setCalcHandler([this](table::MutableRowView& row) { LogRecordsCalcFields(row); });
    table_.selectIndex(kTasksByProject);
}

void LogRecords::LogRecordsCalcFields(table::MutableRowView& row) const {
    if (!calculationSwitch_) {
        return;
    }
    const Fields& f = fields_;
    if (row.isNull(f.Rate)) {
        row.setDouble(f.Rate, 0.0);
    }
    const DerivedFields derived = computeDerivedFields(
        DerivationInputs{row.optionalInt32(f.Year), row.optionalInt32(f.Month), row.optionalInt32(f.Day),
                         row.optionalTime(f.TimeDelta), row.asDouble(f.Rate), row.asText(f.Prolog)});
    row.setOptionalInt32(f.Seconds, derived.seconds);
    row.setOptionalInt32(f.Days, derived.days);
    row.setOptionalDate(f.RecordDate, derived.recordDate);
    row.setDouble(f.dRate, derived.dRate);
    row.setBool(f.Compacted, derived.compacted);
}

void LogRecords::append(LogRecord record) {
    normalizeRate(record);
    const Fields& f = fields_;
    table::MutableRowView row = table_.append();
    row.setOptionalText(f.Prolog, record.prolog);
    row.setOptionalInt32(f.Year, record.year);
    row.setOptionalInt32(f.Month, record.month);
    row.setOptionalInt32(f.Day, record.day);
    row.setOptionalTime(f.TimeStart, record.timeStart);
    row.setOptionalTime(f.TimeEnd, record.timeEnd);
    row.setOptionalTime(f.TimeDelta, record.timeDelta);
    row.setOptionalText(f.Name, record.name);
    row.setOptionalText(f.Project, record.project);
    row.setOptionalText(f.TaskId, record.taskId);
    row.setDouble(f.Rate, *record.rate);
    table_.post();
}

LogRecord LogRecords::current() const {
    const table::RowView row = table_.current();
    const Fields& f = fields_;
    LogRecord record;
    record.prolog = row.optionalText(f.Prolog);
    record.year = row.optionalInt32(f.Year);
    record.month = row.optionalInt32(f.Month);
    record.day = row.optionalInt32(f.Day);
    record.timeStart = row.optionalTime(f.TimeStart);
    record.timeEnd = row.optionalTime(f.TimeEnd);
    record.timeDelta = row.optionalTime(f.TimeDelta);
    record.name = row.optionalText(f.Name);
    record.project = row.optionalText(f.Project);
    record.taskId = row.optionalText(f.TaskId);
    record.rate = row.optionalDouble(f.Rate);
    return record;
}

} // namespace kn
