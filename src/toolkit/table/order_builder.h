#pragma once

#include "toolkit/table/storage.h"

#include <span>
#include <vector>

namespace kn::table::detail {

// The live rows sorted on the fields (see row_compare.h for the rules), ties in row order.
// Each field's values are mapped to dense order-preserving codes, the codes of neighbouring
// fields packed into 64-bit keys, and the keys sorted by a stable radix sort, so an order of a
// million rows costs a few passes over flat arrays instead of n log n row comparisons.
std::vector<RowId> buildOrder(const Storage& storage, std::span<const FieldId> fields);

} // namespace kn::table::detail
