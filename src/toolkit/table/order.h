#pragma once

#include "toolkit/table/index_def.h"
#include "toolkit/table/storage.h"

#include <cstddef>
#include <vector>

namespace kn::table::detail {

// One index of a table: its definition and its permutation of the live rows, brought up to
// date when it is read. A few changed rows are moved into place; many changes rebuild it.
class Order {
public:
    explicit Order(IndexDef def) : def_(std::move(def)) {}

    const IndexDef& def() const { return def_; }
    void redefine(std::vector<FieldId> fields, int groupingLevel);

    // A row was appended, changed or deleted.
    void rowTouched(RowId row, std::size_t liveRows);
    // Rows were renumbered or the table emptied.
    void invalidate();
    // Rows were marked deleted in the storage: one pass drops them all.
    void dropDeleted(const Storage& storage);

    const std::vector<RowId>& rows(const Storage& storage);
    std::size_t bytes() const { return (rows_.capacity() + touched_.capacity()) * sizeof(RowId); }

private:
    void applyTouched(const Storage& storage);

    IndexDef def_;
    std::vector<RowId> rows_;
    std::vector<RowId> touched_;
    bool built_ = false;
};

} // namespace kn::table::detail
