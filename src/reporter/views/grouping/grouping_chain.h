#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kn {

// The grouping-order list, read top to bottom. On screen it is a chain in which every item is
// the only child of the one before, so every edit of the chain is a reordering of this list.
using GroupingChain = std::vector<std::string>;

// "Year", "Month", "Day", "Project", "Task".
const GroupingChain& defaultGroupingChain();

// The item and the one above it change places; the first item stays. Returns the item's new position.
std::size_t moveItemUp(GroupingChain& chain, std::size_t item);
// The item and the one below it change places; the last item stays. Returns the item's new position.
std::size_t moveItemDown(GroupingChain& chain, std::size_t item);
// A drop of the item onto the target: one step at a time up or down until it stands where the
// target stood. Returns the item's new position.
std::size_t dropItemOnto(GroupingChain& chain, std::size_t item, std::size_t target);

// Every "Day" becomes "Date"; every "Year" and "Month" leaves the chain.
void toShortDateFormat(GroupingChain& chain);
// The last "Date" becomes "Year", "Month", "Day" in its place; without a "Date" nothing changes.
void toExpandedDateFormat(GroupingChain& chain);

} // namespace kn
