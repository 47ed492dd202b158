#pragma once

#include "toolkit/table/table.h"

#include <optional>
#include <string>
#include <vector>

namespace kn::testing {

// A small table shaped like the log record store: Year, Month, Day, TimeStart, Project, Name,
// Seconds, dRate, RecordDate, with the orders "TasksByProject", "ByTimeStart", "ProjectsByDate"
// and the sums SumTime1..5 / SumRate1..5 on "TasksByProject" and SumTimeProject1..5 on
// "ProjectsByDate".
struct LogRow {
    int year;
    int month;
    int day;
    std::string timeStart; // H:mm:ss
    std::optional<std::string> project;
    std::optional<std::string> name;
    std::optional<int> seconds;
    std::optional<double> rate;
};

struct LogFields {
    table::FieldId year, month, day, timeStart, project, name, seconds, dRate, recordDate;
};

class LogTable {
public:
    LogTable();
    table::Table table;
    LogFields f;

    table::RowId add(const LogRow& row);
    void addAll(const std::vector<LogRow>& rows);
    // The visible rows in order.
    std::vector<table::RowId> visibleRows() const;
};

// The hand-checked rows used by the order, group and range tests (row ids 0..6 in this order).
std::vector<LogRow> sampleRows();

} // namespace kn::testing
