/*
 * Computes an index's permutation without comparing rows. Each field gets a FieldCoder that turns
 * its values into small unsigned codes, with null as 0. packFields groups consecutive fields into
 * 64-bit keys, and buildOrder radix-sorts on the last chunk first and the first chunk last. Every
 * pass is stable and the rows start in row-number order, so ties end in row order, as RowLess
 * requires.
 */
#include "toolkit/table/order_builder.h"

#include "toolkit/table/row_compare.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>

namespace kn::table::detail {

namespace {

// Maps one field's values to codes 0 (null) .. 2^bits - 1 in the field's order.
class FieldCoder {
public:
    FieldCoder(const Storage& storage, FieldId field, std::span<const RowId> rows)
        : storage_(storage), field_(field), type_(storage.field(field).type) {
        std::uint64_t maxCode = 0;
        // Text codes are the pool's ranks, so the width comes from the pool size rather than from
        // the rows being sorted.
        if (type_ == FieldType::Text) {
            ranks_ = &storage.column(field).pool.ranks();
            maxCode = storage.column(field).pool.count();
        } else if (type_ == FieldType::Bool) {
            // Bool codes are 0 for null, 1 for false and 2 for true, which takes two bits.
            maxCode = 2;
        } else {
            bool any = false;
            std::uint64_t lo = std::numeric_limits<std::uint64_t>::max();
            std::uint64_t hi = 0;
            for (const RowId row : rows) {
                if (!storage.isNull(row, field)) {
                    const std::uint64_t raw = rawBits(row);
                    lo = std::min(lo, raw);
                    hi = std::max(hi, raw);
                    any = true;
                }
            }
            // Example: Int32 values 5, 7 and 10 give hi - lo = 5, maxCode 6 and 3 bits; 5 gets
            // code 1, 7 gets 3, 10 gets 6 and null gets 0.
            base_ = any ? lo : 0;
            maxCode = any ? saturatedPlusOne(hi - lo) : 0;
        }
        // A field whose only code is 0 needs no bits and adds nothing to its chunk's key.
        bits_ = maxCode == 0 ? 0 : static_cast<int>(std::bit_width(maxCode));
    }

    int bits() const { return bits_; }

    std::uint64_t code(RowId row) const {
        switch (type_) {
        case FieldType::Text:
            return (*ranks_)[storage_.textIdAt(row, field_)];
        case FieldType::Bool:
            return storage_.isNull(row, field_) ? 0 : 1 + static_cast<std::uint64_t>(storage_.boolAt(row, field_));
        default:
            return storage_.isNull(row, field_) ? 0 : saturatedPlusOne(rawBits(row) - base_);
        }
    }

private:
    static std::uint64_t saturatedPlusOne(std::uint64_t v) {
        // Keeps the result from wrapping around to 0, which is the null code.
        return v == std::numeric_limits<std::uint64_t>::max() ? v : v + 1;
    }

    // An unsigned number in the field's order, before the minimum is taken off.
    std::uint64_t rawBits(RowId row) const {
        if (type_ == FieldType::Double) {
            return orderedBits(storage_.doubleAt(row, field_));
        }
        // Adding 2^31 maps the signed range onto unsigned numbers in the same order: the smallest
        // Int32 becomes 0, -1 becomes 2^31 - 1 and 0 becomes 2^31.
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(storage_.intAt(row, field_)) + 0x80000000LL);
    }

    const Storage& storage_;
    FieldId field_;
    FieldType type_;
    const std::vector<std::uint32_t>* ranks_ = nullptr;
    std::uint64_t base_ = 0;
    int bits_ = 0;
};

struct KeyedRow {
    std::uint64_t key;
    RowId row;
};

// Stable LSD radix sort on the low `bits` bits of the keys, one byte per pass.
void radixSort(std::vector<KeyedRow>& items, int bits) {
    // Example: 13 bits take two passes, over bytes 0 and 1.
    const int passes = (bits + 7) / 8;
    if (passes == 0 || items.size() < 2) {
        return;
    }
    // Every histogram is filled in one pass over the keys. A byte's counts do not depend on the
    // order of the items, so they stay valid after earlier passes reorder them.
    std::vector<std::array<std::size_t, 256>> counts(static_cast<std::size_t>(passes));
    for (auto& c : counts) {
        c.fill(0);
    }
    for (const KeyedRow& item : items) {
        for (int p = 0; p < passes; ++p) {
            ++counts[static_cast<std::size_t>(p)][(item.key >> (8 * p)) & 0xFF];
        }
    }
    std::vector<KeyedRow> scratch(items.size());
    for (int p = 0; p < passes; ++p) {
        auto& count = counts[static_cast<std::size_t>(p)];
        if (std::any_of(count.begin(), count.end(), [&](std::size_t c) { return c == items.size(); })) {
            continue; // every key has the same byte here
        }
        // The counts become starting offsets, which turns the scatter below into a stable counting
        // sort.
        std::size_t offset = 0;
        for (std::size_t& c : count) {
            const std::size_t n = c;
            c = offset;
            offset += n;
        }
        for (const KeyedRow& item : items) {
            scratch[count[(item.key >> (8 * p)) & 0xFF]++] = item;
        }
        items.swap(scratch);
    }
}

// Fields packed into one 64-bit key, the first field in the highest bits.
struct KeyChunk {
    std::size_t firstField = 0;
    std::size_t endField = 0;
    int bits = 0;
};

std::vector<KeyChunk> packFields(const std::vector<FieldCoder>& coders) {
    std::vector<KeyChunk> chunks;
    for (std::size_t i = 0; i < coders.size(); ++i) {
        // Greedy packing: a field starts a new chunk only when it would push the current one past
        // 64 bits. Example: widths 20, 30 and 20 give chunks of 50 and 20 bits.
        if (chunks.empty() || chunks.back().bits + coders[i].bits() > 64) {
            chunks.push_back({i, i, 0});
        }
        chunks.back().endField = i + 1;
        chunks.back().bits += coders[i].bits();
    }
    return chunks;
}

} // namespace

std::vector<RowId> buildOrder(const Storage& storage, std::span<const FieldId> fields) {
    std::vector<RowId> rows;
    rows.reserve(storage.liveCount());
    for (RowId row = 0; row < storage.slotCount(); ++row) {
        if (!storage.isDeleted(row)) {
            rows.push_back(row);
        }
    }
    std::vector<FieldCoder> coders;
    coders.reserve(fields.size());
    for (const FieldId field : fields) {
        coders.emplace_back(storage, field, rows);
    }
    const std::vector<KeyChunk> chunks = packFields(coders);
    std::vector<KeyedRow> items(rows.size());
    // Least significant chunk first; each pass is stable, so earlier fields decide last.
    for (auto chunk = chunks.rbegin(); chunk != chunks.rend(); ++chunk) {
        // Every field in this chunk has a single code for all rows, so sorting on it cannot change
        // the order.
        if (chunk->bits == 0) {
            continue;
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::uint64_t key = 0;
            for (std::size_t f = chunk->firstField; f < chunk->endField; ++f) {
                const int width = coders[f].bits();
                // Shifting a 64-bit value by 64 is undefined. A 64-bit field is the only field of
                // nonzero width in its chunk, so its code simply becomes the key.
                key = width == 64 ? coders[f].code(rows[i]) : (key << width) | coders[f].code(rows[i]);
            }
            items[i] = {key, rows[i]};
        }
        radixSort(items, chunk->bits);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i] = items[i].row;
        }
    }
    return rows;
}

} // namespace kn::table::detail
