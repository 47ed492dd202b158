#pragma once

#include "platform/date_time.h"
#include "platform/locale_formats.h"
#include "reporter/views/display/display_log.h"
#include "reporter/views/tree/data_tree.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kn {

// The first and last record date in view.
struct Period {
    Date start = 0;
    Date end = 0;
    friend bool operator==(const Period&, const Period&) = default;
};

// The header caption of a calendar day: "Yesterday", "Today", or the date in the short format.
std::string dayCaption(Date day, Date today, const LocaleFormats& formats);

// " Number of records: 12"
std::string recordCountText(std::size_t count);
// " Data for period from <start> to <end>", dates in the short format.
std::string periodText(const Period& period, const LocaleFormats& formats);

// What the records in view are: their period, the selected node's tasks and projects (or the
// filter's lists), and the grouping order; lines end in a line feed and a carriage return.
struct DataScope {
    std::string text;
    std::optional<Period> period; // set when there is something in view
};

struct ScopeInputs {
    const DataTree& tree;
    DataTree::NodeId selected = DataTree::kNone; // kNone: the root
    const DisplayLog& display;                   // in its current order and range
    const std::vector<std::string>& filterProjects;
    const std::vector<std::string>& filterTasks;
};

DataScope GetDataScopeStr(const ScopeInputs& inputs);

} // namespace kn
