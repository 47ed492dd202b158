/*
 * Packs bits into 64-bit words, with bit i in word i/64 at position i%64. pushBack and popBack
 * change the size by one bit and add or drop a word at each 64-bit boundary.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kn::table::detail {

// A growable vector of bits; one bit per row for null flags, booleans and deleted rows.
class BitVector {
public:
    std::size_t size() const { return size_; }
    // There is no bounds check, so i must be below size().
    bool test(std::size_t i) const { return (words_[i >> 6] >> (i & 63)) & 1U; }
    void set(std::size_t i, bool on) {
        const std::uint64_t mask = std::uint64_t{1} << (i & 63);
        words_[i >> 6] = on ? (words_[i >> 6] | mask) : (words_[i >> 6] & ~mask);
    }
    void pushBack(bool on) {
        // A word is added when the size is a multiple of 64. For example, the 65th bit (size 64)
        // opens word 1.
        if ((size_ & 63) == 0) {
            words_.push_back(0);
        }
        set(size_++, on);
    }
    void popBack() {
        set(--size_, false);
        // The last word is dropped once the size falls back to a multiple of 64.
        if ((size_ & 63) == 0) {
            words_.pop_back();
        }
    }
    void clear() {
        words_.clear();
        size_ = 0;
    }
    void reserve(std::size_t bits) { words_.reserve((bits + 63) / 64); }
    void shrinkToFit() { words_.shrink_to_fit(); }
    // Counts allocated word capacity, not the bits in use.
    std::size_t bytes() const { return words_.capacity() * sizeof(std::uint64_t); }

private:
    std::vector<std::uint64_t> words_;
    std::size_t size_ = 0;
};

} // namespace kn::table::detail
