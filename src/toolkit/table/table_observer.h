#pragma once

#include <cstddef>

namespace kn::table {

class Table;

// A view attached to a table (a grid model, a chart). While the table's views are suspended
// its observers hear nothing; the final resume sends one tableReset().
class TableObserver {
public:
    virtual ~TableObserver() = default;
    // Anything may have changed: rows, order, range, filter, values.
    virtual void tableReset() = 0;
    // The values of the visible row at this position changed; it kept its position.
    virtual void rowChanged(std::size_t position) = 0;
    // The cursor moved.
    virtual void currentRowChanged() = 0;
};

} // namespace kn::table
