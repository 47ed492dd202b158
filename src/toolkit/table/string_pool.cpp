#include "toolkit/table/string_pool.h"

#include "toolkit/table/table_error.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>

namespace kn::table::detail {

namespace {

constexpr std::size_t kInitialSlots = 16;

std::size_t hashText(std::string_view text) {
    return std::hash<std::string_view>{}(text);
}

} // namespace

StringPool::StringPool(TextCollation collation) : collation_(collation) {
    clear();
}

void StringPool::clear() {
    chars_.clear();
    chars_.shrink_to_fit();
    offsets_.assign(2, 0); // id 0: the empty placeholder for null
    slots_.assign(kInitialSlots, 0);
    ranks_.assign(1, 0);
    ranksValid_ = true;
}

std::size_t StringPool::slotFor(std::string_view text, std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    while (slots_[slot] != 0 && this->text(slots_[slot]) != text) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

std::uint32_t StringPool::find(std::string_view text) const {
    return slots_[slotFor(text, hashText(text))];
}

std::uint32_t StringPool::intern(std::string_view text) {
    std::size_t slot = slotFor(text, hashText(text));
    if (slots_[slot] != 0) {
        return slots_[slot];
    }
    if (chars_.size() + text.size() > std::numeric_limits<std::uint32_t>::max() ||
        count() + 1 >= std::numeric_limits<std::uint32_t>::max() / 4) {
        throw TableError("Too much text for one table column");
    }
    chars_.insert(chars_.end(), text.begin(), text.end());
    offsets_.push_back(static_cast<std::uint32_t>(chars_.size()));
    const auto id = static_cast<std::uint32_t>(count());
    slots_[slot] = id;
    ranksValid_ = false;
    if (count() * 2 > slots_.size()) {
        growSlots();
    }
    return id;
}

void StringPool::growSlots() {
    slots_.assign(slots_.size() * 2, 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::uint32_t id = 1; id <= count(); ++id) {
        std::size_t slot = hashText(text(id)) & mask;
        while (slots_[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        slots_[slot] = id;
    }
}

const std::vector<std::uint32_t>& StringPool::ranks() const {
    if (!ranksValid_) {
        std::vector<std::uint32_t> byText(count());
        std::iota(byText.begin(), byText.end(), 1U);
        std::sort(byText.begin(), byText.end(), [this](std::uint32_t a, std::uint32_t b) {
            return compareTexts(collation_, text(a), text(b)) < 0;
        });
        ranks_.assign(count() + 1, 0);
        for (std::size_t i = 0; i < byText.size(); ++i) {
            ranks_[byText[i]] = static_cast<std::uint32_t>(i + 1);
        }
        ranksValid_ = true;
    }
    return ranks_;
}

std::size_t StringPool::overheadBytes() const {
    return (offsets_.capacity() + slots_.capacity() + ranks_.capacity()) * sizeof(std::uint32_t);
}

} // namespace kn::table::detail
