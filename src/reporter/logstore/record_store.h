#pragma once

#include "reporter/logstore/log_record.h"
#include "toolkit/table/table.h"

#include <functional>
#include <string_view>

namespace kn {

// The record store: every loaded log record, with its orders and group sums.
class LogRecords {
public:
    static constexpr const char* kTasksByProject = "TasksByProject";
    static constexpr const char* kByTimeStart = "ByTimeStart";
    static constexpr const char* kProjectsByDate = "ProjectsByDate";

    struct Fields {
        table::FieldId Seconds, RecordDate, dRate, Prolog, Year, Month, Day, TimeStart, TimeEnd, TimeDelta, Name,
            Project, TaskId, Rate, Days, Compacted;
    };

    // The derived fields are computed only while the switch is on; its owner is the main window.
    explicit LogRecords(const bool& calculationSwitch);

    table::Table& table() { return table_; }
    const table::Table& table() const { return table_; }
    const Fields& fields() const { return fields_; }

    // Appends a record as loaded; an empty rate is stored as 0.
    void append(LogRecord record);
    // Gives the record at the cursor every stored value of the record (an empty rate as 0).
    void overwriteCurrent(LogRecord record);
    // The record at the table's cursor.
    LogRecord current() const;
    LogRecord record(table::RowId row) const;
    // The row of the record with this task-instance id, wherever the cursor, range and filter
    // stand; kNoRow when none.
    table::RowId findTask(std::string_view taskId) const;

private:
    void LogRecordsCalcFields(table::MutableRowView& row) const;
    void setStored(table::MutableRowView& row, LogRecord record) const;

    const bool& calculationSwitch_;
    table::Table table_;
    Fields fields_;
};

} // namespace kn
