/*
 * Maps grouping-order words to display-set fields and builds the five-field index key: each word
 * is looked up, a field is kept only the first time it appears, depth counts those kept fields,
 * and unused filler fields pad the key up to five.
 */
#include "reporter/views/grouping/grouping_key.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kn {

namespace {

// Date and Task are the only words whose field name differs from the word.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kItemFields = {{
    {"Year", "Year"},
    {"Month", "Month"},
    {"Day", "Day"},
    {"Date", "RecordDate"},
    {"Project", "Project"},
    {"Task", "Name"},
}};

constexpr std::array<std::string_view, 5> kFillers = {"TimeStart", "TaskId", "RecordDate", "Name", "TimeEnd"};

bool contains(const std::vector<std::string>& fields, std::string_view field) {
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}

} // namespace

std::optional<std::string> groupingFieldOf(std::string_view item) {
    for (const auto& [word, field] : kItemFields) {
        if (word == item) {
            return std::string(field);
        }
    }
    return std::nullopt;
}

GroupingKey buildGroupingKey(const GroupingChain& chain) {
    GroupingKey key;
    for (const std::string& item : chain) {
        const std::optional<std::string> field = groupingFieldOf(item);
        if (field && !contains(key.fields, *field) && key.fields.size() < GroupingKey::kFieldCount) {
            key.fields.push_back(*field);
        }
    }
    // Depth is taken before filling. For example, the chain Project, Task, Project gives Project,
    // Name and depth 2, then TimeStart, TaskId, RecordDate.
    key.depth = static_cast<int>(key.fields.size());
    for (const std::string_view filler : kFillers) {
        if (key.fields.size() < GroupingKey::kFieldCount && !contains(key.fields, filler)) {
            key.fields.emplace_back(filler);
        }
    }
    return key;
}

std::string keyFieldCaption(std::string_view field) {
    if (field == "RecordDate") {
        return "Date";
    }
    if (field == "Name") {
        return "Task";
    }
    return std::string(field);
}

} // namespace kn
