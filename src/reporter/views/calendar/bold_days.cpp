/*
 * Finds which months a calendar page covers and which of their days hold records. monthsAround
 * lists the previous, shown and next month, using askedMonthYear to carry the year across December
 * and January; page {2024, 1} gives {2023, 12}, {2024, 1}, {2024, 2}. boldDayMasks then restricts
 * the store to each month in turn and folds its records' days into a 31-bit mask.
 */
#include "reporter/views/calendar/bold_days.h"

#include "toolkit/table/scoped_selection.h"

namespace kn {

int askedMonthYear(CalendarMonth page, int askedMonth) {
    if (askedMonth == 1 && page.month == 12) {
        return page.year + 1;
    }
    if (askedMonth == 12 && page.month == 1) {
        return page.year - 1;
    }
    return page.year;
}

std::vector<CalendarMonth> monthsAround(CalendarMonth page) {
    const int before = page.month == 1 ? 12 : page.month - 1;
    const int after = page.month == 12 ? 1 : page.month + 1;
    return {{askedMonthYear(page, before), before}, page, {askedMonthYear(page, after), after}};
}

std::vector<std::uint32_t> boldDayMasks(LogRecords& store, const std::vector<CalendarMonth>& months) {
    table::Table& table = store.table();
    const table::ScopedSelection scope(table);
    table.selectIndex(LogRecords::kTasksByProject);
    std::vector<std::uint32_t> masks;
    for (const CalendarMonth& month : months) {
        // Equal low and high range values on year and month keep only that month's records
        // visible, so recordCount counts just them.
        table.setRangeValues({month.year, month.month}, {month.year, month.month});
        std::uint32_t mask = 0;
        const std::size_t count = table.recordCount();
        // Every record of a day sets the same bit, so no group walk is needed to find the days.
        for (std::size_t position = 0; position < count; ++position) {
            const table::RowView row = table.row(table.visibleRow(position));
            const int day = row.asInt32(store.fields().Day);
            // Days outside 1 to 31 are skipped so the shift stays within the 32-bit mask.
            if (day >= 1 && day <= 31) {
                mask |= 1U << (day - 1);
            }
        }
        masks.push_back(mask);
    }
    return masks;
}

} // namespace kn
