/*
 * Reads distinct project and task names from the record store's "ProjectsByDate" index under a
 * ScopedSelection held for the call. A name is taken at each row that opens a group: level 1 for
 * projects, level 2 for tasks.
 */
#include "reporter/views/filter/distinct_names.h"

#include "toolkit/table/scoped_selection.h"

namespace kn {

namespace {

// Adds the field's text of every visible record that opens a group at the level.
void addGroupStarts(const table::Table& table, table::FieldId field, int level, std::vector<std::string>& out) {
    const std::size_t count = table.recordCount();
    for (std::size_t position = 0; position < count; ++position) {
        // Positions run over the visible order; visibleRow maps a position to the row read.
        if (table.isFirstInGroupAt(position, level)) {
            out.emplace_back(table.row(table.visibleRow(position)).asText(field));
        }
    }
}

} // namespace

std::vector<std::string> distinctProjects(LogRecords& store) {
    table::Table& table = store.table();
    const table::ScopedSelection scope(table);
    table.selectIndex(LogRecords::kProjectsByDate);
    std::vector<std::string> projects;
    addGroupStarts(table, store.fields().Project, 1, projects);
    return projects;
}

std::vector<std::string> distinctTasks(LogRecords& store, const std::vector<std::string>& projects) {
    table::Table& table = store.table();
    const table::ScopedSelection scope(table);
    table.selectIndex(LogRecords::kProjectsByDate);
    std::vector<std::string> tasks;
    // An empty list means every project, so the whole index is walked once.
    if (projects.empty()) {
        addGroupStarts(table, store.fields().Name, 2, tasks);
        return tasks;
    }
    for (const std::string& project : projects) {
        // Limiting the range to the project's key makes the walk yield only that project's tasks.
        // cancelRange clears the range before the next project.
        table.setRangeValues({project}, {project});
        addGroupStarts(table, store.fields().Name, 2, tasks);
        table.cancelRange();
    }
    return tasks;
}

} // namespace kn
