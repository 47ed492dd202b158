/*
 * Handles the log calendar. A click narrows the record store to the chosen day, shows that day's
 * totals and leaves the window in calendar-day mode. Other handlers check that mode to give the
 * store this state back after they disturb it. A page change marks in bold the days that hold
 * records.
 */
#include "reporter/app/form1.h"
#include "reporter/views/bold_days.h"
#include "reporter/views/qt_values.h"
#include "platform/qt/ansi_text.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QTextCharFormat>

namespace kn {

void TForm1::LogCalendarClick() {
    selectionViews->resetTotalsTitles();
    selectionViews->bindLogViews(LogViewSource::RecordStore);
    logViewMode = LogViewMode::CalendarDay;
    const Date day = fromQDate(LogCalendar->selectedDate());
    const Ymd ymd = toYmd(day);
    {
        table::Table& store = recordStore().table();
        // Views of the store stay suspended while its index and range change; the status bar is
        // refreshed only after they resume.
        const table::ViewSuspension suspended(store);
        store.setFiltered(false);
        store.cancelRange();
        store.selectIndex(LogRecords::kTasksByProject);
        // Both ends are the same year, month and day, so the range holds just that date.
        store.setRangeValues({ymd.year, ymd.month, ymd.day}, {ymd.year, ymd.month, ymd.day});
        headerText = fromAnsi(DayCaption(day, clock->today(), localeFormats));
        Label1->setText(headerText);
        selectionViews->SetTotals();
        // An empty store shows zero hours.
        showTotalTime(store.isEmpty() ? std::nullopt : selectionViews->totalSeconds());
        // The one-day range is set again after switching to the start-time index, so the store
        // ends in that index holding the same day.
        store.selectIndex(LogRecords::kByTimeStart);
        store.setRangeValues({ymd.year, ymd.month, ymd.day}, {ymd.year, ymd.month, ymd.day});
    }
    ShowStatusInfo();
}

void TForm1::LogCalendarGetMonthInfo() {
    const CalendarMonth page{LogCalendar->yearShown(), LogCalendar->monthShown()};
    const std::vector<CalendarMonth> months = MonthsAround(page);
    const std::vector<std::uint32_t> masks =
        BoldDayMasks(recordStore(), months, toYmd(fromQDate(LogCalendar->selectedDate())));
    // A null date clears every date's format, so days bold on the previous page do not stay bold.
    LogCalendar->setDateTextFormat(QDate(), QTextCharFormat()); // forgets the last page's bold days
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (std::size_t i = 0; i < months.size(); ++i) {
        for (int day = 1; day <= 31; ++day) {
            // Bit day-1 of a month's mask marks that day, so a mask of 0b101 bolds the 1st and the
            // 3rd.
            if ((masks[i] >> (day - 1)) & 1U) {
                LogCalendar->setDateTextFormat(QDate(months[i].year, months[i].month, day), bold);
            }
        }
    }
}

} // namespace kn
