#pragma once

#include "reporter/export/export_source.h"
#include "reporter/logstore/record_store.h"
#include "reporter/views/totals/tasks_total.h"
#include "support/file_bytes.h"
#include "toolkit/table/table.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kn::testing {

// An empty totals set, as the totals area keeps it.
std::unique_ptr<TasksTotal> makeTotals();
// A calendar day's row: project, task, time (whole seconds, may exceed a day) and money.
void appendTotal(TasksTotal& totals, const std::string& project, const std::string& task, TimeMs time, double rate);
// The totals grid's columns as a calendar day shows them: Project, Task, Spent time, Rate.
std::vector<ExportColumn> calendarTotalsColumns();

// The log grid's columns: Date, Start time, End time, Spent time, Task, Project, Rate.
std::vector<ExportColumn> logGridColumns();
// A record of the day starting at h:m:s and lasting the given seconds.
LogRecord logRecord(int day, TimeMs start, int seconds, const std::string& task, double rate, int id);

TimeMs hms(int hours, int minutes, int seconds);

// One column of row numbers, as many rows as asked for.
class CountingRows : public ExportRows {
public:
    explicit CountingRows(std::size_t count) : count_(count) {}
    std::size_t rowCount() const override { return count_; }
    ExportValue value(std::size_t row, std::size_t) const override {
        return {ExportValue::Type::Number, {}, static_cast<double>(row)};
    }

private:
    std::size_t count_;
};

} // namespace kn::testing
