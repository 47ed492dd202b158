/*
 * Turns FilterSettings into a readable condition text and a row predicate that apply the same
 * rules: an inclusive date range and exact membership in the project and task lists, all joined by
 * "and".
 */
#include "reporter/views/filter/filter_expression.h"

#include <cstdio>
#include <functional>
#include <set>

namespace kn {

namespace {

using NameSet = std::set<std::string, std::less<>>;

// Wraps text in single quotes and doubles each quote inside it: O'Neil becomes 'O''Neil'.
std::string quoted(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        out += c;
        if (c == '\'') {
            out += '\'';
        }
    }
    return out + "'";
}

// Formats a date as year-month-day with zero padding, for example 2004-03-12.
std::string isoDate(Date date) {
    const Ymd ymd = toYmd(date);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", ymd.year, ymd.month, ymd.day);
    return buffer;
}

// Builds, for example, Project in ('A', 'B'). The constructor calls it only with a non-empty list.
std::string membership(std::string_view field, const std::vector<std::string>& names) {
    std::string text = std::string(field) + " in (";
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : ", ") + quoted(names[i]);
    }
    return text + ")";
}

// Puts " and " only between conditions, so the first condition has no leading joiner.
void addCondition(std::string& text, const std::string& condition) {
    text += (text.empty() ? "" : " and ") + condition;
}

// A null field never counts as listed.
bool listed(const NameSet& names, const table::RowView& row, table::FieldId field) {
    return !row.isNull(field) && names.find(row.asText(field)) != names.end();
}

} // namespace

// An absent list and a ticked box with an empty list both leave the member empty, and an empty
// member restricts neither the text nor the predicate.
FilterExpression::FilterExpression(FilterSettings settings) : dates_(settings.dates) {
    if (settings.projects) {
        projects_ = std::move(*settings.projects);
    }
    if (settings.tasks) {
        tasks_ = std::move(*settings.tasks);
    }
    if (dates_) {
        addCondition(text_, "RecordDate >= " + quoted(isoDate(dates_->first)) +
                                " and RecordDate <= " + quoted(isoDate(dates_->last)));
    }
    if (!projects_.empty()) {
        addCondition(text_, membership("Project", projects_));
    }
    if (!tasks_.empty()) {
        addCondition(text_, membership("Name", tasks_));
    }
}

table::Table::RowPredicate FilterExpression::predicate(const LogRecords::Fields& fields) const {
    const std::optional<FilterSettings::DateRange> dates = dates_;
    // The lists are copied into ordered sets for lookup; std::less<> lets find take the row's text
    // without building a key string first.
    NameSet projects(projects_.begin(), projects_.end());
    NameSet tasks(tasks_.begin(), tasks_.end());
    // Everything is captured by value, so the predicate does not depend on this FilterExpression
    // staying alive.
    return [dates, projects = std::move(projects), tasks = std::move(tasks), date = fields.RecordDate,
            project = fields.Project, name = fields.Name](const table::RowView& row) {
        // Both ends of the range are included; a null RecordDate fails whenever a date range is
        // set.
        if (dates && (row.isNull(date) || row.asDate(date) < dates->first || row.asDate(date) > dates->last)) {
            return false;
        }
        if (!projects.empty() && !listed(projects, row, project)) {
            return false;
        }
        return tasks.empty() || listed(tasks, row, name);
    };
}

} // namespace kn
