/*
 * Turns a Selection into the RebuildRequest for the display set: a grouping chain, and a filter of
 * dates, projects and tasks. Names typed in UTF-8 are converted into the day files' code page. A
 * name that cannot be converted throws UsageError, which names the option, so the caller reports
 * it as a bad option.
 */
#include "reporter/cli/report_selection.h"

#include "platform/code_page.h"
#include "reporter/views/filter/distinct_names.h"

#include <algorithm>

namespace kn::cli {

namespace {

std::string ansiName(const std::string& name, std::string_view option, Command command) {
    std::optional<std::string> ansi = ansiFromUtf8(name);
    if (!ansi) {
        throw UsageError(std::string(option) + ": \"" + name + "\" has characters the day files cannot hold", command);
    }
    return std::move(*ansi);
}

// Matches the parent itself, or any project whose name continues past it with a backslash. For
// parent "Client\Web": "Client\Web\Design" matches, but "Client\Website" does not, because the
// character after the prefix is 'e'.
bool isSameOrSubProject(std::string_view project, std::string_view parent) {
    return project == parent ||
           (project.size() > parent.size() && project.starts_with(parent) && project[parent.size()] == '\\');
}

std::optional<std::vector<std::string>> projectsWithSubProjects(const Selection& selection, LogRecords& store,
                                                                Command command) {
    // An empty optional means no project filter, which is not the same as an empty list.
    if (selection.projects.empty()) {
        return std::nullopt;
    }
    const std::vector<std::string> stored = distinctProjects(store);
    std::vector<std::string> projects;
    for (const std::string& name : selection.projects) {
        const std::string parent = ansiName(name, "--project", command);
        projects.push_back(parent); // kept when nothing is booked on it, so that it still restricts
        std::copy_if(stored.begin(), stored.end(), std::back_inserter(projects),
                     [&](const std::string& project) { return isSameOrSubProject(project, parent); });
    }
    // Sorting and then removing duplicates is needed when the names overlap: naming both "A" and
    // "A\B" adds "A\B" twice.
    std::sort(projects.begin(), projects.end());
    projects.erase(std::unique(projects.begin(), projects.end()), projects.end());
    return projects;
}

// Same rule as for projects: no --task gives no task filter. Task names are taken exactly as
// converted, with no sub-names added.
std::optional<std::vector<std::string>> tasks(const Selection& selection, Command command) {
    if (selection.tasks.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const std::string& name : selection.tasks) {
        names.push_back(ansiName(name, "--task", command));
    }
    return names;
}

} // namespace

RebuildRequest rebuildRequestFor(const Selection& selection, Command command, LogRecords& store) {
    GroupingChain chain = selectedGroups(selection);
    if (command == Command::Pdf) {
        // The report prints a band for each of the five key fields, as the window's full list gives them.
        for (const std::string& item : defaultGroupingChain()) {
            if (std::find(chain.begin(), chain.end(), item) == chain.end()) {
                chain.push_back(item);
            }
        }
    }
    FilterSettings filter;
    // A missing end is filled with a far bound (1 January 1900 or 31 December 9999), so one date
    // alone still gives an open range.
    if (selection.from || selection.to) {
        filter.dates = FilterSettings::DateRange{selection.from.value_or(makeDate(1900, 1, 1)),
                                                 selection.to.value_or(makeDate(9999, 12, 31))};
    }
    filter.projects = projectsWithSubProjects(selection, store, command);
    filter.tasks = tasks(selection, command);
    return RebuildRequest{std::move(chain), FilterExpression(std::move(filter)), true};
}

std::vector<std::string> selectedGroups(const Selection& selection) {
    // An empty --group means the whole default chain, both for the grouping and for the totals
    // level.
    return selection.group.empty() ? defaultGroupingChain() : selection.group;
}

} // namespace kn::cli
