/*
 * Builds the export tests' data: an empty totals set with rows appended field by field, and the
 * column lists of the totals and log grids. It also makes log records on days of March 2004 and
 * millisecond times from hours, minutes and seconds. Each record's end time and spent time both
 * come from its start and its whole-second length. The totals columns hide the calendar and date
 * fields and show only Project, Task, Spent time and Rate, which gives the default text export its
 * four columns.
 */
#include "export_test_data.h"

#include <fstream>
#include <sstream>

namespace kn::testing {

using table::FieldDef;

std::unique_ptr<TasksTotal> makeTotals() {
    return std::make_unique<TasksTotal>();
}

void appendTotal(TasksTotal& totals, const std::string& project, const std::string& task, TimeMs time, double rate) {
    table::Table& t = totals.table();
    // Fields are set on the row that append returns, and post follows once all of them are set.
    table::MutableRowView row = t.append();
    row.setText(totals.fields().Project, project);
    row.setText(totals.fields().Name, task);
    // time is in milliseconds and setSeconds takes seconds, so 25 hours, 90,000,000 ms, is stored
    // as 90000.
    totals.setSeconds(row, time / 1000, true);
    row.setDouble(totals.fields().Rate, rate);
    t.post();
}

// Only four entries have the visible flag set.
std::vector<ExportColumn> calendarTotalsColumns() {
    return {{"Year", "Year", false},
            {"Month", "Month", false},
            {"Day", "Day", false},
            {"Project", "Project", true},
            {"Name", "Task", true},
            {"RecordDate", "RecordDate", false},
            {"TotalTime", "Spent time", true},
            {"TotalTimeS", "Spent time", false},
            {"Rate", "Rate", true}};
}

std::vector<ExportColumn> logGridColumns() {
    return {{"RecordDate", "Date", true},  {"TimeStart", "Start time", true},
            {"TimeEnd", "End time", true}, {"TimeDelta", "Spent time", true},
            {"Name", "Task", true},        {"Project", "Project", true},
            {"dRate", "Rate", true}};
}

LogRecord logRecord(int day, TimeMs start, int seconds, const std::string& task, double rate, int id) {
    LogRecord record;
    record.year = 2004;
    record.month = 3;
    record.day = day;
    record.timeStart = start;
    // A 60-second record starting at 9:00:00 ends at 9:01:00, the end time the 12 h export shows.
    record.timeEnd = start + seconds * 1000;
    record.timeDelta = seconds * 1000;
    record.name = task;
    // Every record shares this project, so the log export's Project column shows it on each row.
    record.project = "Clients\\Acme";
    // id is stored only as text in taskId.
    record.taskId = std::to_string(id);
    record.rate = rate;
    return record;
}

TimeMs hms(int hours, int minutes, int seconds) {
    // hms(1, 30, 0) is (60 + 30) * 60 * 1000 = 5,400,000 ms.
    return ((hours * 60 + minutes) * 60 + seconds) * 1000;
}

} // namespace kn::testing
