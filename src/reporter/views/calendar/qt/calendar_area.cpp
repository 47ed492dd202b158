/*
 * Wraps a QCalendarWidget that drives the log views. A click, or a key that changes the selected
 * day or is Enter or Return, runs LogCalendarClick. That restricts the record store to the day,
 * sets the caption, totals and status line, then refreshes the Gantt chart. A page change runs
 * LogCalendarGetMonthInfo, which bolds the days with records. Both handlers run through guarded or
 * runGuarded. The view state and status line are references, so they must outlive the frame.
 */
#include "reporter/views/calendar/qt/calendar_area.h"

#include "platform/qt/ansi_text.h"
#include "platform/qt/guarded_action.h"
#include "platform/qt/named_widget.h"
#include "platform/qt/qt_values.h"
#include "reporter/views/calendar/bold_days.h"
#include "reporter/views/state/qt/view_state.h"
#include "reporter/views/status/qt/status_line.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace kn {

CalendarArea::CalendarArea(ViewState& state, StatusLine& status, QWidget* parent)
    : QFrame(parent), state_(state), status_(status) {
    setObjectName(QStringLiteral("Panel5"));
    setFrameShape(QFrame::NoFrame);
    paintOwnBackground(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    LogCalendar = named(new QCalendarWidget(this), "LogCalendar");
    LogCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    LogCalendar->setGridVisible(false);
    // The calendar opens on the clock's today.
    LogCalendar->setSelectedDate(toQDate(state_.clock.today()));
    layout->addWidget(LogCalendar);

    // The filter sits on the calendar's day grid, its first item view child. Without one, keys
    // reach the grid unseen and no day is shown by keyboard.
    if (auto* days = LogCalendar->findChild<QAbstractItemView*>()) {
        days->installEventFilter(this);
    }
    connect(LogCalendar, &QCalendarWidget::clicked, this, guarded(this, &CalendarArea::LogCalendarClick));
    connect(LogCalendar, &QCalendarWidget::currentPageChanged, this,
            guarded(this, &CalendarArea::LogCalendarGetMonthInfo));
}

bool CalendarArea::eventFilter(QObject* watched, QEvent* event) {
    // passingKeyOn_ marks the re-sent event below, which re-enters this filter and must take the
    // default path instead of recursing.
    if (event->type() != QEvent::KeyPress || passingKeyOn_) {
        return QFrame::eventFilter(watched, event);
    }
    // The day grid handles the key first; then the day it leaves selected is shown.
    const int key = static_cast<QKeyEvent*>(event)->key();
    const QDate before = LogCalendar->selectedDate();
    passingKeyOn_ = true;
    QCoreApplication::sendEvent(watched, event);
    passingKeyOn_ = false;
    // Enter or Return shows the day again even when the selection did not move.
    if (LogCalendar->selectedDate() != before || key == Qt::Key_Return || key == Qt::Key_Enter) {
        runGuarded(this, [this] { LogCalendarClick(); });
    }
    // True, because the grid has already handled the key once through sendEvent.
    return true;
}

Date CalendarArea::selectedDay() const {
    return fromQDate(LogCalendar->selectedDate());
}

void CalendarArea::setSelectedDay(Date day) {
    LogCalendar->setSelectedDate(toQDate(day));
}

void CalendarArea::LogCalendarClick() {
    SelectionViews& views = *state_.selectionViews;
    views.resetTotalsTitles();
    views.bindLogViews(LogViewSource::RecordStore);
    state_.logViewMode = LogViewMode::CalendarDay;
    const Date day = selectedDay();
    const Ymd ymd = toYmd(day);
    {
        // The log grid and the Gantt chart show the day's records in start-time order.
        table::Table& store = state_.store.table();
        // Updates to views over the store are held until this scope ends, so the filter, index and
        // range changes reach them together.
        const table::ViewSuspension suspended(store);
        // Filtering is turned off so the day's range alone decides the records shown.
        store.setFiltered(false);
        store.selectIndex(LogRecords::kByTimeStart);
        store.setRangeValues({ymd.year, ymd.month, ymd.day}, {ymd.year, ymd.month, ymd.day});
        status_.setHeader(fromAnsi(dayCaption(day, state_.clock.today(), state_.localeFormats)));
        views.SetTotals(ymd);
        // An empty day shows no total time rather than zero.
        status_.showTotalTime(store.isEmpty() ? std::nullopt : views.totalSeconds());
        status_.showTotalRate(views.totalRate());
    }
    // The day's totals set the period; the Gantt series reads the record store once it shows again.
    views.refreshGantt();
    status_.ShowStatusInfo();
}

void CalendarArea::LogCalendarGetMonthInfo() {
    const CalendarMonth page{LogCalendar->yearShown(), LogCalendar->monthShown()};
    const std::vector<CalendarMonth> months = monthsAround(page);
    const std::vector<std::uint32_t> masks = boldDayMasks(state_.store, months);
    // A null QDate clears the formats of every date.
    LogCalendar->setDateTextFormat(QDate(), QTextCharFormat()); // forgets the last page's bold days
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (std::size_t i = 0; i < months.size(); ++i) {
        for (int day = 1; day <= 31; ++day) {
            if ((masks[i] >> (day - 1)) & 1U) {
                LogCalendar->setDateTextFormat(QDate(months[i].year, months[i].month, day), bold);
            }
        }
    }
}

} // namespace kn
