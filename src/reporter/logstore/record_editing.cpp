/*
 * Applies the record editor's change, insert and delete to two tables: the record store and the
 * display set, with rows found by task id in each. The records before and after an operation are
 * kept as the single undo step. Then every affected day file is rewritten from the store, with a
 * backup kept first, and afterWrites runs once. Undo overwrites or re-appends the kept before
 * records, deletes inserted ones, and rewrites the days of both states.
 */
#include "reporter/logstore/record_editing.h"

#include "platform/file_backup.h"
#include "reporter/logstore/day_file_name.h"
#include "reporter/logstore/day_file_save.h"
#include "reporter/logstore/task_instance_id.h"

#include <algorithm>

namespace kn {

namespace {

// The row becomes the table's current row: the range goes, and the filter too if it hides it.
void moveTo(table::Table& t, table::RowId row) {
    // A pending range is cancelled first. If gotoRow fails because the filter hides the row, the
    // filter is switched off and the row is sought again.
    t.cancelRange();
    if (!t.gotoRow(row)) {
        t.setFiltered(false);
        t.gotoRow(row);
    }
}

void setValues(table::MutableRowView& row, const LogRecords::Fields& f, const RecordValues& v) {
    // Year, Month and Day are taken from the date, so they always agree with RecordDate.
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

RecordEditing::RecordEditing(LogRecords& store, table::Table& display, std::filesystem::path logFolder,
                             std::filesystem::path backupFolder, Hooks hooks)
    : store_(store), display_(display), logFolder_(std::move(logFolder)), backupFolder_(std::move(backupFolder)),
      hooks_(std::move(hooks)), displayTaskId_(display.fieldId("TaskId")) {}

table::RowId RecordEditing::storeRow(std::string_view taskId) const {
    return store_.findTask(taskId);
}

table::RowId RecordEditing::displayRow(std::string_view taskId) const {
    return display_.findRow(displayTaskId_, table::Value(std::string(taskId)));
}

void RecordEditing::change(std::string_view taskId, const RecordValues& values) {
    const table::RowId row = storeRow(taskId);
    // An id the store does not hold changes nothing. It writes no file and leaves the previous
    // undo step in place.
    if (row == table::kNoRow) {
        return;
    }
    table::Table& t = store_.table();
    const LogRecords::Fields& f = store_.fields();
    // The old date is read before the edit so that moving a record to another day also rewrites
    // the day it left.
    const std::optional<Date> oldDate = t.row(row).optionalInt32(f.RecordDate);
    // `before` is captured prior to the edit. `after` is filled only once the edit has been
    // posted.
    RecordChange record{std::string(taskId), store_.record(row), std::nullopt, false};
    moveTo(t, row);
    table::MutableRowView edited = t.edit();
    setValues(edited, f, values);
    t.post();
    record.after = store_.record(row);

    // The display copy is filled from the posted store row, so both tables hold the same stored
    // values.
    if (const table::RowId copy = displayRow(taskId); copy != table::kNoRow) {
        moveTo(display_, copy);
        table::MutableRowView target = display_.edit();
        copyToDisplay(row, target);
        display_.post();
        record.inDisplay = true;
    }
    lastOperation_ = std::vector<RecordChange>{std::move(record)};

    std::vector<Date> days;
    // For example, moving a record from day A to day B writes A, then B. Keeping the same date
    // writes its day only once.
    if (oldDate && *oldDate != values.date) {
        days.push_back(*oldDate);
    }
    days.push_back(values.date);
    writeDays(days);
}

std::string RecordEditing::insert(const RecordValues& values, std::mt19937& random) {
    // A candidate is rejected if either table already holds it, so the new id is unique in both.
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

    // After post the current row is taken to be the appended one. Its id then feeds the display
    // copy and the undo step.
    const table::RowId row = t.currentRow();
    appendToDisplay(row);
    // An empty `before` marks this change as an insert, which undo removes.
    lastOperation_ = std::vector<RecordChange>{{id, std::nullopt, store_.record(row), true}};

    const Date days[] = {values.date};
    writeDays(days);
    return id;
}

void RecordEditing::remove(std::span<const std::string> taskIds) {
    const LogRecords::Fields& f = store_.fields();
    std::vector<table::RowId> storeRows;
    std::vector<table::RowId> displayRows;
    std::vector<Date> days;
    std::vector<RecordChange> changes;
    // Ids that the store does not hold are skipped and add no day to write.
    for (const std::string& id : taskIds) {
        const table::RowId row = storeRow(id);
        if (row == table::kNoRow) {
            continue;
        }
        storeRows.push_back(row);
        changes.push_back({id, store_.record(row), std::nullopt, false});
        // Each day goes into the list once, in the order first met, so it is written once.
        if (const std::optional<Date> day = store_.table().row(row).optionalInt32(f.RecordDate);
            day && std::find(days.begin(), days.end(), *day) == days.end()) {
            days.push_back(*day);
        }
        if (const table::RowId copy = displayRow(id); copy != table::kNoRow) {
            displayRows.push_back(copy);
            changes.back().inDisplay = true;
        }
    }
    // An operation that found no record keeps the previous undo step.
    if (!changes.empty()) {
        lastOperation_ = std::move(changes);
    }
    // Rows are gathered first and deleted together, so every lookup runs on the tables before any
    // row is removed.
    store_.table().deleteRows(storeRows);
    display_.deleteRows(displayRows);
    // With no days, writeDays returns at once and afterWrites does not run.
    writeDays(days);
}

void RecordEditing::copyToDisplay(table::RowId storeRow, table::MutableRowView& target) const {
    const table::Table& t = store_.table();
    const table::RowView source = t.row(storeRow);
    // Fields are matched by name. Only fields stored in both tables are copied; store fields the
    // display lacks, or does not store, are skipped.
    for (std::size_t f = 0; f < t.fieldCount(); ++f) {
        const table::FieldDef& def = t.field(static_cast<table::FieldId>(f));
        const std::optional<table::FieldId> to = display_.findField(def.name);
        if (def.isStored() && to && display_.field(*to).isStored()) {
            target.setValue(*to, source.value(static_cast<table::FieldId>(f)));
        }
    }
}

void RecordEditing::appendToDisplay(table::RowId storeRow) {
    table::MutableRowView copy = display_.append();
    copyToDisplay(storeRow, copy);
    display_.post();
}

std::vector<Date> RecordEditing::undoDays() const {
    std::vector<Date> days;
    // A record with a missing or impossible year, month or day adds no day. For a change from day
    // A to day B, the list is B, then A.
    const auto add = [&](const std::optional<LogRecord>& record) {
        if (!record || !record->year || !record->month || !record->day) {
            return;
        }
        if (const std::optional<Date> day = tryMakeDate(*record->year, *record->month, *record->day);
            day && std::find(days.begin(), days.end(), *day) == days.end()) {
            days.push_back(*day);
        }
    };
    if (lastOperation_) {
        for (const RecordChange& change : *lastOperation_) {
            add(change.after);
            add(change.before);
        }
    }
    return days;
}

void RecordEditing::undo() {
    if (!lastOperation_) {
        return;
    }
    // The days must be taken before the step is reset, because undoDays reads lastOperation_.
    const std::vector<Date> days = undoDays();
    const std::vector<RecordChange> changes = std::move(*lastOperation_);
    // The step is consumed at once, so a second undo finds nothing to revert.
    lastOperation_.reset();
    std::vector<table::RowId> insertedRows;
    std::vector<table::RowId> insertedCopies;
    for (const RecordChange& change : changes) {
        const table::RowId row = storeRow(change.taskId);
        const table::RowId copy = displayRow(change.taskId);
        // A change without `before` was an insert. Its rows are deleted after the loop, together
        // with those of the other inserts.
        if (!change.before) {
            insertedRows.push_back(row);
            insertedCopies.push_back(copy);
            continue;
        }
        table::RowId restored = row;
        // A deleted record is appended again from `before`. A record that still exists is
        // overwritten in place.
        if (row == table::kNoRow) {
            store_.table().cancelRange();
            store_.append(*change.before);
            restored = store_.table().currentRow();
        } else {
            moveTo(store_.table(), row);
            store_.overwriteCurrent(*change.before);
        }
        // An existing display copy is refreshed. A copy that was in the display when the operation
        // ran is appended again.
        if (copy != table::kNoRow) {
            moveTo(display_, copy);
            table::MutableRowView target = display_.edit();
            copyToDisplay(restored, target);
            display_.post();
        } else if (change.inDisplay) {
            appendToDisplay(restored);
        }
    }
    store_.table().deleteRows(insertedRows);
    display_.deleteRows(insertedCopies);
    writeDays(days);
}

void RecordEditing::SaveDayToXML(Date day) {
    if (hooks_.beforeWrite) {
        hooks_.beforeWrite();
    }
    // The file is built only from the store's records for that day; the display set plays no part.
    const std::vector<LogRecord> records = recordsOfDay(store_, day);
    // The current day file is moved into the backup versions before it is replaced.
    keepBackup(dayFilePath(logFolder_, day), dayFilePath(backupFolder_, day), kBackupVersions);
    writeDayFile(logFolder_, day, records);
}

void RecordEditing::writeDays(std::span<const Date> days) {
    if (days.empty()) {
        return;
    }
    for (const Date day : days) {
        SaveDayToXML(day);
    }
    // afterWrites runs once, after all the days of the operation have been written.
    if (hooks_.afterWrites) {
        hooks_.afterWrites();
    }
}

} // namespace kn
