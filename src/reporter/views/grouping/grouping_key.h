#pragma once

#include "reporter/views/grouping/grouping_chain.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kn {

// The display-set field an item of the grouping-order list groups by; nothing for a word that
// is not one of "Year", "Month", "Day", "Date", "Project", "Task".
std::optional<std::string> groupingFieldOf(std::string_view item);

// The five key fields of the display set's "Custom" index, and the grouping depth.
struct GroupingKey {
    static constexpr int kFieldCount = 5;
    std::vector<std::string> fields; // always kFieldCount names
    int depth = 0;                   // how many leading fields the list chose

    friend bool operator==(const GroupingKey&, const GroupingKey&) = default;
};

// The fields of the list's items in list order. An item that names no field, or a field named
// already, adds nothing, so a hand-edited settings file cannot make a level that never groups.
// The key is then filled up to five fields (the group sums and the report need five levels)
// with "TimeStart" and "TaskId", which put a task's records in time order, then "RecordDate",
// "Name", "TimeEnd" when the list chose nearly nothing.
GroupingKey buildGroupingKey(const GroupingChain& chain);

// The name the status line and report use for a key field: "Date" for RecordDate, "Task" for Name.
std::string keyFieldCaption(std::string_view field);

} // namespace kn
