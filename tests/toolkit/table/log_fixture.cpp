/*
 * Builds the log-shaped table that the group, order and range tests share, and fills it from
 * LogRow values. The constructor declares nine fields, resolves their ids into f, adds three
 * indexes and the per-level sums, and leaves TasksByProject selected. Tests that never select an
 * index therefore run in that order. add appends one row, writes only the values the LogRow has,
 * and posts it; sampleRows gives the seven hand-checked rows.
 */
#include "log_fixture.h"

#include "platform/date_time.h"

#include <string>

namespace kn::testing {

using namespace table;

LogTable::LogTable()
    : table({FieldDef::int32("Year"), FieldDef::int32("Month"), FieldDef::int32("Day"),
             FieldDef::time("TimeStart").withLabel("Start time"), FieldDef::text("Project", 256),
             FieldDef::text("Name", 256).withLabel("Task"), FieldDef::int32("Seconds"),
             FieldDef::real("dRate").withLabel("Rate").withFormat("#0.00"),
             FieldDef::date("RecordDate").withLabel("Date")}) {
    // Ids are looked up by name so callers can use f.year and the rest instead of field positions.
    f = {table.fieldId("Year"),      table.fieldId("Month"),   table.fieldId("Day"),
         table.fieldId("TimeStart"), table.fieldId("Project"), table.fieldId("Name"),
         table.fieldId("Seconds"),   table.fieldId("dRate"),   table.fieldId("RecordDate")};
    // The last number is how many key fields count as group levels. Each index here uses all of
    // its fields, so levels 1..5 (1..4 for ByTimeStart) are valid.
    table.addIndex({"TasksByProject", {f.year, f.month, f.day, f.project, f.name}, 5});
    table.addIndex({"ByTimeStart", {f.year, f.month, f.day, f.timeStart}, 4});
    table.addIndex({"ProjectsByDate", {f.project, f.name, f.year, f.month, f.day}, 5});
    // Fifteen sums, one per level on each of three series. Seconds with 0 decimals and rate with 2
    // go on TasksByProject, and seconds again on ProjectsByDate.
    for (int level = 1; level <= 5; ++level) {
        const std::string n = std::to_string(level);
        table.addAggregate({"SumTime" + n, "TasksByProject", f.seconds, level, 0});
        table.addAggregate({"SumRate" + n, "TasksByProject", f.dRate, level, 2});
        table.addAggregate({"SumTimeProject" + n, "ProjectsByDate", f.seconds, level, 0});
    }
    // No index and level 0 make this one sum over all visible records.
    table.addAggregate({"Total", "", f.seconds, 0, 0});
    table.selectIndex("TasksByProject");
}

RowId LogTable::add(const LogRow& row) {
    MutableRowView r = table.append();
    r.setInt32(f.year, row.year);
    r.setInt32(f.month, row.month);
    r.setInt32(f.day, row.day);
    // timeStart must be a parseable H:mm:ss text.
    r.setTime(f.timeStart, *parseTime(row.timeStart));
    // An absent optional leaves its field null; this is how r2 gets no rate.
    if (row.project) {
        r.setText(f.project, *row.project);
    }
    if (row.name) {
        r.setText(f.name, *row.name);
    }
    if (row.seconds) {
        r.setInt32(f.seconds, *row.seconds);
    }
    if (row.rate) {
        r.setDouble(f.dRate, *row.rate);
    }
    // RecordDate is set only when year, month and day form a valid date.
    if (const auto date = tryMakeDate(row.year, row.month, row.day)) {
        r.setDate(f.recordDate, *date);
    }
    // The new row's id is read from the view before post and returned to the caller.
    const RowId id = r.id();
    table.post();
    return id;
}

void LogTable::addAll(const std::vector<LogRow>& rows) {
    for (const LogRow& row : rows) {
        add(row);
    }
}

std::vector<RowId> LogTable::visibleRows() const {
    std::vector<RowId> rows;
    for (std::size_t p = 0; p < table.recordCount(); ++p) {
        rows.push_back(table.visibleRow(p));
    }
    return rows;
}

// Seven rows with ids 0..6 in this order. r0 and r6 share every TasksByProject key, r2 has no
// rate, and r4's 0.125 sits exactly halfway at the third decimal.
std::vector<LogRow> sampleRows() {
    return {
        {2004, 3, 7, "9:00:00", "Garden\\Shed", "Paint", 3600, 10.00}, // r0
        {2004, 3, 7, "8:00:00", "Garden\\Shed", "Build", 1800, 5.50},  // r1
        {2004, 3, 7, "11:00:00", "Office", "Mail", 600, std::nullopt}, // r2
        {2004, 3, 8, "10:00:00", "Garden\\Shed", "Paint", 1200, 4.25}, // r3
        {2004, 4, 1, "9:30:00", "Office", "Mail", 300, 0.125},         // r4
        {2005, 1, 2, "7:00:00", "Office", "Call", 60, 0.333},          // r5
        {2004, 3, 7, "14:00:00", "Garden\\Shed", "Paint", 900, 2.50},  // r6
    };
}

} // namespace kn::testing
