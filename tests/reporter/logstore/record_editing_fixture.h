/*
 * Shared setup for the record editing tests. rec builds an hour-long record for a day.
 * RecordEditingTest fills a LogRecords store and a separate display table with the same three
 * records on 7 and 8 March 2004, writes each day's file into a temporary Log folder, and builds a
 * RecordEditing over them with a Backup folder. The hooks push "write" and "consolidate" into
 * events, so tests can check how often and in what order they fire.
 */
#pragma once

#include "platform/atomic_file.h"
#include "reporter/logstore/day_file_name.h"
#include "reporter/logstore/day_file_save.h"
#include "reporter/logstore/editable_days.h"
#include "reporter/logstore/record_editing.h"
#include "reporter/logstore/record_line.h"
#include "reporter/logstore/record_schema.h"
#include "reporter/logstore/task_instance_id.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace kn::testing {

// Milliseconds; for example, hms(1, 30) is 5,400,000.
constexpr TimeMs hms(int h, int m, int s = 0) {
    return ((h * 60 + m) * 60 + s) * 1000;
}

// Starts at start, ends one hour later with a spent time of one hour, has an empty prolog, and
// takes year, month and day from the date.
inline LogRecord rec(Date day, TimeMs start, const char* project, const char* task, double rate, const char* id) {
    const Ymd ymd = toYmd(day);
    LogRecord r;
    r.prolog = "";
    r.year = ymd.year;
    r.month = ymd.month;
    r.day = ymd.day;
    r.timeStart = start;
    r.timeEnd = start + hms(1, 0);
    r.timeDelta = hms(1, 0);
    r.project = project;
    r.name = task;
    r.rate = rate;
    r.taskId = id;
    return r;
}

inline const Date kMarch7 = makeDate(2004, 3, 7);
inline const Date kMarch8 = makeDate(2004, 3, 8);

// The day file the records make, as written by the day file layout.
inline std::string dayBytes(Date day, std::vector<LogRecord> records) {
    std::ostringstream out;
    writeDayRecords(out, day, records);
    return out.str();
}

// A record store and a display set holding the same records, with day files written from them.
class RecordEditingTest : public ::testing::Test {
protected:
    // Each record enters the store before appendCopy, which looks its row up there by task id. The
    // day files are written only after all three records are in.
    RecordEditingTest() {
        for (const LogRecord& r :
             {rec(kMarch7, hms(9, 0), "Garden", "Paint", 2000, "1"), rec(kMarch7, hms(11, 0), "Office", "Mail", 0, "2"),
              rec(kMarch8, hms(8, 0), "Office", "Call", 1235, "3")}) {
            store.append(r);
            appendCopy(r);
        }
        for (const Date day : {kMarch7, kMarch8}) {
            writeDayFile(log, day, recordsOfDay(store, day));
        }
    }

    // Copies the stored fields of the store row holding the record's task id into a new display
    // row, skipping fields that are not stored. The record must already be in the store.
    void appendCopy(const LogRecord& r) {
        const table::Table& s = store.table();
        table::MutableRowView copy = display.append();
        const table::RowView from = s.row(store.findTask(*r.taskId));
        for (std::size_t f = 0; f < s.fieldCount(); ++f) {
            if (s.field(static_cast<table::FieldId>(f)).isStored()) {
                copy.setValue(static_cast<table::FieldId>(f), from.value(static_cast<table::FieldId>(f)));
            }
        }
        display.post();
    }

    std::string dayFile(Date day) const { return readFile(dayFilePath(log, day)); }
    std::size_t displayCount() const { return display.rowCount(); }

    TempFolder folder;
    std::filesystem::path log = folder.path() / "Log";
    // Declared before store, which is built from it, so member order matters here.
    bool calculation = true;
    LogRecords store{calculation};
    table::Table display{logRecordFields()};
    std::vector<std::string> events;
    // Declared last, since it takes the store, the display table and the log path declared above
    // it.
    RecordEditing editing{
        store, display, log, folder.path() / "Backup",
        RecordEditing::Hooks{[this] { events.push_back("write"); }, [this] { events.push_back("consolidate"); }}};
};

} // namespace kn::testing
