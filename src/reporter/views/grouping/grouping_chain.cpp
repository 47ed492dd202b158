/*
 * Reorders the grouping chain as a plain list. Up and down are single swaps, and a drop is a
 * series of such swaps. The two date formats are replacements of items.
 */
#include "reporter/views/grouping/grouping_chain.h"

#include <algorithm>
#include <utility>

namespace kn {

const GroupingChain& defaultGroupingChain() {
    static const GroupingChain chain = {"Year", "Month", "Day", "Project", "Task"};
    return chain;
}

std::size_t moveItemUp(GroupingChain& chain, std::size_t item) {
    // For place 0 or an index past the end, the unchanged index comes back, so callers can keep it
    // as current.
    if (item == 0 || item >= chain.size()) {
        return item;
    }
    std::swap(chain[item - 1], chain[item]);
    return item - 1;
}

std::size_t moveItemDown(GroupingChain& chain, std::size_t item) {
    if (item + 1 >= chain.size()) {
        return item;
    }
    std::swap(chain[item], chain[item + 1]);
    return item + 1;
}

std::size_t dropItemOnto(GroupingChain& chain, std::size_t item, std::size_t target) {
    if (item >= chain.size() || target >= chain.size()) {
        return item;
    }
    // Item 0 onto target 2 in {A, B, C} takes two moves down, giving {B, C, A} and returning 2.
    while (item < target) {
        item = moveItemDown(chain, item);
    }
    while (item > target) {
        item = moveItemUp(chain, item);
    }
    return item;
}

void toShortDateFormat(GroupingChain& chain) {
    std::erase_if(chain, [](const std::string& item) { return item == "Year" || item == "Month"; });
    // The default chain becomes Date, Project, Task.
    std::replace(chain.begin(), chain.end(), std::string("Day"), std::string("Date"));
}

void toExpandedDateFormat(GroupingChain& chain) {
    const auto date = std::find(chain.rbegin(), chain.rend(), "Date");
    if (date == chain.rend()) {
        return;
    }
    *date = "Day";
    // date.base() - 1 is the item just renamed, so Year and Month go in before it, and {Date,
    // Project} becomes {Year, Month, Day, Project}.
    chain.insert(date.base() - 1, {"Year", "Month"});
}

} // namespace kn
