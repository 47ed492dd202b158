/*
 * Keeps one index's row permutation correct only when it is read. Changes only queue touched rows
 * or drop the permutation. rows() then either rebuilds it with buildOrder or splices the queued
 * rows back in with RowLess, which gives the same order a fresh build would.
 */
#include "toolkit/table/order.h"

#include "toolkit/table/order_builder.h"
#include "toolkit/table/row_compare.h"

#include <algorithm>

namespace kn::table::detail {

namespace {

// Beyond this many changed rows a rebuild is cheaper than moving each into place.
std::size_t touchLimit(std::size_t liveRows) {
    // Example: 10,000 live rows give a limit of 312; below 2,048 live rows the floor of 64
    // applies.
    return std::max<std::size_t>(64, liveRows / 32);
}

} // namespace

void Order::redefine(std::vector<FieldId> fields, int groupingLevel) {
    def_.fields = std::move(fields);
    def_.groupingLevel = groupingLevel;
    invalidate();
}

void Order::rowTouched(RowId row, std::size_t liveRows) {
    // Before the first build nothing needs recording, because the next rows() builds from scratch
    // anyway.
    if (!built_) {
        return;
    }
    touched_.push_back(row);
    if (touched_.size() > touchLimit(liveRows)) {
        invalidate();
    }
}

void Order::invalidate() {
    built_ = false;
    rows_.clear();
    // Capacity is released as well, so bytes() falls while the index is unbuilt.
    rows_.shrink_to_fit();
    touched_.clear();
    touched_.shrink_to_fit();
}

void Order::dropDeleted(const Storage& storage) {
    if (!built_) {
        return;
    }
    const auto gone = [&](RowId row) { return row < storage.slotCount() && storage.isDeleted(row); };
    std::erase_if(rows_, gone);
    std::erase_if(touched_, gone);
}

const std::vector<RowId>& Order::rows(const Storage& storage) {
    if (!built_) {
        rows_ = buildOrder(storage, def_.fields);
        built_ = true;
    } else if (!touched_.empty()) {
        applyTouched(storage);
    }
    return rows_;
}

void Order::applyTouched(const Storage& storage) {
    std::sort(touched_.begin(), touched_.end());
    touched_.erase(std::unique(touched_.begin(), touched_.end()), touched_.end());
    // Every touched row leaves first, whatever its change was; touched_ must be sorted for this
    // binary search.
    std::erase_if(rows_, [&](RowId row) { return std::binary_search(touched_.begin(), touched_.end(), row); });

    const RowLess less(storage, def_.fields);
    std::vector<RowId> arriving;
    for (const RowId row : touched_) {
        if (row < storage.slotCount() && !storage.isDeleted(row)) {
            arriving.push_back(row);
        }
    }
    std::sort(arriving.begin(), arriving.end(), less);
    std::vector<RowId> merged;
    merged.reserve(rows_.size() + arriving.size());
    auto from = rows_.begin();
    for (const RowId row : arriving) {
        // arriving is sorted in the same order, so each insertion point lies at or after the
        // previous one and the search can start there.
        const auto at = std::lower_bound(from, rows_.end(), row, less);
        merged.insert(merged.end(), from, at);
        merged.push_back(row);
        from = at;
    }
    merged.insert(merged.end(), from, rows_.end());
    rows_ = std::move(merged);
    touched_.clear();
}

} // namespace kn::table::detail
