#pragma once

#include "toolkit/table/text_collation.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kn::table::detail {

// The texts of one column; rows hold a text's id. Id 0 stands for null. A sharing pool stores
// each distinct text once, so equal texts get equal ids and grouping compares ids; otherwise every
// text gets a new id and only the ranks tell equal texts. Ordering uses ranks.
class StringPool {
public:
    StringPool(TextCollation collation, bool sharesEqualTexts);

    std::uint32_t intern(std::string_view text);
    bool sharesEqualTexts() const { return sharesEqualTexts_; }
    // The id of the text, or 0 when the pool does not hold it. Sharing pools only.
    std::uint32_t find(std::string_view text) const;
    std::string_view text(std::uint32_t id) const {
        return {chars_.data() + offsets_[id], offsets_[id + 1] - offsets_[id]};
    }
    // Number of distinct texts (ids 1..count()).
    std::size_t count() const { return offsets_.size() - 2; }

    // ranks()[id] is the position (1-based) of the text in the collation among the distinct pooled
    // texts; equal texts share it; ranks()[0] is 0. Computed on demand after new texts arrived.
    const std::vector<std::uint32_t>& ranks() const;

    void clear();
    std::size_t textBytes() const { return chars_.capacity(); }
    std::size_t overheadBytes() const;

private:
    // A slot keeps a hash of its text beside the id, so a probe compares texts only when the
    // hashes agree and growing needs no text at all.
    struct Slot {
        std::uint32_t id = 0; // 0 = free
        std::uint32_t hash = 0;
    };

    std::size_t slotFor(std::string_view text, std::uint32_t hash) const;
    std::uint32_t append(std::string_view text); // a new id for the text
    void growSlots();

    TextCollation collation_;
    bool sharesEqualTexts_;
    std::vector<char> chars_;
    std::vector<std::uint32_t> offsets_; // text of id i is chars_[offsets_[i], offsets_[i+1])
    std::vector<Slot> slots_;            // open addressing over ids
    mutable std::vector<std::uint32_t> ranks_;
    mutable bool ranksValid_ = true;
};

} // namespace kn::table::detail
