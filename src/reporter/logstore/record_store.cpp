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

template <typename T> std::optional<T> optionalOf(const table::RowView& row, table::FieldId field, T (table::RowView::*get)(table::FieldId) const) {
    return row.isNull(field) ? std::nullopt : std::optional<T>((row.*get)(field));
}

} // namespace

LogRecords::LogRecords(const bool& calculationSwitch)
    : calculationSwitch_(calculationSwitch), table_(recordFields()) {
    const auto id = [this](const char* name) { return table_.fieldId(name); };
    fields_ = Fields{id("Seconds"), id("RecordDate"), id("dRate"), id("Prolog"),    id("Year"),
                     id("Month"),   id("Day"),        id("TimeStart"), id("TimeEnd"), id("TimeDelta"),
                     id("Name"),    id("Project"),    id("TaskId"),  id("Rate"),    id("Days"),
                     id("Compacted")};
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
    const DerivedFields derived = computeDerivedFields(DerivationInputs{
        optionalOf(row, f.Year, &table::RowView::asInt32), optionalOf(row, f.Month, &table::RowView::asInt32),
        optionalOf(row, f.Day, &table::RowView::asInt32), optionalOf(row, f.TimeDelta, &table::RowView::asTime),
        row.asDouble(f.Rate), row.asText(f.Prolog)});
    const auto setOrNull = [&row](table::FieldId field, const auto& value) {
        if (value) {
            row.setInt32(field, *value);
        } else {
            row.setNull(field);
        }
    };
    setOrNull(f.Seconds, derived.seconds);
    setOrNull(f.Days, derived.days);
    if (derived.recordDate) {
        row.setDate(f.RecordDate, *derived.recordDate);
    } else {
        row.setNull(f.RecordDate);
    }
    row.setDouble(f.dRate, derived.dRate);
    row.setBool(f.Compacted, derived.compacted);
}

void LogRecords::append(LogRecord record) {
    normalizeRate(record);
    const Fields& f = fields_;
    table::MutableRowView row = table_.append();
    const auto setText = [&row](table::FieldId field, const std::optional<std::string>& value) {
        if (value) {
            row.setText(field, *value);
        }
    };
    const auto setInt = [&row](table::FieldId field, const std::optional<int>& value) {
        if (value) {
            row.setInt32(field, *value);
        }
    };
    const auto setTime = [&row](table::FieldId field, const std::optional<TimeMs>& value) {
        if (value) {
            row.setTime(field, *value);
        }
    };
    setText(f.Prolog, record.prolog);
    setInt(f.Year, record.year);
    setInt(f.Month, record.month);
    setInt(f.Day, record.day);
    setTime(f.TimeStart, record.timeStart);
    setTime(f.TimeEnd, record.timeEnd);
    setTime(f.TimeDelta, record.timeDelta);
    setText(f.Name, record.name);
    setText(f.Project, record.project);
    setText(f.TaskId, record.taskId);
    row.setDouble(f.Rate, *record.rate);
    table_.post();
}

LogRecord LogRecords::current() const {
    const table::RowView row = table_.current();
    const Fields& f = fields_;
    const auto text = [&row](table::FieldId field) {
        return row.isNull(field) ? std::nullopt : std::optional<std::string>(row.asText(field));
    };
    LogRecord record;
    record.prolog = text(f.Prolog);
    record.year = optionalOf(row, f.Year, &table::RowView::asInt32);
    record.month = optionalOf(row, f.Month, &table::RowView::asInt32);
    record.day = optionalOf(row, f.Day, &table::RowView::asInt32);
    record.timeStart = optionalOf(row, f.TimeStart, &table::RowView::asTime);
    record.timeEnd = optionalOf(row, f.TimeEnd, &table::RowView::asTime);
    record.timeDelta = optionalOf(row, f.TimeDelta, &table::RowView::asTime);
    record.name = text(f.Name);
    record.project = text(f.Project);
    record.taskId = text(f.TaskId);
    record.rate = optionalOf(row, f.Rate, &table::RowView::asDouble);
    return record;
}

} // namespace kn
