#pragma once

#include "platform/date_time.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace kn::widgets {

// One bar: a span of a day's time on that day's row.
struct GanttBar {
    Date day = 0;
    TimeMs start = 0;
    TimeMs end = 0; // an end before the start runs to midnight
    QColor colour;
    std::uint64_t id = 0; // the caller's key for the bar, reported by a click
    QString toolTip;
};

// A Gantt chart of days: one row per day of the day axis, the first day on top, bars placed on a
// top axis of times of day ("h:mm") that fits the bars shown. Days outside the period are margin
// rows without a label. The mouse wheel does nothing; a click on a bar reports it.
class GanttChart : public QWidget {
    Q_OBJECT

public:
    static constexpr int kBarHeight = 10;

    explicit GanttChart(QWidget* parent = nullptr);

    // The bars of the days on the axis; others are not drawn.
    void setBars(std::vector<GanttBar> bars);
    const std::vector<GanttBar>& bars() const { return bars_; }
    // The days shown, first on top.
    void setDayAxis(Date first, Date last);
    Date firstDay() const { return firstDay_; }
    Date lastDay() const { return lastDay_; }
    // The days that carry labels; the rows around them are margin. An end before the start
    // labels no day.
    void setPeriod(Date start, Date end);
    bool hasPeriod() const { return periodStart_ <= periodEnd_; }
    // The row labels of the days in the period.
    void setDayLabel(std::function<QString(Date)> label);

    // Where bar `index` is drawn; empty when its day is not on the axis.
    QRect barRect(std::size_t index) const;
    std::optional<std::size_t> barAt(const QPoint& point) const;
    // The visible span of the time axis, in milliseconds.
    TimeMs timeAxisStart() const;
    TimeMs timeAxisEnd() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void barClicked(std::uint64_t id, kn::Date day, kn::TimeMs start);
    void resized();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Layout;
    Layout layout() const;
    QRect barRect(const Layout& layout, const GanttBar& bar) const;
    void paintDayRows(QPainter& painter, const Layout& layout) const;
    void paintHourLines(QPainter& painter, const Layout& layout) const;
    void paintRowSeparators(QPainter& painter, const Layout& layout) const;
    void paintBars(QPainter& painter, const Layout& layout) const;
    void updateTimeAxis();

    std::vector<GanttBar> bars_;
    Date firstDay_ = 0;
    Date lastDay_ = 0;
    Date periodStart_ = 0;
    Date periodEnd_ = -1;
    std::function<QString(Date)> dayLabel_;
    TimeMs timeStart_ = 0;
    TimeMs timeEnd_ = kMsPerDay;
};

} // namespace kn::widgets
