#pragma once

#include "reporter/views/grouping/grouping_key.h"
#include "toolkit/table/table.h"

#include <array>
#include <string>
#include <vector>

namespace kn {

// The display set: a copy of the loaded records, indexed by the grouping key ("Custom", with
// the group sums SumTime1..5 and SumRate1..5) and by start time ("ByTimeStart").
class DisplayLog {
public:
    static constexpr const char* kCustom = "Custom";
    static constexpr const char* kByTimeStart = "ByTimeStart";

    struct Fields {
        table::FieldId Prolog, Year, Month, Day, TimeStart, TimeEnd, TimeDelta, Name, Project, TaskId, Rate, Compacted,
            Seconds, RecordDate, dRate, sMonth;
        std::array<table::FieldId, 6> ProjectLevel;
    };

    // The calculated fields are computed only while the switch is on; its owner is the main window.
    explicit DisplayLog(const bool& calculationSwitch);

    table::Table& table() { return table_; }
    const table::Table& table() const { return table_; }
    const Fields& fields() const { return fields_; }

    // The grouping depth of the last rebuild, which the status line and the report read.
    int groupingDepth() const { return groupingDepth_; }
    void setGroupingDepth(int depth) { groupingDepth_ = depth; }

    // The "Custom" index's key fields, level 1 first.
    std::vector<std::string> keyFieldNames() const;
    // The key field of a grouping level (1-based).
    table::FieldId keyField(int level) const;
    // Gives "Custom" the key's fields when they differ (or always when forced). Returns whether it did.
    bool applyGroupingKey(const GroupingKey& key, bool force);

    // The text of key field `level` of a row: the month's name for Month, else its display text.
    std::string KeyFieldText(const table::RowView& row, int level) const;

private:
    void DisplayLogCalcFields(table::MutableRowView& row) const;

    const bool& calculationSwitch_;
    table::Table table_;
    Fields fields_{};
    int groupingDepth_ = 5;
};

} // namespace kn
