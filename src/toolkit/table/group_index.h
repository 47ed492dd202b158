#pragma once

#include "toolkit/table/storage.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kn::table::detail {

// Where the groups of each grouping level begin in one ordered sequence of rows. Built once per
// order; the range only clips it, so setting a range leaves it valid.
class GroupIndex {
public:
    // Position -> group number at one level.
    using Level = std::vector<std::uint32_t>;

    bool isBuilt() const { return built_; }
    void reset();
    void build(const Storage& storage, std::span<const RowId> rows, std::span<const FieldId> fields, int levels);

    // Whether the row at the position opens (closes) its group at the level among positions lo..hi-1.
    bool isFirst(std::size_t position, int level, std::size_t lo) const {
        return position == lo || shared_[position] < level;
    }
    bool isLast(std::size_t position, int level, std::size_t hi) const {
        return position + 1 == hi || shared_[position + 1] < level;
    }

    // Group numbers of a level (1 .. levels), made on first use.
    const Level& level(int level);

    std::size_t bytes() const;

private:
    bool built_ = false;
    std::vector<std::uint8_t> shared_; // leading key fields each row shares with the one before
    std::vector<Level> levels_;        // [level - 1]
};

} // namespace kn::table::detail
