/*
 * Sums aggregates over the current order, using GroupIndex group numbers. computeWholeGroups fills
 * whole_ with one sum per group for each requested aggregate. value answers from whole_ when the
 * group lies fully inside lo..hi; otherwise it sums the visible part once and keeps it in
 * clipped_. Level-0 totals always take the kept path. For a level above 0, value needs
 * computeWholeGroups to have run for that aggregate. Nulls are skipped, and a sum that never got a
 * value stays NaN and is returned as no value.
 */
#include "toolkit/table/group_sums.h"

#include "toolkit/table/display_format.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kn::table::detail {

namespace {

constexpr double kNull = std::numeric_limits<double>::quiet_NaN();
// Stands in as the group part of the level-0 total's key.
constexpr std::uint64_t kVisibleTotal = std::numeric_limits<std::uint32_t>::max();

// Adds the field's value of the row; a sum stays null (NaN) until a value arrives.
void accumulate(double& sum, const Storage& storage, FieldId field, RowId row) {
    if (storage.isNull(row, field)) {
        return;
    }
    // Int32 values are widened to double before adding.
    const double v =
        storage.field(field).type == FieldType::Double ? storage.doubleAt(row, field) : storage.intAt(row, field);
    // A NaN stored in a Double field is skipped like a null.
    if (!std::isnan(v)) {
        sum = std::isnan(sum) ? v : sum + v;
    }
}

std::optional<double> finish(double sum, int decimals) {
    if (std::isnan(sum)) {
        return std::nullopt;
    }
    return decimals >= 0 ? roundToDecimals(sum, decimals) : sum;
}

std::uint64_t keyOf(std::size_t aggregate, std::uint64_t group) {
    // The aggregate goes in the high 32 bits and the group in the low 32 bits, so aggregate 2,
    // group 5 gives 0x200000005.
    return (static_cast<std::uint64_t>(aggregate) << 32) | group;
}

} // namespace

void GroupSums::reset() {
    whole_.clear();
    clipped_.clear();
}

std::optional<double> GroupSums::value(std::size_t aggregate, const AggregateDef& def, const SumScope& scope,
                                       GroupIndex& groups, std::size_t position) {
    if (def.level == 0) {
        return finish(keptSum(keyOf(aggregate, kVisibleTotal), def, scope, scope.lo, scope.hi), def.decimals);
    }
    const GroupIndex::Level& groupOf = groups.level(def.level);
    const std::uint32_t group = groupOf[position];
    // The group is cut if it continues just below lo or just above hi, which can only happen to
    // the groups holding lo and hi-1.
    const bool cutBelow = scope.lo > 0 && groupOf[scope.lo - 1] == group;
    const bool cutAbove = scope.hi < groupOf.size() && groupOf[scope.hi] == group;
    if (!cutBelow && !cutAbove) {
        return finish(whole_[aggregate][group], def.decimals);
    }
    const std::uint64_t key = keyOf(aggregate, group);
    if (const auto kept = clipped_.find(key); kept != clipped_.end()) {
        return finish(kept->second, def.decimals);
    }
    // Walks outward from the position to the group's ends, clipped to lo..hi; the position must
    // lie in lo..hi-1.
    std::size_t from = position;
    std::size_t to = position + 1;
    while (from > scope.lo && groupOf[from - 1] == group) {
        --from;
    }
    while (to < scope.hi && groupOf[to] == group) {
        ++to;
    }
    return finish(keptSum(key, def, scope, from, to), def.decimals);
}

void GroupSums::computeWholeGroups(std::span<const Request> batch, const SumScope& scope, GroupIndex& groups) {
    if (batch.empty()) {
        return;
    }
    // Every request in a batch must share the first request's source field, because the values are
    // gathered once for all of them.
    const FieldId field = batch.front().def->field;
    const Column& column = scope.storage.column(field);
    const bool isDouble = scope.storage.field(field).type == FieldType::Double;
    std::vector<double> values(scope.rows.size());
    for (std::size_t p = 0; p < values.size(); ++p) {
        const RowId row = scope.rows[p];
        values[p] = column.nulls.test(row) ? kNull : (isDouble ? column.doubles[row] : column.ints[row]);
    }
    for (const Request& request : batch) {
        const GroupIndex::Level& groupOf = groups.level(request.def->level);
        if (whole_.size() <= request.aggregate) {
            whole_.resize(request.aggregate + 1);
        }
        std::vector<double>& sums = whole_[request.aggregate];
        // The group count is the last group number plus one, because numbers rise from 0 without
        // gaps.
        sums.assign(groupOf.empty() ? 0 : groupOf.back() + std::size_t{1}, kNull);
        for (std::size_t p = 0; p < values.size(); ++p) {
            if (!std::isnan(values[p])) {
                double& sum = sums[groupOf[p]];
                sum = std::isnan(sum) ? values[p] : sum + values[p];
            }
        }
    }
}

double GroupSums::keptSum(std::uint64_t key, const AggregateDef& def, const SumScope& scope, std::size_t from,
                          std::size_t to) {
    // This lookup also serves the level-0 total, which value does not look up itself.
    if (const auto kept = clipped_.find(key); kept != clipped_.end()) {
        return kept->second;
    }
    double sum = kNull;
    for (std::size_t p = from; p < to; ++p) {
        accumulate(sum, scope.storage, def.field, scope.rows[p]);
    }
    // The sum is kept, NaN included, until rangeChanged or reset clears it.
    clipped_.emplace(key, sum);
    return sum;
}

std::size_t GroupSums::bytes() const {
    // Counts a flat 32 bytes per kept entry as an estimate.
    std::size_t bytes = clipped_.size() * 32;
    for (const auto& sums : whole_) {
        bytes += sums.capacity() * sizeof(double);
    }
    return bytes;
}

} // namespace kn::table::detail
