/*
 * Stores a column's texts end to end in chars_, with offsets_ marking where each one starts and
 * ends, so an id leads straight to its text. A sharing pool also keeps a linearly probed hash
 * table of ids, so intern returns the existing id when a text repeats; a non-sharing pool always
 * appends. ranks() sorts the ids by the collation only when append has marked the ranks stale.
 */
#include "toolkit/table/string_pool.h"

#include "toolkit/table/table_error.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>

namespace kn::table::detail {

namespace {

constexpr std::size_t kInitialSlots = 16;

std::uint32_t hashText(std::string_view text) {
    const std::uint64_t hash = std::hash<std::string_view>{}(text);
    // Folds the 64-bit hash into 32 bits by xoring its halves, so both halves affect the slot.
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

} // namespace

StringPool::StringPool(TextCollation collation, bool sharesEqualTexts)
    : collation_(collation), sharesEqualTexts_(sharesEqualTexts) {
    clear();
}

void StringPool::clear() {
    chars_.clear();
    chars_.shrink_to_fit();
    // With two zero offsets, count() starts at zero.
    offsets_.assign(2, 0); // id 0: the empty placeholder for null
    // The slot count stays a power of two (16, then doubled), so masking the hash picks a slot.
    slots_.assign(sharesEqualTexts_ ? kInitialSlots : 0, Slot{});
    ranks_.assign(1, 0);
    ranksValid_ = true;
}

std::size_t StringPool::slotFor(std::string_view text, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    // Stops at a free slot, or at a slot whose hash and text both match. Growth keeps at most half
    // the slots taken, so a free slot always ends the probe.
    while (slots_[slot].id != 0 && (slots_[slot].hash != hash || this->text(slots_[slot].id) != text)) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

std::uint32_t StringPool::find(std::string_view text) const {
    return slots_[slotFor(text, hashText(text))].id;
}

std::uint32_t StringPool::intern(std::string_view text) {
    if (!sharesEqualTexts_) {
        return append(text);
    }
    const std::uint32_t hash = hashText(text);
    const std::size_t slot = slotFor(text, hash);
    if (slots_[slot].id != 0) {
        return slots_[slot].id;
    }
    const std::uint32_t id = append(text);
    slots_[slot] = Slot{id, hash};
    // Example: with 16 slots, the ninth distinct text makes 18 > 16 and doubles the table to 32.
    if (count() * 2 > slots_.size()) {
        growSlots();
    }
    return id;
}

std::uint32_t StringPool::append(std::string_view text) {
    // Checked before anything is written, so a throw leaves the pool unchanged.
    if (chars_.size() + text.size() > std::numeric_limits<std::uint32_t>::max() ||
        count() + 1 >= std::numeric_limits<std::uint32_t>::max() / 4) {
        throw TableError("Too much text for one table column");
    }
    chars_.insert(chars_.end(), text.begin(), text.end());
    offsets_.push_back(static_cast<std::uint32_t>(chars_.size()));
    ranksValid_ = false;
    // offsets_ has count() + 2 entries after the push, so count() is the new text's id.
    return static_cast<std::uint32_t>(count());
}

void StringPool::growSlots() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& taken : old) {
        if (taken.id == 0) {
            continue;
        }
        // Entries are reinserted by their stored hash alone; the ids in the old table are all
        // distinct, so no text needs comparing.
        std::size_t slot = taken.hash & mask;
        while (slots_[slot].id != 0) {
            slot = (slot + 1) & mask;
        }
        slots_[slot] = taken;
    }
}

const std::vector<std::uint32_t>& StringPool::ranks() const {
    if (!ranksValid_) {
        std::vector<std::uint32_t> byText(count());
        std::iota(byText.begin(), byText.end(), 1U);
        std::sort(byText.begin(), byText.end(),
                  [this](std::uint32_t a, std::uint32_t b) { return compareTexts(collation_, text(a), text(b)) < 0; });
        ranks_.assign(count() + 1, 0);
        std::uint32_t rank = 0;
        for (std::size_t i = 0; i < byText.size(); ++i) {
            // Adjacent texts with identical bytes share a rank; any other step raises it. Example:
            // texts b, a, b under ids 1, 2, 3 sort as ids 2, 1, 3, giving ranks[2]=1, ranks[1]=2
            // and ranks[3]=2.
            if (i == 0 || text(byText[i]) != text(byText[i - 1])) {
                ++rank;
            }
            ranks_[byText[i]] = rank;
        }
        ranksValid_ = true;
    }
    return ranks_;
}

std::size_t StringPool::overheadBytes() const {
    return (offsets_.capacity() + ranks_.capacity()) * sizeof(std::uint32_t) + slots_.capacity() * sizeof(Slot);
}

} // namespace kn::table::detail
