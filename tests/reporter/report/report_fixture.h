#pragma once

#include "reporter/logstore/record_store.h"
#include "reporter/report/grouping_levels.h"
#include "reporter/report/quick_rep.h"
#include "reporter/report/report_page_values.h"
#include "reporter/views/display/display_log.h"
#include "reporter/views/support/view_test_records.h"
#include "reporter/views/tree/data_tree.h"
#include "toolkit/report/data_source.h"

#include <string>
#include <vector>

namespace kn::testing {

// The report design over a display set of the given records, re-laid after the rebuild and
// with the page read from the design, as the program has it before "Generate".
struct ReportFixture {
    explicit ReportFixture(const std::vector<Rec>& records, const GroupingChain& chain = defaultGroupingChain());

    // The page as read, written back with the level settings; what "Generate" does first.
    void apply();
    int levelTabCount() const;
    // The printed lines of the grouping levels and details, each its texts left to right joined
    // by " | ".
    std::vector<std::string> levelLines();
    // Every printed line of every page.
    std::vector<std::string> allLines();

    bool calculation = true;
    LogRecords store{calculation};
    DisplayLog display{calculation};
    DataTree tree;
    QuickRep1 report;
    ReportPageValues page;
    LevelSettingsTable levels;
};

// The lines a report prints: the texts of one top position, left to right, joined by " | ";
// with `levelsOnly` just those of group headers, subtotals and details.
std::vector<std::string> printedLines(QuickRep1& report, report::ReportDataSource& source, bool levelsOnly);

} // namespace kn::testing
