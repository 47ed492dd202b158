/*
 * Computes the period and total seconds directly from the visible records of a table.
 * SetTasksTotal reads the display set, and SetTotals reads the record store. The period is a
 * reference owned by the caller, so both methods write straight into it.
 */
#include "reporter/views/selection_summary.h"

#include <algorithm>

namespace kn {

namespace {

struct Summary {
    std::optional<Period> span;
    std::optional<double> seconds;
};

// Walks the visible rows in view order. The span grows to the smallest and largest date, and
// seconds are summed over the non-null rows. For example, dates 5, 3 and 7 give the span 3..7.
// With no rows, both fields stay empty, and with only null seconds the total stays empty rather
// than 0.
Summary summarize(const table::Table& table, table::FieldId date, table::FieldId seconds) {
    Summary summary;
    const std::size_t count = table.recordCount();
    for (std::size_t position = 0; position < count; ++position) {
        const table::RowView row = table.row(table.visibleRow(position));
        const Date day = row.asDate(date);
        summary.span = summary.span ? Period{std::min(summary.span->start, day), std::max(summary.span->end, day)}
                                    : Period{day, day};
        if (!row.isNull(seconds)) {
            summary.seconds = summary.seconds.value_or(0) + row.asInt32(seconds);
        }
    }
    return summary;
}

} // namespace

SelectionSummary::SelectionSummary(const LogRecords& store, const DisplayLog& display, Period& period)
    : store_(store), display_(display), period_(period) {}

// The level and prefix are ignored; the whole display set is summarized.
void SelectionSummary::SetTasksTotal(int, const std::optional<std::string>&) {
    const Summary summary = summarize(display_.table(), display_.fields().RecordDate, display_.fields().Seconds);
    // An empty display set resets the period to a default Period.
    period_ = summary.span.value_or(Period{});
    seconds_ = summary.seconds;
}

void SelectionSummary::SetTotals() {
    const Summary summary = summarize(store_.table(), store_.fields().RecordDate, store_.fields().Seconds);
    if (summary.span) {
        period_ = *summary.span; // a day without records leaves the period as it was
    }
    seconds_ = summary.seconds;
}

} // namespace kn
