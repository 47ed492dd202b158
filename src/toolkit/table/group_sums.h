#pragma once

#include "toolkit/table/aggregate_def.h"
#include "toolkit/table/group_index.h"
#include "toolkit/table/storage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace kn::table::detail {

// The rows a sum looks at: the visible order and the range's positions in it.
struct SumScope {
    const Storage& storage;
    std::span<const RowId> rows;
    std::size_t lo;
    std::size_t hi;
};

// Group sums of the current order. Whole groups are summed once per order for all groups of a
// level; a group cut by the range (at most two per level) and the level-0 total are summed
// over their visible part when first asked for and kept until the range changes.
class GroupSums {
public:
    struct Request {
        std::size_t aggregate;
        const AggregateDef* def;
    };

    void reset();
    void rangeChanged() { clipped_.clear(); }

    bool hasWholeGroups(std::size_t aggregate) const { return aggregate < whole_.size() && !whole_[aggregate].empty(); }
    // Sums the whole groups of aggregates of one source field in one pass over its values.
    void computeWholeGroups(std::span<const Request> batch, const SumScope& scope, GroupIndex& groups);

    std::optional<double> value(std::size_t aggregate, const AggregateDef& def, const SumScope& scope,
                                GroupIndex& groups, std::size_t position);

    std::size_t bytes() const;

private:
    // The sum over positions from..to-1, kept under the key.
    double keptSum(std::uint64_t key, const AggregateDef& def, const SumScope& scope, std::size_t from, std::size_t to);

    std::vector<std::vector<double>> whole_; // [aggregate][group]; NaN = every value null
    std::unordered_map<std::uint64_t, double> clipped_;
};

} // namespace kn::table::detail
