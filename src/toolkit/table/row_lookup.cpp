/*
 * Finds rows by the value of one field through a hash multimap from value hash to row. The map is
 * filled on the first find. Later changes are only queued by rowTouched and applied at the start
 * of the next find: each touched row is removed and filed again if it is still live. Different
 * values can share a hash, so every candidate is confirmed with compareFieldToKey.
 */
#include "toolkit/table/row_lookup.h"

#include "toolkit/table/row_compare.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace kn::table::detail {

namespace {

constexpr std::uint64_t kNullHash = 0x9e3779b97f4a7c15ULL;

// Must give the same hash as hashOfRow for an equal stored value. Both sides hash texts by their
// bytes and doubles by their orderedBits, so -0 and 0 land together.
std::uint64_t hashOfKey(const Value& key) {
    if (isNull(key)) {
        return kNullHash;
    }
    if (const auto* text = std::get_if<std::string>(&key)) {
        return std::hash<std::string_view>{}(*text);
    }
    if (const auto* number = std::get_if<double>(&key)) {
        return std::hash<std::uint64_t>{}(orderedBits(*number));
    }
    if (const auto* flag = std::get_if<bool>(&key)) {
        return std::hash<bool>{}(*flag);
    }
    return std::hash<std::int32_t>{}(std::get<std::int32_t>(key));
}

std::uint64_t hashOfRow(const Storage& storage, FieldId field, RowId row) {
    if (storage.isNull(row, field)) {
        return kNullHash;
    }
    switch (storage.field(field).type) {
    case FieldType::Text:
        return std::hash<std::string_view>{}(storage.textAt(row, field));
    case FieldType::Double:
        return std::hash<std::uint64_t>{}(orderedBits(storage.doubleAt(row, field)));
    case FieldType::Bool:
        return std::hash<bool>{}(storage.boolAt(row, field));
    default:
        return std::hash<std::int32_t>{}(storage.intAt(row, field));
    }
}

} // namespace

void RowLookup::rowTouched(RowId row) {
    if (built_) {
        touched_.push_back(row);
    }
}

void RowLookup::invalidate() {
    built_ = false;
    rows_ = {};
    hashOfRow_ = {};
    filed_ = {};
    touched_ = {};
}

void RowLookup::file(const Storage& storage, RowId row) {
    if (row >= hashOfRow_.size()) {
        // The arrays grow to at least row + 1 and by half again, so 10 entries become 15 for row
        // 10 and appends do not resize every time; filed_ keeps the same size.
        hashOfRow_.resize(std::max<std::size_t>(row + 1, hashOfRow_.size() * 3 / 2));
        filed_.resize(hashOfRow_.size());
    }
    const std::uint64_t hash = hashOfRow(storage, field_, row);
    rows_.emplace(hash, row);
    // The hash is remembered so unfile can find the entry after the stored value has changed.
    hashOfRow_[row] = hash;
    filed_[row] = true;
}

void RowLookup::unfile(RowId row) {
    // Rows beyond the arrays, or rows not filed, have no entry to remove.
    if (row >= filed_.size() || !filed_[row]) {
        return;
    }
    auto [at, end] = rows_.equal_range(hashOfRow_[row]);
    for (; at != end; ++at) {
        if (at->second == row) {
            rows_.erase(at);
            break;
        }
    }
    filed_[row] = false;
}

RowId RowLookup::find(const Storage& storage, const Value& key) {
    if (!built_) {
        rows_.reserve(storage.slotCount());
        for (RowId row = 0; row < storage.slotCount(); ++row) {
            if (!storage.isDeleted(row)) {
                file(storage, row);
            }
        }
        built_ = true;
    } else if (!touched_.empty()) {
        // Sorting and removing duplicates means a row touched several times is refiled only once.
        std::sort(touched_.begin(), touched_.end());
        touched_.erase(std::unique(touched_.begin(), touched_.end()), touched_.end());
        for (const RowId row : touched_) {
            unfile(row);
            if (row < storage.slotCount() && !storage.isDeleted(row)) {
                file(storage, row);
            }
        }
        touched_.clear();
    }
    // The lowest matching row wins, whatever order the candidates come out of the bucket in.
    RowId best = kNoRow;
    auto [at, end] = rows_.equal_range(hashOfKey(key));
    for (; at != end; ++at) {
        const RowId row = at->second;
        // Deleted rows stay filed until they are touched again or the rows are renumbered.
        if (row < best && row < storage.slotCount() && !storage.isDeleted(row) &&
            compareFieldToKey(storage, field_, row, key) == 0) {
            best = row;
        }
    }
    return best;
}

std::size_t RowLookup::bytes() const {
    // A node of the hash map holds its pair and a link; the buckets are one pointer each.
    return rows_.size() * (sizeof(std::pair<const std::uint64_t, RowId>) + sizeof(void*)) +
           rows_.bucket_count() * sizeof(void*) + hashOfRow_.capacity() * sizeof(std::uint64_t) +
           filed_.capacity() / 8 + touched_.capacity() * sizeof(RowId);
}

} // namespace kn::table::detail
