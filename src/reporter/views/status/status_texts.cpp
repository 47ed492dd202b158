/*
 * Builds the plain texts of the header and status bar: day captions, the record count, the period
 * line, and the longer data-scope description used in tree mode. GetDataScopeStr takes the display
 * set in its current order and uses the dates of its first and last visible rows as the period. It
 * then walks from the selected tree node upward, naming the tasks and projects it meets, adds the
 * filter lists for whatever the walk did not name, and ends with the grouping order. Every line
 * except the last ends in kLineBreak.
 */
#include "reporter/views/status/status_texts.h"

#include "reporter/views/grouping/grouping_key.h"

namespace kn {

namespace {

// Line feed followed by carriage return. The status line replaces exactly this pair with a blank.
constexpr const char* kLineBreak = "\n\r";

// For example, {"a", "b"} gives 'a','b': pop_back drops the trailing comma, and an empty list
// gives an empty string.
std::string quotedList(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += "'" + name + "',";
    }
    if (!text.empty()) {
        text.pop_back();
    }
    return text;
}

} // namespace

std::string dayCaption(Date day, Date today, const LocaleFormats& formats) {
    if (day == today - 1) {
        return "Yesterday";
    }
    if (day == today) {
        return "Today";
    }
    // Every other day, including tomorrow, falls through to the short date format.
    return formatShortDate(day, formats);
}

std::string recordCountText(std::size_t count) {
    return " Number of records: " + std::to_string(count);
}

std::string periodText(const Period& period, const LocaleFormats& formats) {
    return " Data for period from " + formatShortDate(period.start, formats) + " to " +
           formatShortDate(period.end, formats);
}

DataScope GetDataScopeStr(const ScopeInputs& in) {
    const table::Table& table = in.display.table();
    const std::size_t count = table.recordCount();
    // An empty tree or no visible record yields an empty DataScope: no text and no period.
    if (in.tree.empty() || count == 0) {
        return {};
    }
    const table::FieldId date = in.display.fields().RecordDate;
    const table::RowView first = table.row(table.visibleRow(0));
    const table::RowView last = table.row(table.visibleRow(count - 1));
    DataScope scope;
    scope.period = Period{first.asDate(date), last.asDate(date)};
    const std::string start = first.displayText(date);
    const std::string end = last.displayText(date);
    // When both ends show the same text, the single-date form is used instead of a range.
    scope.text = start != end ? "Data for period from " + start + " to " + end + kLineBreak
                              : "Data for date " + start + kLineBreak;

    const DisplayLog::Fields& f = in.display.fields();
    bool taskNamed = false;
    bool projectNamed = false;
    DataTree::NodeId node = in.selected == DataTree::kNone ? DataTree::kRoot : in.selected;
    const int level = in.tree.node(node).level;
    // The walk takes one step per grouping level of the start node. For a node at level 3, steps i
    // = 0, 1, 2 read key fields 3, 2 and 1. It stops early if an ancestor lookup returns kNone.
    for (int i = 0; i < level && node != DataTree::kNone; ++i) {
        const table::FieldId field = in.display.keyField(level - i);
        if (field == f.Name) {
            // A task is named by the node's caption, a project by the node's value.
            scope.text += "and for task: '" + in.tree.node(node).caption + "'" + kLineBreak;
            taskNamed = true;
        } else if (field == f.Project) {
            scope.text += "and for project: '" + in.tree.node(node).value + "'" + kLineBreak;
            projectNamed = true;
        }
        // Up one grouping level: past the other segments of a project path, not into them.
        node = in.tree.AncestorAtLevel(1, node);
    }
    // Filter lists are added only for a kind the walk did not name, so a selected project node
    // hides the project filter.
    if (!projectNamed && !in.filterProjects.empty()) {
        scope.text += "and for project(s): " + quotedList(in.filterProjects) + kLineBreak;
    }
    if (!taskNamed && !in.filterTasks.empty()) {
        scope.text += "and for task(s): " + quotedList(in.filterTasks) + kLineBreak;
    }

    std::string order;
    const std::vector<std::string> fields = in.display.keyFieldNames();
    // Bounded both by the grouping depth and by how many key field names exist.
    for (int i = 0; i < in.display.groupingDepth() && i < static_cast<int>(fields.size()); ++i) {
        order += keyFieldCaption(fields[static_cast<std::size_t>(i)]) + ", ";
    }
    if (!order.empty()) {
        // Drops the trailing ", ". With no fields, the line ends right after "Data grouping order:
        // ".
        order.resize(order.size() - 2);
    }
    scope.text += "Data grouping order: " + order;
    return scope;
}

} // namespace kn
