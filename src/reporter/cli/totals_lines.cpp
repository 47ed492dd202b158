/*
 * Walks the display table in its Custom order and emits one line at each record that starts a
 * group at the level. Each line holds the key texts down to that level, converted from ANSI to
 * UTF-8, and the group's time and rate sums read at that position.
 */
#include "reporter/cli/totals_lines.h"

#include "platform/code_page.h"
#include "reporter/logstore/record_schema.h"
#include "toolkit/table/scoped_selection.h"

#include <cmath>

namespace kn::cli {

std::vector<TotalsLine> totalsLines(DisplayLog& display, int level) {
    table::Table& records = display.table();
    // The guard restores the table's current index when the function returns.
    const table::ScopedSelection keep(records);
    records.selectIndex(DisplayLog::kCustom);
    const std::size_t sumTime = records.aggregateId(aggregateName(SumKind::Time, level));
    const std::size_t sumRate = records.aggregateId(aggregateName(SumKind::Rate, level));
    std::vector<TotalsLine> lines;
    const std::size_t count = records.recordCount();
    for (std::size_t position = 0; position < count; ++position) {
        // The group sums are read at the first record of each group, so the other records of the
        // group are skipped.
        if (!records.isFirstInGroupAt(position, level)) {
            continue;
        }
        const table::RowView record = records.row(records.visibleRow(position));
        TotalsLine line;
        for (int k = 1; k <= level; ++k) {
            appendUtf8FromAnsi(line.groups.emplace_back(), display.KeyFieldText(record, k));
        }
        // The time sum is rounded to whole seconds; a missing sum counts as 0.
        line.seconds = std::llround(records.aggregateAt(sumTime, position).value_or(0));
        line.money = records.aggregateAt(sumRate, position).value_or(0);
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace kn::cli
