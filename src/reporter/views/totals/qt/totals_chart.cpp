/*
 * Draws the totals as a bar chart with a Time tab and a Rate tab. At most kBarsShown bars are
 * shown at once, with a horizontal scroll bar for the rest. setBars stores the whole data, and
 * rebuild sets both value axes from the maxima over all bars, resets the scroll bar, then calls
 * scrollTo and TabControl1Change. scrollTo copies the current window of values and labels into
 * both series. TabControl1Change keeps only the active series in the chart, attached to its own
 * value axis. Bar indexes from the series count from the window's start, so clicks and tips add
 * first_ to reach a row of the whole data.
 */
#include "reporter/views/totals/qt/totals_chart.h"

#include "reporter/views/common/view_helpers.h"
#include "toolkit/table/display_format.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QLinearGradient>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>

namespace kn {

namespace {

// Colour 16744576 of the original (blue-green-red order): red 128, green 128, blue 255.
const QColor kBarColour(128, 128, 255);
// A label longer than 24 characters is cut to 23 followed by an ellipsis, which makes 24.
constexpr int kLabelChars = 24;
constexpr int kMaxTicks = 8;

// Each series holds a single bar set; setValues and the click and hover connections reach it
// through barSets().constFirst(). In ObjectMode the gradient runs down each bar, lighter at the
// top and darker at the bottom.
QBarSeries* makeSeries(const QString& name, QObject* parent) {
    auto* series = new QBarSeries(parent);
    series->setObjectName(name);
    series->setLabelsVisible(false); // marks off
    series->setBarWidth(0.7);
    auto* set = new QBarSet(name);
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, kBarColour.lighter(140));
    gradient.setColorAt(1, kBarColour.darker(115));
    set->setBrush(gradient);
    set->setPen(QPen(kBarColour.darker(150), 1));
    series->append(set);
    return series;
}

void setValues(QBarSeries& series, const QList<qreal>& values) {
    QBarSet* set = series.barSets().constFirst();
    // Old values are removed before the new ones are appended; the count check skips the removal
    // on an empty set.
    if (set->count() > 0) {
        set->remove(0, set->count());
    }
    set->append(values);
}

// Axis labels must differ from each other; equal texts (a task name under two projects, an
// elided pair) get invisible zero-width spaces so each bar keeps its own label.
QStringList axisTexts(const QStringList& labels) {
    QStringList texts;
    for (const QString& label : labels) {
        QString text = label.size() > kLabelChars ? label.left(kLabelChars - 1) + QChar(0x2026) : label;
        if (text.isEmpty()) {
            // An empty label becomes a blank so its category still has a text.
            text = QStringLiteral(" ");
        }
        // A second equal text gets one zero-width space, a third gets two, and so on.
        while (texts.contains(text)) {
            text += QChar(0x200B);
        }
        texts.append(text);
    }
    return texts;
}

// A round step for at most kMaxTicks ticks up to the largest value: 1, 2 or 5 times a power of ten.
double numberStep(double maxValue) {
    // For example, a maximum of 37 gives raw 4.625 and power 1; neither 1 nor 2 reaches it, so the
    // step is 5. The 1e-6 floor keeps log10 finite when the maximum is zero.
    const double raw = std::max(maxValue, 1e-6) / kMaxTicks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    return 10.0 * power;
}

// For times of day: a round number of minutes, in hours.
double minuteStep(double maxHours) {
    static constexpr std::array<int, 10> kMinutes = {5, 10, 15, 30, 60, 120, 180, 360, 720, 1440};
    for (const int minutes : kMinutes) {
        // For example, 3.5 hours is 210 minutes: 5, 10 and 15 minutes give more than 8 ticks,
        // while 30 gives 7, so the step is 0.5 hours.
        if (maxHours * 60.0 / minutes <= kMaxTicks) {
            return minutes / 60.0;
        }
    }
    // Reached only beyond 192 hours, where even one-day steps give more than 8 ticks.
    return std::max(1.0, numberStep(maxHours / 24.0)) * 24.0; // whole days: overlapping records
}

// The time axis: ticks at a round step, labelled h:mm for times of day, else as "#,##0.##" hours.
void setTimeTicks(QCategoryAxis& axis, double maxHours, bool timeOfDay) {
    for (const QString& label : axis.categoriesLabels()) {
        axis.remove(label);
    }
    const double step = timeOfDay ? minuteStep(maxHours) : numberStep(maxHours);
    // For example, a maximum of 37 with step 5 gives ceil(7.4) = 8 ticks and a range of 0 to 40.
    // The 1e-9 keeps an exact multiple from gaining a tick through rounding noise, and a zero
    // maximum still gets one step.
    const int ticks = std::max(1, static_cast<int>(std::ceil(maxHours / step - 1e-9)));
    for (int i = 0; i <= ticks; ++i) {
        const double hours = i * step;
        const std::string text = timeOfDay ? hoursText(std::llround(hours * 3600)) // h:mm:ss
                                           : table::formatNumber(hours, "#,##0.##");
        // Dropping the last three characters removes ":ss" and leaves h:mm.
        axis.append(QString::fromStdString(timeOfDay ? text.substr(0, text.size() - 3) : text), hours);
    }
    axis.setRange(0, ticks * step);
}

} // namespace

// The series are parented to this widget. The chart, axes and series pass to the chart view and
// chart when they are set or added; removeSeries later hands a series back.
TotalsChart::TotalsChart(QWidget* parent)
    : QWidget(parent), tabs_(new QTabBar(this)), view_(new QChartView(this)), chart_(new QChart),
      scroll_(new QScrollBar(Qt::Horizontal, this)), series1_(makeSeries(QStringLiteral("Series1"), this)),
      series4_(makeSeries(QStringLiteral("Series4"), this)), categories_(new QBarCategoryAxis),
      timeAxis_(new QCategoryAxis), moneyAxis_(new QValueAxis) {
    setObjectName(QStringLiteral("TabControl1"));
    tabs_->setObjectName(QStringLiteral("TabControl1Tabs"));
    tabs_->addTab(QStringLiteral("Time"));
    tabs_->addTab(QStringLiteral("Rate"));
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    view_->setObjectName(QStringLiteral("DBChart1"));
    view_->setChart(chart_);
    view_->setRenderHint(QPainter::Antialiasing);
    chart_->legend()->hide();
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->setMargins(QMargins(4, 4, 4, 4));
    scroll_->setObjectName(QStringLiteral("TotalsChartScroll"));
    scroll_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabs_);
    layout->addWidget(view_, 1);
    layout->addWidget(scroll_);

    categories_->setGridLineVisible(false);
    for (QAbstractAxis* axis : std::initializer_list<QAbstractAxis*>{categories_, timeAxis_, moneyAxis_}) {
        axis->setTruncateLabels(false);
    }
    // Each tick text sits at its own value instead of centred between two ticks.
    timeAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    moneyAxis_->setLabelFormat(QStringLiteral("%.2f"));
    chart_->addAxis(categories_, Qt::AlignBottom);
    chart_->addAxis(timeAxis_, Qt::AlignLeft);
    // Both value axes sit on the left; TabControl1Change keeps only one of them visible.
    chart_->addAxis(moneyAxis_, Qt::AlignLeft);

    for (QBarSeries* series : {series1_, series4_}) {
        QBarSet* set = series->barSets().constFirst();
        // The set reports bar indexes relative to the window; clicked and showTip add first_.
        connect(set, &QBarSet::clicked, this, &TotalsChart::clicked);
        connect(set, &QBarSet::hovered, this, &TotalsChart::showTip);
    }
    connect(tabs_, &QTabBar::currentChanged, this, &TotalsChart::TabControl1Change);
    connect(scroll_, &QScrollBar::valueChanged, this, &TotalsChart::scrollTo);
    // Runs once with no bars, so the axes are set up and the Time series is attached before any
    // data arrives.
    rebuild();
}

TotalsChart::~TotalsChart() = default;

QBarSeries* TotalsChart::activeSeries() const {
    // Tab 1 is Rate; any other index shows time.
    return tabs_->currentIndex() == 1 ? series4_ : series1_;
}

QStringList TotalsChart::axisLabels() const {
    return categories_->categories();
}

void TotalsChart::setBars(TotalsBars bars) {
    bars_ = std::move(bars);
    rebuild();
}

void TotalsChart::TabControl1Change(int tab) {
    if (tabs_->currentIndex() != tab) {
        // When called from rebuild with the current index, the call goes straight through to the
        // series swap.
        tabs_->setCurrentIndex(tab); // comes back here through the signal
        return;
    }
    // Bar series of one chart share each category's width, so only the shown one stays in it.
    const bool time = activeSeries() == series1_;
    QBarSeries* hidden = time ? series4_ : series1_;
    // The contains checks make repeated calls harmless: an attached series is not added again, and
    // a detached one is not removed again.
    if (chart_->series().contains(hidden)) {
        chart_->removeSeries(hidden);
        hidden->setParent(this); // the chart hands it back
    }
    QBarSeries* shown = activeSeries();
    if (!chart_->series().contains(shown)) {
        chart_->addSeries(shown);
        shown->attachAxis(categories_);
        shown->attachAxis(time ? static_cast<QAbstractAxis*>(timeAxis_) : moneyAxis_);
    }
    timeAxis_->setVisible(time);
    moneyAxis_->setVisible(!time);
}

void TotalsChart::rebuild() {
    texts_ = axisTexts(bars_.labels);
    double maxHours = 0;
    double maxMoney = 0;
    // Maxima are taken over all bars, not only the window.
    for (std::size_t i = 0; i < bars_.seconds.size(); ++i) {
        maxHours = std::max(maxHours, bars_.seconds[i] / 3600.0);
        maxMoney = std::max(maxMoney, i < bars_.money.size() ? bars_.money[i] : 0.0);
    }
    // One scale for every window, so paging does not rescale the bars.
    setTimeTicks(*timeAxis_, maxHours, bars_.timeOfDay);
    // The range is at least 0 to 1, so zero money still has an axis; applyNiceNumbers rounds its
    // ends.
    moneyAxis_->setRange(0, std::max(maxMoney, 1.0));
    moneyAxis_->applyNiceNumbers();

    const int count = static_cast<int>(texts_.size());
    {
        // The blocker stops setRange and setValue from calling scrollTo on every change; the
        // single scrollTo(0) below runs once the scroll bar is set.
        const QSignalBlocker quiet(scroll_);
        scroll_->setVisible(count > kBarsShown);
        // With N bars the scroll range is 0 to N - kBarsShown, so the last page ends exactly at
        // the last bar.
        scroll_->setRange(0, std::max(0, count - kBarsShown));
        scroll_->setPageStep(kBarsShown);
        scroll_->setValue(0);
    }
    scrollTo(0);
    TabControl1Change(tabs_->currentIndex());
}

void TotalsChart::scrollTo(int firstBar) {
    const int count = static_cast<int>(texts_.size());
    // With fewer bars than kBarsShown, first_ is 0 and shown is the bar count; with none, both are
    // 0.
    first_ = std::clamp(firstBar, 0, std::max(0, count - kBarsShown));
    const int shown = std::min(count - first_, kBarsShown);
    QList<qreal> hours;
    QList<qreal> money;
    for (int i = first_; i < first_ + shown; ++i) {
        const auto at = static_cast<std::size_t>(i);
        hours.append(at < bars_.seconds.size() ? bars_.seconds[at] / 3600.0 : 0.0);
        money.append(at < bars_.money.size() ? bars_.money[at] : 0.0);
    }
    setValues(*series1_, hours);
    setValues(*series4_, money);
    categories_->clear();
    categories_->append(texts_.mid(first_, shown));
    turnLabels();
}

void TotalsChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width can change whether the labels fit side by side.
    turnLabels();
}

// Labels stand upright when side by side they would not fit under their bars.
void TotalsChart::turnLabels() {
    const QFontMetrics metrics(categories_->labelsFont());
    int widest = 0;
    for (const QString& text : categories_->categories()) {
        widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    const int shown = std::min(static_cast<int>(categories_->count()), kBarsShown);
    // 80 pixels are reserved for the left axis, and room is at least 1.
    const int room = std::max(1, view_->width() - 80); // less the left axis
    // For example, 10 labels whose widest is 60 pixels need 720 pixels; in a 600-pixel room they
    // turn upright.
    categories_->setLabelsAngle(shown * (widest + 12) > room ? -90 : 0);
}

void TotalsChart::clicked(int index) {
    emit barClicked(first_ + index);
}

void TotalsChart::showTip(bool entered, int shownIndex) {
    const int index = first_ + shownIndex;
    // Seconds are read without a bound check; refreshChart fills labels, seconds and money to the
    // same length.
    if (!entered || index < 0 || index >= bars_.labels.size()) {
        QToolTip::hideText();
        return;
    }
    const auto at = static_cast<std::size_t>(index);
    const QString value = activeSeries() == series4_
                              ? QString::number(at < bars_.money.size() ? bars_.money[at] : 0.0, 'f', 2)
                              : QString::fromStdString(hoursText(std::llround(bars_.seconds[at])));
    // The tip shows the full label, not the shortened axis text.
    QToolTip::showText(QCursor::pos(), bars_.labels[index] + QStringLiteral(": ") + value, view_);
}

} // namespace kn
