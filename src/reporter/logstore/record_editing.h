#pragma once

#include "platform/date_time.h"
#include "reporter/logstore/record_store.h"
#include "toolkit/table/table.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kn {

// What the record editor gives for a record: times already whole seconds, the rate in hundredths.
struct RecordValues {
    std::string project;
    std::string name;
    Date date = 0;
    TimeMs timeStart = 0;
    TimeMs timeEnd = 0;
    TimeMs timeDelta = 0;
    double rate = 0;
};

// The changes of the record editor, applied to both copies of a record (the row in the record store
// and its copy in the display set, linked by the task-instance id) and written back at once: each
// day concerned is written as one day log file, then `afterWrites` runs (the consolidation).
// Positions of the tables are the caller's; these functions only find rows by id.
class RecordEditing {
public:
    struct Hooks {
        std::function<void()> beforeWrite; // the status line's "Saving to XML..."
        std::function<void()> afterWrites; // the consolidation, once per operation
    };

    // Before a day log file is replaced, its last versions are kept below backupFolder, in the
    // same year and month folders, as "<file>.1" (newest) to "<file>.5".
    static constexpr int kBackupVersions = 5;

    RecordEditing(LogRecords& store, table::Table& display, std::filesystem::path logFolder,
                  std::filesystem::path backupFolder, Hooks hooks);

    table::RowId storeRow(std::string_view taskId) const;
    table::RowId displayRow(std::string_view taskId) const;

    // Changes the record with this id in both sets (the display copy when it is there) and writes
    // its old day when the date changed, then its new day.
    void change(std::string_view taskId, const RecordValues& values);
    // Appends a record with a new task-instance id (none the store holds) to both sets, writes its
    // day and returns the id.
    std::string insert(const RecordValues& values, std::mt19937& random);
    // Deletes the records with these ids from both sets, then writes each of their days once, in
    // the order first met.
    void remove(std::span<const std::string> taskIds);

    // Writes the day's log file from the records the store holds for it (without afterWrites).
    void SaveDayToXML(Date day);

    // The last operation can be reverted: its records, in both sets, and its day files return to
    // what they were. Once only; a new operation replaces it.
    bool canUndo() const { return lastOperation_.has_value(); }
    // The days an undo writes, for the caller's checks.
    std::vector<Date> undoDays() const;
    void undo();

private:
    // One record before and after an operation; nothing before an insert or after a delete.
    struct RecordChange {
        std::string taskId;
        std::optional<LogRecord> before;
        std::optional<LogRecord> after;
        bool inDisplay = false;
    };
    void writeDays(std::span<const Date> days);
    void copyToDisplay(table::RowId storeRow, table::MutableRowView& target) const;
    void appendToDisplay(table::RowId storeRow);

    LogRecords& store_;
    table::Table& display_;
    std::filesystem::path logFolder_;
    std::filesystem::path backupFolder_;
    Hooks hooks_;
    std::optional<std::vector<RecordChange>> lastOperation_;
    table::FieldId displayTaskId_;
};

} // namespace kn
