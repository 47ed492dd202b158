#include "reporter/views/totals/totals_fill.h"

#include "reporter/logstore/record_schema.h"
#include "reporter/views/common/view_helpers.h"
#include "toolkit/table/scoped_selection.h"

#include <algorithm>
#include <cmath>

namespace kn {

namespace {

using table::FieldId;

constexpr int kCalendarLevel = 5;

// The totals column (and field) that shows a display-set key field; Task for any field the
// totals set does not carry.
int itemColumnOf(const DisplayLog& display, FieldId keyField) {
    const DisplayLog::Fields& f = display.fields();
    if (keyField == f.Year) {
        return TotalsColumns::Year;
    }
    if (keyField == f.Month) {
        return TotalsColumns::Month;
    }
    if (keyField == f.Day) {
        return TotalsColumns::Day;
    }
    if (keyField == f.Project) {
        return TotalsColumns::Project;
    }
    if (keyField == f.RecordDate) {
        return TotalsColumns::RecordDate;
    }
    return TotalsColumns::Task;
}

FieldId totalsFieldOf(const TasksTotal& totals, int itemColumn) {
    const TasksTotal::Fields& t = totals.fields();
    switch (itemColumn) {
    case TotalsColumns::Year:
        return t.Year;
    case TotalsColumns::Month:
        return t.Month;
    case TotalsColumns::Day:
        return t.Day;
    case TotalsColumns::Project:
        return t.Project;
    case TotalsColumns::RecordDate:
        return t.RecordDate;
    default:
        return t.Name;
    }
}

long long wholeSeconds(const std::optional<double>& sum) {
    return sum ? std::llround(*sum) : 0;
}

// The period grows to every record it passes.
void widen(Period& period, Date day) {
    period.start = std::min(period.start, day);
    period.end = std::max(period.end, day);
}

// Whether the grouping key orders the records by date (Year, Month, Day or the date first),
// so that the first and last record in view bound the period.
bool orderedByDate(const DisplayLog& display) {
    const DisplayLog::Fields& f = display.fields();
    return display.keyField(1) == f.RecordDate ||
           (display.keyField(1) == f.Year && display.keyField(2) == f.Month && display.keyField(3) == f.Day);
}

// Appends the tree totals' rows from display-set records and their group sums.
class TreeRows {
public:
    TreeRows(TasksTotal& totals, const DisplayLog& display, int level)
        : totals_(totals), records_(display.table()), t_(totals.fields()), f_(display.fields()),
          itemField_(totalsFieldOf(totals, itemColumnOf(display, display.keyField(level + 1)))) {
        for (int k = 1; k <= GroupingKey::kFieldCount; ++k) {
            sumTime_.push_back(records_.aggregateId(aggregateName(SumKind::Time, k)));
            sumRate_.push_back(records_.aggregateId(aggregateName(SumKind::Rate, k)));
        }
    }

    // A new row for the record's group at a level (1-based), with the record's own texts; the
    // item, when given, replaces the item field's text.
    void append(const table::RowView& record, std::size_t position, int level,
                std::optional<std::string_view> item = std::nullopt) {
        table::MutableRowView row = totals_.table().append();
        row.setText(t_.Year, std::to_string(record.asInt32(f_.Year)));
        row.setText(t_.Month, MonthName(record.asInt32(f_.Month)));
        row.setText(t_.Day, std::to_string(record.asInt32(f_.Day)));
        row.setText(t_.RecordDate, record.displayText(f_.RecordDate));
        row.setText(t_.Name, record.asText(f_.Name));
        row.setText(t_.Project, record.asText(f_.Project));
        if (item) {
            row.setText(itemField_, *item);
        }
        row.setDouble(t_.Rate, rate(position, level));
        totals_.setSeconds(row, seconds(position, level), false);
        totals_.table().post();
    }

    // Adds the sums of the record's group at a level to the row appended last.
    void addToLast(std::size_t position, int level) {
        table::Table& totals = totals_.table();
        totals.last();
        table::MutableRowView row = totals.edit();
        row.setDouble(t_.Rate, row.asDouble(t_.Rate) + rate(position, level));
        totals_.setSeconds(row, row.asInt32(t_.Seconds) + seconds(position, level), false);
        totals.post();
    }

private:
    double rate(std::size_t position, int level) const {
        return records_.aggregateAt(sumRate_.at(static_cast<std::size_t>(level - 1)), position).value_or(0);
    }
    long long seconds(std::size_t position, int level) const {
        return wholeSeconds(records_.aggregateAt(sumTime_.at(static_cast<std::size_t>(level - 1)), position));
    }

    TasksTotal& totals_;
    const table::Table& records_;
    const TasksTotal::Fields& t_;
    const DisplayLog::Fields& f_;
    FieldId itemField_;
    std::vector<std::size_t> sumTime_;
    std::vector<std::size_t> sumRate_;
};

// The records of a tree selection as its totals walk them. Where the key does not order them by
// date, every record passed widens the period.
struct SelectionWalk {
    const table::Table& records;
    const DisplayLog::Fields& f;
    bool widenDates;
    Period& period;

    std::size_t count() const { return records.recordCount(); }
    Date date(std::size_t position) const { return records.row(records.visibleRow(position)).asDate(f.RecordDate); }
    void startPeriod() {
        period = {};
        if (count() > 0) {
            period = {date(0), widenDates ? date(0) : date(count() - 1)};
        }
    }
    void pass(std::size_t position) {
        if (widenDates) {
            widen(period, date(position));
        }
    }
};

// Under a project with sub-projects: a row per next path segment below the prefix, consecutive
// groups of one segment merged. "*" asks for the top segments of every project.
void appendSegmentRows(TreeRows& rows, SelectionWalk& walk, int level, const std::string& prefix) {
    const bool topSegments = prefix == "*";
    std::optional<std::string> lastSegment;
    const std::size_t count = walk.count();
    for (std::size_t position = 0; position < count; ++position) {
        walk.pass(position);
        if (!walk.records.isFirstInGroupAt(position, level)) {
            continue;
        }
        const table::RowView record = walk.records.row(walk.records.visibleRow(position));
        const std::string_view project = record.asText(walk.f.Project);
        if (!topSegments && project == prefix) {
            continue; // its tasks are rows of their own
        }
        std::string segment = SubProjectName(project, prefix);
        if (segment == lastSegment) {
            rows.addToLast(position, level);
        } else {
            rows.append(record, position, level, segment);
            lastSegment = std::move(segment);
        }
    }
}

// A row per group one level below the node; under a project prefix only the project's own
// groups (its tasks), and none for "*", whose rows are all segments.
void appendGroupRows(TreeRows& rows, SelectionWalk& walk, int level, const std::optional<std::string>& prefix) {
    const std::size_t count = walk.count();
    for (std::size_t position = 0; position < count; ++position) {
        walk.pass(position);
        if (!walk.records.isFirstInGroupAt(position, level + 1)) {
            continue;
        }
        const table::RowView record = walk.records.row(walk.records.visibleRow(position));
        if (!prefix || (*prefix != "*" && record.asText(walk.f.Project) == *prefix)) {
            rows.append(record, position, level + 1);
        }
    }
}

} // namespace

std::string SubProjectName(std::string_view path, std::string_view prefix) {
    std::string full = prefix == "*" ? "*\\" + std::string(path) : std::string(path);
    const std::size_t at = full.find(prefix);
    if (at == std::string::npos) {
        return {};
    }
    full.erase(at, prefix.size());
    if (full.empty()) {
        return {};
    }
    const std::string_view rest = std::string_view(full).substr(1);
    return std::string(rest.substr(0, rest.find('\\')));
}

TasksTotalRequest tasksTotalRequestFor(const DataTree& tree, DataTree::NodeId id) {
    const DataTree::Node& node = tree.node(id);
    const bool projectsBelow = !node.children.empty() && tree.node(node.children.back()).projectPath;
    if (projectsBelow && node.projectPath) {
        return {node.level, node.value};
    }
    if (projectsBelow) {
        return {node.level + 1, std::string("*")};
    }
    return {node.level, std::nullopt};
}

void SetTasksTotal(TotalsTarget target, DisplayLog& display, int level, const std::optional<std::string>& prefix) {
    display.table().first();
    // In date order the ends of the selection bound the period; else every record widens it.
    SelectionWalk walk{display.table(), display.fields(), !orderedByDate(display), target.period};
    walk.startPeriod();

    table::Table& totals = target.totals.table();
    const table::ViewSuspension suspended(totals);
    totals.clear();
    if (level < 0 || level >= GroupingKey::kFieldCount) {
        target.columns.showTreeItem(TotalsColumns::Task, prefix);
        return; // no grouping level below the node
    }
    target.columns.showTreeItem(itemColumnOf(display, display.keyField(level + 1)), prefix);

    TreeRows rows(target.totals, display, level);
    // Only consecutive groups of one segment merge into a row.
    if (prefix && level > 0) {
        appendSegmentRows(rows, walk, level, *prefix);
        walk.widenDates = false; // done
    }
    appendGroupRows(rows, walk, level, prefix);
    totals.first();
}

void SetTotals(TotalsTarget target, LogRecords& store, Ymd day) {
    table::Table& records = store.table();
    const table::ScopedSelection scope(records);
    records.setFiltered(false);
    records.selectIndex(LogRecords::kTasksByProject);
    records.setRangeValues({day.year, day.month, day.day}, {day.year, day.month, day.day});
    table::Table& totals = target.totals.table();
    const table::ViewSuspension suspended(totals);
    totals.clear();
    target.columns.showCalendarItems();
    const std::size_t count = records.recordCount();
    if (count == 0) {
        return; // the period stays as it was
    }
    const LogRecords::Fields& f = store.fields();
    const TasksTotal::Fields& t = target.totals.fields();
    const std::size_t sumTime = records.aggregateId(aggregateName(SumKind::Time, kCalendarLevel));
    const std::size_t sumRate = records.aggregateId(aggregateName(SumKind::Rate, kCalendarLevel));
    for (std::size_t position = 0; position < count; ++position) {
        if (!records.isFirstInGroupAt(position, kCalendarLevel)) {
            continue;
        }
        const table::RowView record = records.row(records.visibleRow(position));
        table::MutableRowView row = totals.append();
        row.setText(t.Year, std::to_string(record.asInt32(f.Year)));
        row.setText(t.Month, MonthName(record.asInt32(f.Month)));
        row.setText(t.Day, std::to_string(record.asInt32(f.Day)));
        row.setText(t.Name, record.asText(f.Name));
        row.setText(t.Project, record.asText(f.Project));
        row.setDouble(t.Rate, records.aggregateAt(sumRate, position).value_or(0));
        target.totals.setSeconds(row, wholeSeconds(records.aggregateAt(sumTime, position)), true);
        totals.post();
    }
    target.period = {records.row(records.visibleRow(0)).asDate(f.RecordDate),
                     records.row(records.visibleRow(count - 1)).asDate(f.RecordDate)};
    totals.first();
}

} // namespace kn
