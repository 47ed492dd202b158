#pragma once

#include "toolkit/table/text_collation.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kn::table::detail {

// The distinct texts of one column, each stored once; rows hold a text's id. Id 0 stands for
// null. Equal texts get equal ids, so grouping compares ids; ordering uses ranks.
class StringPool {
public:
    explicit StringPool(TextCollation collation);

    std::uint32_t intern(std::string_view text);
    // The id of the text, or 0 when the pool does not hold it.
    std::uint32_t find(std::string_view text) const;
    std::string_view text(std::uint32_t id) const {
        return {chars_.data() + offsets_[id], offsets_[id + 1] - offsets_[id]};
    }
    // Number of distinct texts (ids 1..count()).
    std::size_t count() const { return offsets_.size() - 2; }

    // ranks()[id] is the position (1-based) of the text in the collation among all pooled texts;
    // ranks()[0] is 0. Computed on demand after new texts arrived.
    const std::vector<std::uint32_t>& ranks() const;

    void clear();
    std::size_t textBytes() const { return chars_.capacity(); }
    std::size_t overheadBytes() const;

private:
    std::size_t slotFor(std::string_view text, std::size_t hash) const;
    void growSlots();

    TextCollation collation_;
    std::vector<char> chars_;
    std::vector<std::uint32_t> offsets_; // text of id i is chars_[offsets_[i], offsets_[i+1])
    std::vector<std::uint32_t> slots_;   // open addressing over ids; 0 = free
    mutable std::vector<std::uint32_t> ranks_;
    mutable bool ranksValid_ = true;
};

} // namespace kn::table::detail
