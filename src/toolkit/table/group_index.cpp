/*
 * Marks group boundaries in an ordered sequence of rows. build works through the key fields one at
 * a time, using comparable codes to record how many leading fields each row shares with the row
 * before. isFirst and isLast read those counts directly, and level turns them into group numbers
 * per level on first use. build must come before level, and reset discards both.
 */
#include "toolkit/table/group_index.h"

#include "toolkit/table/row_compare.h"

#include <algorithm>

namespace kn::table::detail {

namespace {

// Numbers that are equal exactly when the field's values are (0 = null).
void gatherEqualityCodes(const Storage& storage, FieldId field, std::span<const RowId> rows,
                         std::vector<std::uint64_t>& codes) {
    const Column& column = storage.column(field);
    switch (storage.field(field).type) {
    case FieldType::Text:
        if (column.pool.sharesEqualTexts()) {
            for (std::size_t p = 0; p < rows.size(); ++p) {
                codes[p] = column.textIds[rows[p]];
            }
        } else {
            // Texts kept per row are equal exactly when their ranks are.
            const std::vector<std::uint32_t>& ranks = column.pool.ranks();
            for (std::size_t p = 0; p < rows.size(); ++p) {
                codes[p] = ranks[column.textIds[rows[p]]];
            }
        }
        break;
    case FieldType::Double:
        for (std::size_t p = 0; p < rows.size(); ++p) {
            // The max with 1 keeps a non-null double off code 0, which marks null, even if
            // orderedBits yields 0.
            codes[p] =
                column.nulls.test(rows[p]) ? 0 : std::max<std::uint64_t>(1, orderedBits(column.doubles[rows[p]]));
        }
        break;
    case FieldType::Bool:
        for (std::size_t p = 0; p < rows.size(); ++p) {
            // Null is 0, false is 1 and true is 2.
            codes[p] = column.nulls.test(rows[p]) ? 0 : 1 + std::uint64_t{column.bools.test(rows[p])};
        }
        break;
    default:
        for (std::size_t p = 0; p < rows.size(); ++p) {
            codes[p] =
                column.nulls.test(rows[p]) ? 0 : 1 + std::uint64_t{static_cast<std::uint32_t>(column.ints[rows[p]])};
        }
        break;
    }
}

} // namespace

void GroupIndex::reset() {
    built_ = false;
    shared_.clear();
    shared_.shrink_to_fit();
    levels_.clear();
}

void GroupIndex::build(const Storage& storage, std::span<const RowId> rows, std::span<const FieldId> fields,
                       int levels) {
    reset();
    // At most min(levels, fields) fields are compared, and each count fits in a uint8.
    const std::size_t maxShared = std::min<std::size_t>(static_cast<std::size_t>(levels), fields.size());
    // Position 0 keeps 0, so it always opens a group at every level.
    shared_.assign(rows.size(), 0);
    // One field at a time over flat arrays: rows that agreed on the fields so far and agree on
    // this one share one field more.
    std::vector<std::uint64_t> codes(rows.size());
    for (std::size_t level = 0; level < maxShared; ++level) {
        gatherEqualityCodes(storage, fields[level], rows, codes);
        bool deeper = false;
        for (std::size_t p = 1; p < rows.size(); ++p) {
            // A row can go deeper only if it matched every earlier field. For example, keys
            // (A,1),(A,1),(A,2),(B,2) give shared counts 0,2,1,0.
            if (shared_[p] == level && codes[p] == codes[p - 1]) {
                shared_[p] = static_cast<std::uint8_t>(level + 1);
                deeper = true;
            }
        }
        // If no row matched this field, later fields cannot raise any count, so the loop stops.
        if (!deeper) {
            break;
        }
    }
    // One empty slot is made per level; level() fills each slot when it is first asked for.
    levels_.resize(static_cast<std::size_t>(levels));
    built_ = true;
}

const GroupIndex::Level& GroupIndex::level(int level) {
    // Levels are 1-based, so the argument must be in 1..levels.
    Level& groupOf = levels_[static_cast<std::size_t>(level - 1)];
    // A slot whose size differs from the row count has not been built since the last build, so it
    // is filled now.
    if (groupOf.size() != shared_.size()) {
        groupOf.resize(shared_.size());
        std::uint32_t group = 0;
        for (std::size_t p = 0; p < shared_.size(); ++p) {
            // A new group starts whenever a row shares fewer than level fields with the previous
            // row. For shared counts 0,2,1,0, level 1 gives 0,0,0,1 and level 2 gives 0,0,1,2.
            if (p > 0 && shared_[p] < level) {
                ++group;
            }
            groupOf[p] = group;
        }
    }
    return groupOf;
}

std::size_t GroupIndex::bytes() const {
    // shared_ holds one byte per entry.
    std::size_t bytes = shared_.capacity();
    for (const Level& l : levels_) {
        bytes += l.capacity() * sizeof(std::uint32_t);
    }
    return bytes;
}

} // namespace kn::table::detail
