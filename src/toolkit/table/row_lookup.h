#pragma once

#include "toolkit/table/storage.h"
#include "toolkit/table/value.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kn::table::detail {

// The rows of a table by the value of one stored field, hashed: finding a row by its value reads
// only the rows of that hash. Built on first use; changed rows are filed again when next asked.
class RowLookup {
public:
    explicit RowLookup(FieldId field) : field_(field) {}

    FieldId field() const { return field_; }
    // A row was appended, changed, deleted or taken back.
    void rowTouched(RowId row);
    // Rows were renumbered or the table emptied.
    void invalidate();
    // The lowest live row whose field equals the key (of the field's type, or null); kNoRow if none.
    RowId find(const Storage& storage, const Value& key);
    std::size_t bytes() const;

private:
    void file(const Storage& storage, RowId row);
    void unfile(RowId row);

    FieldId field_;
    bool built_ = false;
    std::unordered_multimap<std::uint64_t, RowId> rows_;
    std::vector<std::uint64_t> hashOfRow_; // what each filed row is filed under
    std::vector<bool> filed_;
    std::vector<RowId> touched_;
};

} // namespace kn::table::detail
