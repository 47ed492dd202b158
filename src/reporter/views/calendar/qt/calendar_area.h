#pragma once

#include "platform/date_time.h"

#include <QFrame>

class QCalendarWidget;

namespace kn {

class StatusLine;
struct ViewState;

// The calendar above the left column: a click shows the day's records of the record store.
class CalendarArea : public QFrame {
    Q_OBJECT

public:
    CalendarArea(ViewState& state, StatusLine& status, QWidget* parent = nullptr);

    Date selectedDay() const;
    // Moves the selection without showing the day; LogCalendarClick shows it.
    void setSelectedDay(Date day);

    // Shows the selected day: the record store restricted to it, its totals and caption.
    void LogCalendarClick();
    // Marks the days with records of the calendar's shown month and its neighbours in bold.
    void LogCalendarGetMonthInfo();

protected:
    // A day chosen with the keyboard (arrows, Enter) is shown as a clicked one.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ViewState& state_;
    StatusLine& status_;
    QCalendarWidget* LogCalendar = nullptr;
    bool passingKeyOn_ = false;
};

} // namespace kn
