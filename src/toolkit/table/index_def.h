#pragma once

#include "toolkit/table/value.h"

#include <string>
#include <vector>

namespace kn::table {

// A named order: ascending on the fields, texts in their field's collation, nulls first.
// Grouping level k (1 .. groupingLevel) groups the rows that agree on the first k fields.
struct IndexDef {
    std::string name;
    std::vector<FieldId> fields;
    int groupingLevel = 0;
};

} // namespace kn::table
