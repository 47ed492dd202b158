#pragma once

#include "toolkit/table/value.h"

#include <string>

namespace kn::table {

// A group sum: the total of an Int32 or Double field over the group of the current row at a
// grouping level of an index. Level 0 is the total of all visible rows and works in any order;
// a level above 0 has a value only while its index is the current one.
struct AggregateDef {
    std::string name;
    std::string indexName;
    FieldId field = 0;
    int level = 0;
    int decimals = -1; // the sum is rounded to this many decimals (0 = integer); -1 = not rounded
};

} // namespace kn::table
