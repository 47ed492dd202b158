#include "reporter/logstore/record_editing.h"

#include "reporter/logstore/day_file_save.h"
#include "reporter/logstore/task_instance_id.h"

#include <algorithm>

namespace kn {

namespace {

// The row becomes the table's current row: the range goes, and the filter too if it hides it.
void moveTo(table::Table& t, table::RowId row) {
    t.cancelRange();
    if (!t.gotoRow(row)) {
        t.setFiltered(false);
        t.gotoRow(row);
    }
}

void setValues(table::MutableRowView& row, const LogRecords::Fields& f, const RecordValues& v) {
    const Ymd ymd = toYmd(v.date);
    row.setText(f.Project, v.project);
    row.setText(f.Name, v.name);
    row.setDate(f.RecordDate, v.date);
    row.setInt32(f.Year, ymd.year);
    row.setInt32(f.Month, ymd.month);
    row.setInt32(f.Day, ymd.day);
    row.setTime(f.TimeStart, v.timeStart);
    row.setTime(f.TimeEnd, v.timeEnd);
    row.setTime(f.TimeDelta, v.timeDelta);
    row.setDouble(f.Rate, v.rate);
}

} // namespace

RecordEditing::RecordEditing(LogRecords& store, table::Table& display, std::filesystem::path logFolder, Hooks hooks)
    : store_(store), display_(display), logFolder_(std::move(logFolder)), hooks_(std::move(hooks)) {
    const auto id = [&](const char* name) { return display_.fieldId(name); };
    d_ = DisplayFields{id("Project"),   id("Name"),    id("RecordDate"), id("Year"),  id("Month"), id("Day"),
                       id("TimeStart"), id("TimeEnd"), id("TimeDelta"),  id("dRate"), id("Rate"),  id("TaskId")};
}

table::RowId RecordEditing::storeRow(std::string_view taskId) const {
    return store_.findTask(taskId);
}

table::RowId RecordEditing::displayRow(std::string_view taskId) const {
    return display_.findRow(d_.TaskId, table::Value(std::string(taskId)));
}

void RecordEditing::change(std::string_view taskId, const RecordValues& values) {
    const table::RowId row = storeRow(taskId);
    if (row == table::kNoRow) {
        return;
    }
    table::Table& t = store_.table();
    const LogRecords::Fields& f = store_.fields();
    const std::optional<Date> oldDate = t.row(row).optionalInt32(f.RecordDate);
    moveTo(t, row);
    table::MutableRowView edited = t.edit();
    setValues(edited, f, values);
    t.post();

    if (const table::RowId copy = displayRow(taskId); copy != table::kNoRow) {
        const table::RowView source = t.row(row);
        moveTo(display_, copy);
        table::MutableRowView target = display_.edit();
        const std::pair<table::FieldId, table::FieldId> copied[] = {
            {f.Project, d_.Project},     {f.Name, d_.Name},       {f.RecordDate, d_.RecordDate},
            {f.Year, d_.Year},           {f.Month, d_.Month},     {f.Day, d_.Day},
            {f.TimeStart, d_.TimeStart}, {f.TimeEnd, d_.TimeEnd}, {f.TimeDelta, d_.TimeDelta},
            {f.dRate, d_.dRate},         {f.Rate, d_.Rate}};
        for (const auto& [from, to] : copied) {
            target.setValue(to, source.value(from));
        }
        display_.post();
    }

    std::vector<Date> days;
    if (oldDate && *oldDate != values.date) {
        days.push_back(*oldDate);
    }
    days.push_back(values.date);
    writeDays(days);
}

std::string RecordEditing::insert(const RecordValues& values, std::mt19937& random) {
    const std::string id = newTaskInstanceId(values.date, random, [this](std::string_view candidate) {
        return storeRow(candidate) != table::kNoRow || displayRow(candidate) != table::kNoRow;
    });
    table::Table& t = store_.table();
    const LogRecords::Fields& f = store_.fields();
    t.cancelRange();
    table::MutableRowView added = t.append();
    setValues(added, f, values);
    added.setText(f.TaskId, id);
    added.setText(f.Prolog, "");
    t.post();

    const table::RowView source = t.row(t.currentRow());
    table::MutableRowView copy = display_.append();
    const std::pair<table::FieldId, table::FieldId> copied[] = {
        {f.Project, d_.Project},     {f.Name, d_.Name},       {f.RecordDate, d_.RecordDate},
        {f.Year, d_.Year},           {f.Month, d_.Month},     {f.Day, d_.Day},
        {f.TimeStart, d_.TimeStart}, {f.TimeEnd, d_.TimeEnd}, {f.TimeDelta, d_.TimeDelta},
        {f.dRate, d_.dRate},         {f.Rate, d_.Rate},       {f.TaskId, d_.TaskId}};
    for (const auto& [from, to] : copied) {
        copy.setValue(to, source.value(from));
    }
    display_.post();

    const Date days[] = {values.date};
    writeDays(days);
    return id;
}

void RecordEditing::remove(std::span<const std::string> taskIds) {
    const LogRecords::Fields& f = store_.fields();
    std::vector<table::RowId> storeRows;
    std::vector<table::RowId> displayRows;
    std::vector<Date> days;
    for (const std::string& id : taskIds) {
        const table::RowId row = storeRow(id);
        if (row == table::kNoRow) {
            continue;
        }
        storeRows.push_back(row);
        if (const std::optional<Date> day = store_.table().row(row).optionalInt32(f.RecordDate);
            day && std::find(days.begin(), days.end(), *day) == days.end()) {
            days.push_back(*day);
        }
        if (const table::RowId copy = displayRow(id); copy != table::kNoRow) {
            displayRows.push_back(copy);
        }
    }
    store_.table().deleteRows(storeRows);
    display_.deleteRows(displayRows);
    writeDays(days);
}

void RecordEditing::SaveDayToXML(Date day) {
    if (hooks_.beforeWrite) {
        hooks_.beforeWrite();
    }
    const std::vector<LogRecord> records = recordsOfDay(store_, day);
    writeDayFile(logFolder_, day, records);
}

void RecordEditing::writeDays(std::span<const Date> days) {
    if (days.empty()) {
        return;
    }
    for (const Date day : days) {
        SaveDayToXML(day);
    }
    if (hooks_.afterWrites) {
        hooks_.afterWrites();
    }
}

} // namespace kn
