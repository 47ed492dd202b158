#pragma once

#include "platform/locale_formats.h"
#include "toolkit/table/bit_vector.h"
#include "toolkit/table/field_def.h"
#include "toolkit/table/string_pool.h"
#include "toolkit/table/value.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kn::table::detail {

// One stored field of every row, kept as a compact array of its type.
struct Column {
    explicit Column(const FieldDef& def)
        : type(def.type), pool(def.collation, def.textStorage == TextStorage::Shared) {}

    // A new row's slot: null, and 0/false/no text underneath.
    void appendNull();
    void reserve(std::size_t rows);

    FieldType type;

    std::vector<std::int32_t> ints;     // Int32, Date, Time
    std::vector<double> doubles;        // Double
    std::vector<std::uint32_t> textIds; // Text: pool ids, 0 = null
    BitVector bools;                    // Bool
    BitVector nulls;                    // set = null (all but Text)
    StringPool pool;                    // Text, ranked in the field's collation
};

// The rows of a table, stored once, column by column. Deleted rows keep their slot until the
// table is compacted, so row numbers stay stable meanwhile.
class Storage {
public:
    explicit Storage(std::vector<FieldDef> fields);

    const std::vector<FieldDef>& fields() const { return fields_; }
    const FieldDef& field(FieldId id) const;
    FieldId fieldId(std::string_view name) const; // -1 when unknown
    const Column& column(FieldId id) const { return columns_[static_cast<std::size_t>(id)]; }

    std::size_t slotCount() const { return slots_; }
    std::size_t liveCount() const { return slots_ - deletedCount_; }
    bool isDeleted(RowId row) const { return deleted_.test(row); }

    RowId appendNullRow();
    void popLastRow();
    void markDeleted(RowId row);
    // Drops deleted rows; the survivors keep their relative order but get new numbers.
    void compact();
    void clear();
    void reserve(std::size_t rows);

    bool isNull(RowId row, FieldId id) const;
    std::int32_t intAt(RowId row, FieldId id) const { return column(id).ints[row]; }
    double doubleAt(RowId row, FieldId id) const { return column(id).doubles[row]; }
    std::uint32_t textIdAt(RowId row, FieldId id) const { return column(id).textIds[row]; }
    std::string_view textAt(RowId row, FieldId id) const { return column(id).pool.text(textIdAt(row, id)); }
    bool boolAt(RowId row, FieldId id) const { return column(id).bools.test(row); }
    // The stored value; the caller has checked that the field is stored.
    Value storedValue(RowId row, FieldId id) const;

    void setNull(RowId row, FieldId id);
    void setInt(RowId row, FieldId id, std::int32_t value);
    void setDouble(RowId row, FieldId id, double value);
    void setText(RowId row, FieldId id, std::string_view value);
    void setBool(RowId row, FieldId id, bool value);

    LocaleFormats& locale() { return locale_; }
    const LocaleFormats& locale() const { return locale_; }

    std::size_t rowBytes() const;       // columns and flags
    std::size_t textBytes() const;      // pooled characters
    std::size_t poolIndexBytes() const; // pool offsets, hash slots and ranks

private:
    Column& mutableColumn(FieldId id) { return columns_[static_cast<std::size_t>(id)]; }

    std::vector<FieldDef> fields_;
    std::vector<Column> columns_;
    std::size_t slots_ = 0;
    BitVector deleted_;
    std::size_t deletedCount_ = 0;
    LocaleFormats locale_;
};

} // namespace kn::table::detail
