#include "toolkit/widgets/gantt_chart.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace kn::testing {

using namespace widgets;
namespace {

constexpr TimeMs kHour = 3600 * 1000;
const Date kMonday = makeDate(2004, 3, 8);

// A chart of five days (a margin day, three days of bars, a margin day), 600 x 216.
struct ThreeDays : ::testing::Test {
    GanttChart chart;
    const QColor red{200, 30, 30};
    const QColor green{30, 160, 60};

    ThreeDays() {
        chart.resize(600, 216);
        chart.setPeriod(kMonday, kMonday + 2);
        chart.setDayAxis(kMonday - 1, kMonday + 3);
        chart.setBars({{kMonday, 9 * kHour, 11 * kHour, red, 7, {}},
                       {kMonday + 2, 13 * kHour + 30 * 60000, 16 * kHour, green, 8, {}},
                       {kMonday + 9, 8 * kHour, 20 * kHour, red, 9, {}}}); // not on the axis
        chart.show();
    }
};

TEST_F(ThreeDays, PlacesBarsByDayDownwardAndByTimeAcross) {
    const QRect first = chart.barRect(0);
    const QRect third = chart.barRect(1);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(third.isEmpty());
    EXPECT_LT(first.bottom(), third.top()); // the earlier day above
    EXPECT_LT(first.right(), third.left()); // 9-11 left of 13:30-16
    EXPECT_EQ(first.height(), GanttChart::kBarHeight);
    // Two hours against two and a half.
    EXPECT_NEAR(double(third.width()) / first.width(), 2.5 / 2.0, 0.05);
    EXPECT_TRUE(chart.barRect(2).isEmpty());
    // The time axis spans the whole hours around the bars on the axis, not the day off it.
    EXPECT_EQ(chart.timeAxisStart(), 9 * kHour);
    EXPECT_EQ(chart.timeAxisEnd(), 16 * kHour);
}

TEST_F(ThreeDays, DrawsEachBarInItsColour) {
    QImage image(chart.size(), QImage::Format_ARGB32);
    chart.render(&image);
    // The bars shade from a lighter top to their colour: the hue stays.
    const auto hueAt = [&](QPoint point) { return image.pixelColor(point).hslHue(); };
    EXPECT_NEAR(hueAt(chart.barRect(0).center()), red.hslHue(), 6);
    EXPECT_NEAR(hueAt(chart.barRect(1).center()), green.hslHue(), 6);
    // Beside a bar the row's background shows.
    const QPoint beside(chart.barRect(0).right() + 20, chart.barRect(0).center().y());
    EXPECT_LT(image.pixelColor(beside).saturation(), 40);
}

TEST_F(ThreeDays, ClickOnABarReportsItAndElsewhereNothing) {
    QSignalSpy clicked(&chart, &GanttChart::barClicked);
    QTest::mouseClick(&chart, Qt::LeftButton, Qt::NoModifier, chart.barRect(1).center());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).value<std::uint64_t>(), 8u);
    EXPECT_EQ(clicked.at(0).at(1).value<Date>(), kMonday + 2);
    EXPECT_EQ(clicked.at(0).at(2).value<TimeMs>(), 13 * kHour + 30 * 60000);

    QTest::mouseClick(&chart, Qt::LeftButton, Qt::NoModifier, QPoint(chart.barRect(0).left() - 30, 5));
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(ThreeDays, WheelLeavesTheAxisAlone) {
    QWheelEvent wheel(QPointF(300, 100), chart.mapToGlobal(QPointF(300, 100)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&chart, &wheel);
    EXPECT_TRUE(wheel.isAccepted());
    EXPECT_EQ(chart.firstDay(), kMonday - 1);
    EXPECT_EQ(chart.lastDay(), kMonday + 3);
}

TEST(GanttChart, EmptyChartShowsTheWholeDay) {
    GanttChart chart;
    chart.resize(400, 100);
    chart.setDayAxis(10, 12);
    EXPECT_EQ(chart.timeAxisStart(), 0);
    EXPECT_EQ(chart.timeAxisEnd(), kMsPerDay);
    EXPECT_FALSE(chart.barAt(QPoint(200, 50)).has_value());
}

TEST(GanttChart, BarPastMidnightRunsToTheAxisEnd) {
    GanttChart chart;
    chart.resize(400, 100);
    chart.setDayAxis(10, 10);
    chart.setBars({{10, 22 * kHour, 1 * kHour, Qt::blue, 1, {}}});
    EXPECT_EQ(chart.timeAxisEnd(), kMsPerDay);
    EXPECT_GT(chart.barRect(0).width(), 100);
}

} // namespace
} // namespace kn::testing
