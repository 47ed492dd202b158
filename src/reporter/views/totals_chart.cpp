/*
 * Draws the totals as bars of one of two series, hours on the "Time" tab and money on the "Rate"
 * tab, with a scroll bar when there are more bars than fit. setBars and tab changes call rebuild,
 * which refills both bar sets, puts only the active series into the chart with new axes and resets
 * the window to the first bar. scrollTo moves the bottom axis's category range over kBarsShown
 * bars, which needs the unique texts from axisTexts. Hovers show a tooltip and clicks pass on as
 * barClicked.
 */
#include "reporter/views/totals_chart.h"

#include "reporter/views/view_helpers.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QLinearGradient>
#include <QScrollBar>
#include <QTabBar>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace kn {

namespace {

// Colour 16744576 of the original (blue-green-red order): red 128, green 128, blue 255.
const QColor kBarColour(128, 128, 255);
constexpr int kLabelChars = 24;
constexpr int kUprightFrom = 12; // bars shown from which the labels stand upright

QBarSeries* makeSeries(const QString& name, QObject* parent) {
    auto* series = new QBarSeries(parent);
    series->setObjectName(name);
    series->setLabelsVisible(false); // marks off
    series->setBarWidth(0.7);
    auto* set = new QBarSet(name);
    // In ObjectMode the gradient runs from the top to the bottom of each bar, lighter above and
    // darker below.
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, kBarColour.lighter(140));
    gradient.setColorAt(1, kBarColour.darker(115));
    set->setBrush(gradient);
    set->setPen(QPen(kBarColour.darker(150), 1));
    series->append(set);
    return series;
}

// Axis labels must differ from each other; equal texts (a task name under two projects, an
// elided pair) get invisible zero-width spaces so each bar keeps its own label.
QStringList axisTexts(const QStringList& labels) {
    QStringList texts;
    for (const QString& label : labels) {
        // A 30-character label becomes its first 23 characters and an ellipsis; an empty one
        // becomes a space.
        QString text = label.size() > kLabelChars ? label.left(kLabelChars - 1) + QChar(0x2026) : label;
        if (text.isEmpty()) {
            text = QStringLiteral(" ");
        }
        // Each repeat gets one more zero-width space than the one before: three "A" labels become
        // "A", "A" with one and "A" with two.
        while (texts.contains(text)) {
            text += QChar(0x200B);
        }
        texts.append(text);
    }
    return texts;
}

// A left axis of times of day: ticks at a round step in minutes, labelled h:mm.
QAbstractAxis* timeAxis(double maxHours) {
    static constexpr std::array<int, 11> kSteps = {1, 5, 10, 15, 30, 60, 120, 180, 360, 720, 1440};
    // Works in minutes, at least one, and takes the first step that gives at most eight ticks; for
    // 2.5 hours (150 minutes) that step is 30, so ticks fall at 0:00 to 2:30.
    const double maxMinutes = std::max(maxHours * 60.0, 1.0);
    int step = kSteps.back();
    for (const int candidate : kSteps) {
        if (maxMinutes / candidate <= 8) {
            step = candidate;
            break;
        }
    }
    // When even a day's step gives more than eight ticks, the step doubles: 300 hours (18000
    // minutes) gives 2880 minutes, seven ticks and a top of 336 hours.
    while (maxMinutes / step > 8) {
        step *= 2; // days of time in one day: keep the tick count small
    }
    const int ticks = static_cast<int>(std::ceil(maxMinutes / step));
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setMin(0);
    for (int i = 0; i <= ticks; ++i) {
        const long long seconds = static_cast<long long>(i) * step * 60;
        const QString text = QString::fromStdString(HoursText(seconds)).chopped(3); // h:mm
        axis->append(text, static_cast<double>(i) * step / 60.0);
    }
    axis->setMax(static_cast<double>(ticks) * step / 60.0);
    return axis;
}

QAbstractAxis* valueAxis(double maxValue, const QString& format) {
    auto* axis = new QValueAxis;
    // A maximum of zero or below still gives a 0 to 1 range, which applyNiceNumbers then rounds to
    // tidy ticks.
    axis->setRange(0, maxValue > 0 ? maxValue : 1);
    axis->applyNiceNumbers();
    axis->setLabelFormat(format);
    return axis;
}

} // namespace

TotalsChart::TotalsChart(QWidget* parent)
    : QWidget(parent), tabs_(new QTabBar(this)), view_(new QChartView(this)), chart_(new QChart),
      scroll_(new QScrollBar(Qt::Horizontal, this)), series1_(makeSeries(QStringLiteral("Series1"), this)),
      series4_(makeSeries(QStringLiteral("Series4"), this)) {
    setObjectName(QStringLiteral("TabControl1"));
    tabs_->setObjectName(QStringLiteral("TabControl1Tabs"));
    tabs_->addTab(QStringLiteral("Time"));
    tabs_->addTab(QStringLiteral("Rate"));
    tabs_->setDrawBase(false);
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

    // Clicks and hovers come from each series' only bar set; the bar index passes straight to
    // barClicked and showTip.
    for (QBarSeries* series : {series1_, series4_}) {
        QBarSet* set = series->barSets().constFirst();
        connect(set, &QBarSet::clicked, this, &TotalsChart::barClicked);
        connect(set, &QBarSet::hovered, this, &TotalsChart::showTip);
    }
    connect(tabs_, &QTabBar::currentChanged, this, &TotalsChart::TabControl1Change);
    connect(scroll_, &QScrollBar::valueChanged, this, &TotalsChart::scrollTo);
    // Building once here makes categories_ and the axes exist before any bar is set, so axisLabels
    // and scrollTo have an axis to read.
    rebuild();
}

TotalsChart::~TotalsChart() = default;

QBarSeries* TotalsChart::activeSeries() const {
    // Tab 1 is "Rate"; any other index, including -1 with no tab, gives Series1.
    return tabs_->currentIndex() == 1 ? series4_ : series1_;
}

QStringList TotalsChart::axisLabels() const {
    return categories_ ? categories_->categories() : QStringList();
}

void TotalsChart::setBars(TotalsBars bars) {
    bars_ = std::move(bars);
    rebuild();
}

void TotalsChart::TabControl1Change(int tab) {
    // A different tab is only selected here; currentChanged then calls this again with the
    // matching tab, and that call rebuilds the chart once.
    if (tabs_->currentIndex() != tab) {
        tabs_->setCurrentIndex(tab); // comes back here through the signal
        return;
    }
    rebuild();
}

void TotalsChart::rebuild() {
    // Removing a series ends the chart's ownership, so the series are parented back to the widget
    // and stay alive for the next rebuild; the axes are deleted and made anew below.
    for (QAbstractSeries* series : chart_->series()) {
        chart_->removeSeries(series);
        series->setParent(this); // the chart hands the series back
    }
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        delete axis;
    }

    QList<qreal> hours;
    QList<qreal> money;
    // Both sets are refilled whichever tab is shown, with one value per seconds entry and missing
    // money read as 0; for example 5400 seconds give 1.5 hours.
    for (std::size_t i = 0; i < bars_.seconds.size(); ++i) {
        hours.append(bars_.seconds[i] / 3600.0);
        money.append(i < bars_.money.size() ? bars_.money[i] : 0.0);
    }
    QBarSet* time = series1_->barSets().constFirst();
    if (time->count() > 0) {
        time->remove(0, time->count());
    }
    time->append(hours);
    QBarSet* rate = series4_->barSets().constFirst();
    if (rate->count() > 0) {
        rate->remove(0, rate->count());
    }
    rate->append(money);

    QBarSeries* active = activeSeries();
    chart_->addSeries(active);
    categories_ = new QBarCategoryAxis;
    categories_->append(axisTexts(bars_.labels));
    categories_->setGridLineVisible(false);
    chart_->addAxis(categories_, Qt::AlignBottom);
    active->attachAxis(categories_);

    const QList<qreal>& values = active == series1_ ? hours : money;
    const double maxValue = values.isEmpty() ? 0.0 : *std::max_element(values.begin(), values.end());
    // Money reads with two decimals, calendar times use the h:mm axis, and tree hours show four
    // significant digits.
    QAbstractAxis* left = active == series4_ ? valueAxis(maxValue, QStringLiteral("%.2f"))
                          : bars_.timeOfDay  ? timeAxis(maxValue)
                                             : valueAxis(maxValue, QStringLiteral("%.4g"));
    chart_->addAxis(left, Qt::AlignLeft);
    active->attachAxis(left);

    const int count = static_cast<int>(bars_.labels.size());
    const int shown = std::min(count, kBarsShown);
    categories_->setLabelsAngle(shown >= kUprightFrom ? -90 : 0);
    // With its signals blocked, the scroll bar's new value does not reach scrollTo, so the window
    // is reset by the direct call below.
    const QSignalBlocker quiet(scroll_);
    scroll_->setVisible(count > kBarsShown);
    scroll_->setRange(0, std::max(0, count - kBarsShown));
    scroll_->setPageStep(kBarsShown);
    scroll_->setValue(0);
    scrollTo(0);
}

void TotalsChart::scrollTo(int firstBar) {
    const QStringList texts = categories_->categories();
    if (texts.size() <= kBarsShown) {
        return;
    }
    // The range is given by category texts, so those texts must be unique; with 100 bars, a
    // firstBar of 70 is clamped to 60 and the axis shows texts 60 to 99.
    const int from = std::clamp(firstBar, 0, static_cast<int>(texts.size()) - kBarsShown);
    categories_->setRange(texts[from], texts[from + kBarsShown - 1]);
}

void TotalsChart::showTip(bool entered, int index) {
    // Leaving a bar, or an index outside the labels, hides the tooltip.
    if (!entered || index < 0 || index >= bars_.labels.size()) {
        QToolTip::hideText();
        return;
    }
    const auto at = static_cast<std::size_t>(index);
    // The tooltip shows the whole label rather than the elided one, followed by the money at two
    // decimals or the seconds rounded and written by HoursText.
    const QString value = activeSeries() == series4_
                              ? QString::number(at < bars_.money.size() ? bars_.money[at] : 0.0, 'f', 2)
                              : QString::fromStdString(HoursText(std::llround(bars_.seconds[at])));
    QToolTip::showText(QCursor::pos(), bars_.labels[index] + QStringLiteral(": ") + value, view_);
}

} // namespace kn
