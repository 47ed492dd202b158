/*
 * Keeps the loaded log records in a table and converts between LogRecord values and table rows.
 * The constructor registers the fields, three indexes and the group sums, then selects the
 * tasks-by-project order. append and overwriteCurrent write only the stored fields and post; the
 * calculation handler installed here derives Seconds, Days, RecordDate, dRate and Compacted.
 * record and current read back only stored fields. The switch is held by reference, so its owner
 * must outlive the store.
 */
#include "reporter/logstore/record_store.h"

#include "reporter/logstore/record_schema.h"

namespace kn {

LogRecords::LogRecords(const bool& calculationSwitch)
    : calculationSwitch_(calculationSwitch), table_(logRecordFields()) {
    // Field ids are looked up by name on the built table, so they follow the table's own
    // numbering.
    const auto id = [this](const char* name) { return table_.fieldId(name); };
    // Aggregate initialisation fills Fields in member declaration order, so this list must keep
    // that order.
    fields_ = Fields{id("Seconds"), id("RecordDate"), id("dRate"),   id("Prolog"),    id("Year"), id("Month"),
                     id("Day"),     id("TimeStart"),  id("TimeEnd"), id("TimeDelta"), id("Name"), id("Project"),
                     id("TaskId"),  id("Rate"),       id("Days"),    id("Compacted")};
    const Fields& f = fields_;
    table_.addIndex({kTasksByProject, {f.Year, f.Month, f.Day, f.Project, f.Name}, 5});
    table_.addIndex({kByTimeStart, {f.Year, f.Month, f.Day, f.TimeStart}, 4});
    table_.addIndex({kProjectsByDate, {f.Project, f.Name, f.Year, f.Month, f.Day}, 5});
    // Twenty sums in all: each of the four kinds at levels 1 to 5, named like "SumTimeProject4".
    // Time sums are over Seconds, rate sums over dRate, each on the index its kind names.
    for (int level = 1; level <= 5; ++level) {
        table_.addAggregate({aggregateName(SumKind::Time, level), kTasksByProject, f.Seconds, level, 0});
        table_.addAggregate({aggregateName(SumKind::Rate, level), kTasksByProject, f.dRate, level, 2});
        table_.addAggregate({aggregateName(SumKind::TimeProject, level), kProjectsByDate, f.Seconds, level, 0});
        table_.addAggregate({aggregateName(SumKind::RateProject, level), kProjectsByDate, f.dRate, level, 2});
    }
    table_.setCalcHandler([this](table::MutableRowView& row) { LogRecordsCalcFields(row); });
    // The order is selected last, after every index exists.
    table_.selectIndex(kTasksByProject);
}

void LogRecords::LogRecordsCalcFields(table::MutableRowView& row) const {
    // With the switch off, the derived fields keep whatever values they had, even when stored
    // values change.
    if (!calculationSwitch_) {
        return;
    }
    const Fields& f = fields_;
    // A null Rate is replaced by 0 before the derivation, so asDouble below reads a number and the
    // row keeps 0.
    if (row.isNull(f.Rate)) {
        row.setDouble(f.Rate, 0.0);
    }
    // The date parts, spent time, rate and prolog feed the derivation; its results overwrite all
    // five derived fields.
    const DerivedFields derived = computeDerivedFields(
        DerivationInputs{row.optionalInt32(f.Year), row.optionalInt32(f.Month), row.optionalInt32(f.Day),
                         row.optionalTime(f.TimeDelta), row.asDouble(f.Rate), row.asText(f.Prolog)});
    row.setOptionalInt32(f.Seconds, derived.seconds);
    row.setOptionalInt32(f.Days, derived.days);
    row.setOptionalDate(f.RecordDate, derived.recordDate);
    row.setDouble(f.dRate, derived.dRate);
    row.setBool(f.Compacted, derived.compacted);
}

void LogRecords::setStored(table::MutableRowView& row, LogRecord record) const {
    // normalizeRate must run first: the dereference of record.rate below relies on it having set
    // an empty rate.
    normalizeRate(record);
    const Fields& f = fields_;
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
    // Derived fields are not written here; they come from the calculation handler.
    row.setDouble(f.Rate, *record.rate);
}

void LogRecords::append(LogRecord record) {
    // append opens a new row and edit opens the cursor's row; both are finished by post after
    // every stored value is set.
    table::MutableRowView row = table_.append();
    setStored(row, std::move(record));
    table_.post();
}

void LogRecords::overwriteCurrent(LogRecord record) {
    table::MutableRowView row = table_.edit();
    setStored(row, std::move(record));
    table_.post();
}

LogRecord LogRecords::current() const {
    // The cursor's row id is passed to record(), so current returns only stored fields too.
    return record(table_.current().id());
}

table::RowId LogRecords::findTask(std::string_view taskId) const {
    return table_.findRow(fields_.TaskId, table::Value(std::string(taskId)));
}

LogRecord LogRecords::record(table::RowId rowId) const {
    const table::RowView row = table_.row(rowId);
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
    // Rate is read as an optional; a row written through setStored always holds a number, at least
    // 0.
    record.rate = row.optionalDouble(f.Rate);
    return record;
}

} // namespace kn
