/*
 * Draws a chart of day rows with time bars and maps clicks and tooltips back to the bars. Changing
 * the bars or the day axis reruns updateTimeAxis to fix timeStart_ and timeEnd_; a change of
 * period or label only repaints. layout() computes the plot rectangle, row height and tick step
 * from the widget size and font on every call. Painting, hit-testing and barRect all place bars
 * through that layout. paintEvent draws backgrounds, day rows, hour lines, separators, bars and
 * then the frame, each layer over the one before.
 */
#include "toolkit/widgets/gantt_chart.h"

#include <QHelpEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <cmath>

namespace kn::widgets {

namespace {

constexpr TimeMs kMsPerHour = 3600 * 1000;
constexpr TimeMs kMsPerMinute = 60 * 1000;
constexpr int kPadding = 8;
constexpr int kLabelGap = 10;

const QColor kHeaderBackground(0xf3, 0xf5, 0xf9);
const QColor kRowBackground(0xff, 0xff, 0xff);
const QColor kAlternateRowBackground(0xf7, 0xf9, 0xfc);
const QColor kWeekendBackground(0xee, 0xf1, 0xf8);
const QColor kMarginBackground(0xfb, 0xfb, 0xfc);
const QColor kGridLine(0xe2, 0xe6, 0xee);
const QColor kFrame(0xc6, 0xcc, 0xd8);
const QColor kLabelText(0x3c, 0x42, 0x4e);
const QColor kAxisText(0x5a, 0x61, 0x70);

// Day 0 (30 December 1899) was a Saturday.
bool isWeekend(Date day) {
    // Adding 7 before the second modulo keeps negative days in 0 to 6: day -1 gives 6, a Friday,
    // while 0 and 1 are Saturday and Sunday.
    const int fromSaturday = ((day % 7) + 7) % 7;
    return fromSaturday <= 1;
}

// A bar from 22:00 to 02:00 is drawn from 22:00 to the end of its own day.
TimeMs barEnd(const GanttBar& bar) {
    return bar.end < bar.start ? kMsPerDay : bar.end;
}

// Integer division drops seconds, so 5 430 000 ms gives "1:30", and kMsPerDay gives "24:00".
QString timeLabel(TimeMs time) {
    const int minutes = time / kMsPerMinute;
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// Rebuilt by layout() on each call rather than cached, so it always follows the current size and
// font.
struct GanttChart::Layout {
    QRectF plot;
    double rowHeight = 0;
    int labelWidth = 0;
    TimeMs tickStep = kMsPerHour;

    // Linear map of a time onto the plot width; end must be greater than start, which
    // updateTimeAxis ensures with a span of at least one hour.
    double xOf(TimeMs time, TimeMs start, TimeMs end) const {
        return plot.left() + plot.width() * double(time - start) / double(end - start);
    }
};

GanttChart::GanttChart(QWidget* parent) : QWidget(parent) {
    // The opaque attribute tells Qt that paintEvent covers every pixel, which its first fillRect
    // does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    setDayLabel([](Date day) {
        const Ymd ymd = toYmd(day);
        return QStringLiteral("%1-%2-%3")
            .arg(ymd.year)
            .arg(ymd.month, 2, 10, QLatin1Char('0'))
            .arg(ymd.day, 2, 10, QLatin1Char('0'));
    });
}

void GanttChart::setBars(std::vector<GanttBar> bars) {
    bars_ = std::move(bars);
    updateTimeAxis();
    update();
}

void GanttChart::setDayAxis(Date first, Date last) {
    firstDay_ = first;
    lastDay_ = std::max(first, last);
    updateTimeAxis();
    update();
}

void GanttChart::setPeriod(Date start, Date end) {
    periodStart_ = start;
    periodEnd_ = end;
    update();
}

void GanttChart::setDayLabel(std::function<QString(Date)> label) {
    dayLabel_ = std::move(label);
    update();
}

TimeMs GanttChart::timeAxisStart() const {
    return timeStart_;
}

TimeMs GanttChart::timeAxisEnd() const {
    return timeEnd_;
}

// The time axis spans the whole hours around the bars on the axis; a whole day when there are none.
void GanttChart::updateTimeAxis() {
    // The bounds start crossed, so any bar on the axis brings low to or below high; none leaves
    // low > high and selects the whole day.
    TimeMs low = kMsPerDay;
    TimeMs high = 0;
    for (const GanttBar& bar : bars_) {
        if (bar.day < firstDay_ || bar.day > lastDay_) {
            continue;
        }
        low = std::min(low, std::clamp(bar.start, 0, kMsPerDay));
        high = std::max(high, std::clamp(barEnd(bar), 0, kMsPerDay));
    }
    if (low > high) {
        timeStart_ = 0;
        timeEnd_ = kMsPerDay;
        return;
    }
    // Rounds outward to whole hours: a bar from 9:20 to 9:40 gives an axis from 9:00 to 10:00. A
    // zero-length bar at 24:00 gives 24:00 to 24:00, which the check below widens to 23:00 to
    // 24:00.
    timeStart_ = low / kMsPerHour * kMsPerHour;
    timeEnd_ = std::min(kMsPerDay, (high + kMsPerHour - 1) / kMsPerHour * kMsPerHour);
    if (timeEnd_ - timeStart_ < kMsPerHour) {
        timeEnd_ = std::min(kMsPerDay, timeStart_ + kMsPerHour);
        timeStart_ = timeEnd_ - kMsPerHour;
    }
}

GanttChart::Layout GanttChart::layout() const {
    Layout l;
    const QFontMetrics metrics = fontMetrics();
    // Labels of one format differ little in width: the ends of the period and a wide sample tell.
    l.labelWidth = metrics.horizontalAdvance(QStringLiteral("00.00.0000"));
    for (Date day : {periodStart_, periodEnd_}) {
        if (periodStart_ <= periodEnd_) {
            l.labelWidth = std::max(l.labelWidth, metrics.horizontalAdvance(dayLabel_(day)));
        }
    }
    const double left = kPadding + l.labelWidth + kLabelGap;
    const double top = metrics.height() + 2 * kPadding;
    // Half a label's width is kept free on the right, so a tick label centred on the plot's right
    // edge still fits.
    const double right = width() - kPadding - metrics.horizontalAdvance(QStringLiteral("00:00")) / 2.0;
    const double bottom = height() - kPadding;
    // Keeps the plot at least one pixel wide and high in a tiny widget, so the divisions in xOf
    // and by the plot width stay positive.
    l.plot = QRectF(QPointF(left, top), QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));
    // setDayAxis keeps lastDay_ at or after firstDay_, so the count is at least one row.
    l.rowHeight = l.plot.height() / double(lastDay_ - firstDay_ + 1);

    // The smallest step whose labels keep apart.
    const double labelSpace = metrics.horizontalAdvance(QStringLiteral("00:00")) + 16.0;
    // Ascending, so the first step whose pixel spacing reaches labelSpace is the finest that fits.
    // On a 600-pixel plot over 24 hours, one hour is 25 pixels and two hours 50; with a labelSpace
    // of 46 the step is two hours. If none fits, the step stays 24 hours.
    static constexpr std::array<TimeMs, 9> kSteps = {15 * kMsPerMinute, 30 * kMsPerMinute, kMsPerHour,
                                                     2 * kMsPerHour,    3 * kMsPerHour,    4 * kMsPerHour,
                                                     6 * kMsPerHour,    12 * kMsPerHour,   24 * kMsPerHour};
    l.tickStep = kSteps.back();
    for (TimeMs step : kSteps) {
        if (l.plot.width() * double(step) / double(timeEnd_ - timeStart_) >= labelSpace) {
            l.tickStep = step;
            break;
        }
    }
    return l;
}

QRect GanttChart::barRect(std::size_t index) const {
    return barRect(layout(), bars_.at(index));
}

QRect GanttChart::barRect(const Layout& l, const GanttBar& bar) const {
    if (bar.day < firstDay_ || bar.day > lastDay_) {
        return {};
    }
    const double rowTop = l.plot.top() + l.rowHeight * double(bar.day - firstDay_);
    // At most kBarHeight, otherwise the row height less 4 pixels, but never under 3 pixels.
    const int barHeight = std::min(kBarHeight, std::max(3, int(l.rowHeight) - 4));
    const double x1 = l.xOf(std::clamp(bar.start, timeStart_, timeEnd_), timeStart_, timeEnd_);
    const double x2 = l.xOf(std::clamp(barEnd(bar), timeStart_, timeEnd_), timeStart_, timeEnd_);
    const int top = int(std::lround(rowTop + (l.rowHeight - barHeight) / 2));
    const int left = int(std::lround(x1));
    // A bar of a few seconds still shows as a sliver.
    const int right = std::max(left + 2, int(std::lround(x2)));
    return QRect(left, top, right - left, barHeight);
}

std::optional<std::size_t> GanttChart::barAt(const QPoint& point) const {
    // The bar drawn last lies on top.
    const Layout l = layout();
    // The rectangle is widened by 1 pixel at each side and 2 at the top and bottom, so a thin bar
    // is easier to hit.
    for (std::size_t i = bars_.size(); i-- > 0;) {
        if (barRect(l, bars_[i]).adjusted(-1, -2, 1, 2).contains(point)) {
            return i;
        }
    }
    return std::nullopt;
}

QSize GanttChart::sizeHint() const {
    return {600, 216};
}

QSize GanttChart::minimumSizeHint() const {
    return {200, 60};
}

bool GanttChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<std::size_t> bar = barAt(help->pos());
        // A point off any bar, or on a bar without a tip, hides a tip already shown; returning
        // true keeps the base class from handling the event again.
        if (bar && !bars_[*bar].toolTip.isEmpty()) {
            QToolTip::showText(help->globalPos(), bars_[*bar].toolTip, this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void GanttChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kRowBackground);
    const Layout l = layout();
    const QRectF& plot = l.plot;
    // Header strip and label column.
    painter.fillRect(QRectF(0, 0, width(), plot.top()), kHeaderBackground);
    painter.fillRect(QRectF(0, plot.top(), plot.left(), height() - plot.top()), kHeaderBackground);
    paintDayRows(painter, l);
    paintHourLines(painter, l);
    paintRowSeparators(painter, l);
    paintBars(painter, l);
    painter.setPen(QPen(kFrame, 1));
    painter.setBrush(Qt::NoBrush);
    // Shifts the rectangle half a pixel up and left without changing its size, so the 1-pixel
    // frame lands on whole pixels along the plot's edge.
    painter.drawRect(plot.adjusted(-0.5, -0.5, -0.5, -0.5));
}

// Weekends tinted, margin days plain and without a label; rows lower than the text label every
// few days.
void GanttChart::paintDayRows(QPainter& painter, const Layout& l) const {
    const QRectF& plot = l.plot;
    const QFontMetrics metrics = fontMetrics();
    painter.setPen(kLabelText);
    // Rows per label height: a 16-pixel font on 6-pixel rows gives ceil(2.67) = 3, a label every
    // third day. The 0.01 floor keeps a zero row height from dividing by zero.
    const int labelStep = std::max(1, int(std::ceil(metrics.height() / std::max(l.rowHeight, 0.01))));
    for (Date day = firstDay_; day <= lastDay_; ++day) {
        const QRectF row(plot.left(), plot.top() + l.rowHeight * double(day - firstDay_), plot.width(), l.rowHeight);
        const bool inPeriod = day >= periodStart_ && day <= periodEnd_;
        QColor background = kMarginBackground;
        if (inPeriod) {
            // Weekend tint wins over striping; stripes count from periodStart_, so the first
            // period day is white.
            background = isWeekend(day)                    ? kWeekendBackground
                         : ((day - periodStart_) % 2 == 0) ? kRowBackground
                                                           : kAlternateRowBackground;
        }
        painter.fillRect(row, background);
        if (inPeriod && (day - periodStart_) % labelStep == 0) {
            const QRectF label(kPadding, row.center().y() - metrics.height() / 2.0, l.labelWidth, metrics.height());
            painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, dayLabel_(day));
        }
    }
}

// Hour lines across the plot, with their labels on top.
void GanttChart::paintHourLines(QPainter& painter, const Layout& l) const {
    const QRectF& plot = l.plot;
    const QFontMetrics metrics = fontMetrics();
    // Rounds the axis start up to a multiple of the step: a start at 9:00 with a two-hour step
    // gives a first tick at 10:00. The loop includes a tick at timeEnd_ itself.
    const TimeMs firstTick = (timeStart_ + l.tickStep - 1) / l.tickStep * l.tickStep;
    for (TimeMs tick = firstTick; tick <= timeEnd_; tick += l.tickStep) {
        // Rounding and adding half a pixel puts the 1-pixel line on one pixel column.
        const double x = std::round(l.xOf(tick, timeStart_, timeEnd_)) + 0.5;
        painter.setPen(QPen(kGridLine, 1));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(kAxisText);
        const QString text = timeLabel(tick);
        const double textWidth = metrics.horizontalAdvance(text);
        painter.drawText(QRectF(x - textWidth / 2 - 1, kPadding, textWidth + 2, metrics.height()), Qt::AlignCenter,
                         text);
        painter.setPen(QPen(kFrame, 1));
        painter.drawLine(QPointF(x, plot.top() - 4), QPointF(x, plot.top()));
    }
}

void GanttChart::paintRowSeparators(QPainter& painter, const Layout& l) const {
    painter.setPen(QPen(kGridLine, 1));
    // Starts at the second day: only the lines between rows are drawn, since the frame covers the
    // top and bottom edges.
    for (Date day = firstDay_ + 1; day <= lastDay_; ++day) {
        const double y = std::round(l.plot.top() + l.rowHeight * double(day - firstDay_)) + 0.5;
        painter.drawLine(QPointF(l.plot.left(), y), QPointF(l.plot.right(), y));
    }
}

void GanttChart::paintBars(QPainter& painter, const Layout& l) const {
    painter.setRenderHint(QPainter::Antialiasing);
    // Clipping keeps antialiased edges and the two-pixel minimum width inside the plot; clipping
    // and antialiasing are switched off again so the frame drawn next is not cut or blurred.
    painter.setClipRect(l.plot);
    for (const GanttBar& bar : bars_) {
        const QRect r = barRect(l, bar);
        if (r.isEmpty()) {
            continue;
        }
        // A bar without a valid colour takes the palette's highlight colour.
        const QColor colour = bar.colour.isValid() ? bar.colour : palette().color(QPalette::Highlight);
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        fill.setColorAt(0, colour.lighter(118));
        fill.setColorAt(1, colour);
        QPainterPath path;
        path.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
        painter.fillPath(path, fill);
        painter.setPen(QPen(colour.darker(140), 1));
        painter.drawPath(path);
    }
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void GanttChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (const std::optional<std::size_t> bar = barAt(event->position().toPoint())) {
            const GanttBar& clicked = bars_[*bar];
            // Returning without the base class consumes a press on a bar; other presses go to
            // QWidget.
            emit barClicked(clicked.id, clicked.day, clicked.start);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void GanttChart::wheelEvent(QWheelEvent* event) {
    // The day axis moves only with the scroll bar; the wheel must not pan it or reach a parent.
    event->accept();
}

void GanttChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit resized();
}

} // namespace kn::widgets
