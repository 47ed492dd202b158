/*
 * Builds the Gantt bars from a table's visible rows for a range of days. When the current index
 * starts with Year, Month, Day, a binary search finds the first row in the range and the scan
 * stops at the first later day. Otherwise every visible row is scanned and filtered. A bar's
 * colour comes from its row's position in the visible order.
 */
#include "reporter/views/log/qt/gantt_bars.h"

#include "platform/qt/ansi_text.h"
#include "toolkit/table/table.h"

#include <array>

namespace kn {

namespace {

struct SeriesFields {
    table::FieldId date, start, end, name, project;
};

// Whether the visible rows run in day order: the current order starts with Year, Month, Day.
bool orderedByDay(const table::Table& table) {
    const std::vector<table::FieldId>& fields = table.currentIndex().fields;
    static constexpr std::array<const char*, 3> kDayFields = {"Year", "Month", "Day"};
    if (fields.size() < kDayFields.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kDayFields.size(); ++i) {
        if (table.field(fields[i]).name != kDayFields[i]) {
            return false;
        }
    }
    return true;
}

// The first visible position whose day is not before `day` (rows in day order).
std::size_t firstPositionOfDay(const table::Table& table, table::FieldId dateField, Date day) {
    // Lower-bound search, which is valid only for rows in date order. For example, dates 3, 5, 5,
    // 8 and day 5 narrow to position 1.
    std::size_t low = 0;
    std::size_t high = table.recordCount();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (table.row(table.visibleRow(middle)).asDate(dateField) < day) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

QString barToolTip(const table::RowView& row, const SeriesFields& f) {
    const QString times =
        QStringLiteral("%1 - %2").arg(fromAnsi(row.displayText(f.start)), fromAnsi(row.displayText(f.end)));
    return QStringLiteral("%1\n%2\n%3").arg(fromAnsi(row.asText(f.name)), fromAnsi(row.asText(f.project)), times);
}

} // namespace

QColor ganttBarColour(std::size_t position) {
    // The series' base colour (16767948, light blue) darkened to stand out on white, then hues
    // that keep apart from each other and from the rows' tints.
    static const std::array<QColor, 10> kPalette = {
        QColor(0x4f, 0x86, 0xd9), QColor(0xe8, 0x8a, 0x3c), QColor(0x4c, 0xaf, 0x7a), QColor(0xd6, 0x5c, 0x6c),
        QColor(0x8e, 0x6f, 0xc9), QColor(0x3f, 0xb3, 0xc0), QColor(0xd9, 0xb2, 0x3a), QColor(0xc4, 0x6a, 0xb0),
        QColor(0x6f, 0x8f, 0x3e), QColor(0x7d, 0x8c, 0xa3)};
    // Ten colours repeat, so positions 3 and 13 get the same one.
    return kPalette[position % kPalette.size()];
}

std::vector<widgets::GanttBar> ganttBarsForDays(const table::Table& table, Date first, Date last) {
    std::vector<widgets::GanttBar> bars;
    // While views are suspended nothing is read, and an inverted range yields no bars.
    if (table.viewsSuspended() || table.isEmpty() || last < first) {
        return bars;
    }
    const SeriesFields f{table.fieldId("RecordDate"), table.fieldId("TimeStart"), table.fieldId("TimeEnd"),
                         table.fieldId("Name"), table.fieldId("Project")};
    const bool byDay = orderedByDay(table);
    const std::size_t count = table.recordCount();
    for (std::size_t position = byDay ? firstPositionOfDay(table, f.date, first) : 0; position < count; ++position) {
        const table::RowView row = table.row(table.visibleRow(position));
        // Rows without a date or start time are skipped, and they do not end the scan even in day
        // order.
        if (row.isNull(f.date) || row.isNull(f.start)) {
            continue;
        }
        const Date day = row.asDate(f.date);
        // A later day ends the scan only in day order, because unordered rows may still hold days
        // in range.
        if (day > last && byDay) {
            break;
        }
        if (day < first || day > last) {
            continue;
        }
        const TimeMs start = row.asTime(f.start);
        // A record without an end time gets a zero-length bar at its start.
        const TimeMs end = row.isNull(f.end) ? start : row.asTime(f.end);
        bars.push_back({day, start, end, ganttBarColour(position), row.id(), barToolTip(row, f)});
    }
    return bars;
}

} // namespace kn
