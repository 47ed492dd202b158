#pragma once

#include "reporter/views/support/view_test_records.h"
#include "reporter/views/totals/totals_fill.h"

#include <string>
#include <vector>

namespace kn::testing {

// The record store, display set and tree of a few records, with the totals set that the tree
// selection and the calendar click fill.
class TotalsFixture {
public:
    explicit TotalsFixture(const std::vector<Rec>& records, const GroupingChain& chain = defaultGroupingChain());

    // The node reached from the root through these captions; the root for none.
    DataTree::NodeId find(const std::vector<std::string>& captions) const;
    // Restricts the display set to the node and fills its totals as the tree selection does.
    void selectNode(const std::vector<std::string>& captions);
    // Restricts the record store to the day and fills its totals as the calendar click does.
    void selectDay(int year, int month, int day);

    // The rows' texts of one totals field, top down.
    std::vector<std::string> texts(table::FieldId field) const;
    // The visible columns' titles, left to right.
    std::vector<std::string> visibleTitles() const;

    bool calculation = true;
    LogRecords store{calculation};
    DisplayLog display{calculation};
    DataTree tree;
    TasksTotal totals;
    TotalsColumns columns;
    Period period;
};

} // namespace kn::testing
