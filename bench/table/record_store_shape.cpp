/*
 * Builds an in-memory table laid out like the log record store and fills it with reproducible
 * generated rows. makeRecordStoreShape creates the fields, three orders and twenty sums, and
 * writes each field's id into the caller's RecordStoreShape. fillRecordStoreShape then takes that
 * same table and struct and uses the ids to set each row. Project paths and task names come from
 * two fixed lists, and a fixed seed gives the same rows on every run.
 */
#include "record_store_shape.h"

#include "platform/date_time.h"

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace kn::table::bench {

namespace {

// Paths have up to three backslash-separated levels: client, job, part. Odd clients get two parts
// per job and even ones get one, so Client1\Job0\Part1 exists but Client0\Job0\Part1 does not.
std::vector<std::string> makeProjects() {
    std::vector<std::string> projects;
    for (int client = 0; client < 20; ++client) {
        const std::string top = "Client" + std::to_string(client);
        projects.push_back(top);
        for (int job = 0; job < 4; ++job) {
            const std::string mid = top + "\\Job" + std::to_string(job);
            projects.push_back(mid);
            for (int part = 0; part < 1 + client % 2; ++part) {
                projects.push_back(mid + "\\Part" + std::to_string(part));
            }
        }
    }
    return projects; // 20 x (1 + 4 x (1 + 1.5)) = 220
}

std::vector<std::string> makeNames() {
    const char* verbs[] = {"Write", "Review", "Test", "Plan", "Call",
                           "Fix",   "Design", "Mail", "Read", "Meet"};
    std::vector<std::string> names;
    for (const char* verb : verbs) {
        for (int i = 0; i < 50; ++i) {
            names.push_back(std::string(verb) + " item " + std::to_string(i));
        }
    }
    return names; // 500
}

} // namespace

std::unique_ptr<Table> makeRecordStoreShape(RecordStoreShape& f) {
    auto table = std::make_unique<Table>(std::vector<FieldDef>{
        FieldDef::int32("Seconds"), FieldDef::date("RecordDate").withLabel("Date"),
        FieldDef::real("dRate").withLabel("Rate").withFormat("#0.00"), FieldDef::text("Prolog", 32),
        FieldDef::int32("Year"), FieldDef::int32("Month"), FieldDef::int32("Day"),
        FieldDef::time("TimeStart").withLabel("Start time"), FieldDef::time("TimeEnd").withLabel("End time"),
        FieldDef::time("TimeDelta").withLabel("Spent time").withFormat("h:mm:ss"),
        FieldDef::text("Name", 256).withLabel("Task"), FieldDef::text("Project", 256),
        FieldDef::text("TaskId", 20), FieldDef::real("Rate"), FieldDef::int32("Days"),
        FieldDef::boolean("Compacted")});
    Table& t = *table;
    // Brace initialisation is positional, so this list must keep the member order of
    // RecordStoreShape; each id is looked up by the field name declared above.
    f = {t.fieldId("Seconds"), t.fieldId("RecordDate"), t.fieldId("dRate"), t.fieldId("Prolog"),
         t.fieldId("Year"),    t.fieldId("Month"),      t.fieldId("Day"),   t.fieldId("TimeStart"),
         t.fieldId("TimeEnd"), t.fieldId("TimeDelta"),  t.fieldId("Name"),  t.fieldId("Project"),
         t.fieldId("TaskId"),  t.fieldId("Rate"),       t.fieldId("Days"),  t.fieldId("Compacted")};
    t.addIndex({"TasksByProject", {f.year, f.month, f.day, f.project, f.name}, 5});
    t.addIndex({"ByTimeStart", {f.year, f.month, f.day, f.timeStart}, 4});
    t.addIndex({"ProjectsByDate", {f.project, f.name, f.year, f.month, f.day}, 5});
    // Each level from 1 to 5 adds four sums: Seconds and dRate over each of the two five-field
    // orders, twenty in all.
    for (int level = 1; level <= 5; ++level) {
        const std::string n = std::to_string(level);
        t.addAggregate({"SumTime" + n, "TasksByProject", f.seconds, level, 0});
        t.addAggregate({"SumRate" + n, "TasksByProject", f.dRate, level, 2});
        t.addAggregate({"SumTimeProject" + n, "ProjectsByDate", f.seconds, level, 0});
        t.addAggregate({"SumRateProject" + n, "ProjectsByDate", f.dRate, level, 2});
    }
    return table;
}

void fillRecordStoreShape(Table& t, const RecordStoreShape& f, std::size_t rows) {
    const std::vector<std::string> projects = makeProjects();
    const std::vector<std::string> names = makeNames();
    // All draws below come in a fixed order from this one seeded engine, so reordering or adding a
    // draw changes every later row.
    std::mt19937_64 rng(2004);
    const Date firstDay = makeDate(2000, 1, 1);
    const Date lastDay = makeDate(2025, 12, 31);
    t.reserve(rows);
    ViewSuspension quiet(t);
    for (std::size_t i = 0; i < rows; ++i) {
        const Date date = std::uniform_int_distribution<Date>(firstDay, lastDay)(rng);
        const Ymd ymd = toYmd(date);
        // Start is a whole second from 06:00 to 20:00 and delta from one minute to three hours,
        // both in milliseconds, so TimeEnd is 23:00 at the latest.
        const TimeMs start = std::uniform_int_distribution<TimeMs>(6 * 3600, 20 * 3600)(rng) * 1000;
        const TimeMs delta = std::uniform_int_distribution<TimeMs>(60, 3 * 3600)(rng) * 1000;
        // Rate runs from 0 to 10000 in steps of 250.
        const double rate = std::uniform_int_distribution<int>(0, 40)(rng) * 250.0;
        char id[24];
        // Eight date digits are followed by the row number modulo a million in six digits. For
        // example, row 42 on 2013-07-05 gives 20130705000042. The ids stay distinct for up to a
        // million rows, and the 14 characters plus terminator fit the buffer.
        std::snprintf(id, sizeof id, "%04d%02d%02d%06zu", ymd.year, ymd.month, ymd.day, i % 1000000);
        MutableRowView r = t.append();
        // Every fiftieth row, starting at row 0, gets the "[CMP]" prolog and a true Compacted flag
        // together.
        r.setText(f.prolog, i % 50 == 0 ? "[CMP]" : "");
        r.setInt32(f.year, ymd.year);
        r.setInt32(f.month, ymd.month);
        r.setInt32(f.day, ymd.day);
        r.setTime(f.timeStart, start);
        r.setTime(f.timeEnd, start + delta);
        r.setTime(f.timeDelta, delta);
        r.setText(f.name, names[std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(rng)]);
        r.setText(f.project,
                  projects[std::uniform_int_distribution<std::size_t>(0, projects.size() - 1)(rng)]);
        r.setText(f.taskId, id);
        r.setDouble(f.rate, rate);
        r.setInt32(f.seconds, delta / 1000);
        r.setDate(f.recordDate, date);
        // For example, 1800 seconds at rate 1000 gives 1800 × (1000 / 3600) / 100 = 5.0.
        r.setDouble(f.dRate, delta / 1000.0 * (rate / 3600) / 100);
        // For example, 2000-01-01 gives 2000 × 366 + 1 × 31 + 1 = 732032.
        r.setInt32(f.days, ymd.year * 366 + ymd.month * 31 + ymd.day);
        r.setBool(f.compacted, i % 50 == 0);
        t.post();
    }
}

} // namespace kn::table::bench
