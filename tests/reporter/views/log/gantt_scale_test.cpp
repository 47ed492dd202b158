/*
 * Tests the pure Gantt axis arithmetic with no widgets. ganttVisibleRows turns a chart height into
 * a row count, ganttScaleAxis uses it to choose the axis ends and whether a scroll bar is needed,
 * and ganttScrolledDays gives the days shown at a scroll position. The axis always runs from the
 * day before the period to the day after it, and scrolling moves that window one day per step.
 */
#include "reporter/views/log/gantt_scale.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

// The expected counts follow (height - 20) / 30 rounded half to even, minus one: for 216, 196 / 30
// = 6.53 rounds to 7, giving 6 rows.
TEST(GanttVisibleRows, RoundsHalvesToEvenThenDropsOne) {
    struct Case {
        int height;
        int rows;
    };
    const Case cases[] = {
        {216, 6},  // 196 / 30 = 6.53 -> 7
        {65, 1},   // 45 / 30 = 1.5 -> 2
        {95, 1},   // 75 / 30 = 2.5 -> 2
        {125, 3},  // 105 / 30 = 3.5 -> 4
        {35, -1},  // 15 / 30 = 0.5 -> 0
        {0, -2},   // -20 / 30 -> -1
        {-25, -3}, // -45 / 30 = -1.5 -> -2
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ganttVisibleRows(c.height), c.rows) << "height " << c.height;
    }
}

TEST(GanttScaleAxis, ThreeDaysFitWithoutScrollBar) {
    const Date start = makeDate(2004, 3, 12);
    // At 216 pixels there are 6 rows; the margins start - 1 and start + 3 lie 4 days apart, which
    // fits, so there is no scroll bar and the maximum is 0.
    const GanttAxis axis = ganttScaleAxis(start, start + 2, 216);
    EXPECT_EQ(axis, (GanttAxis{start - 1, start + 3, false, 0}));
}

TEST(GanttScaleAxis, FortyDaysScrollOverThePeriod) {
    const Date start = makeDate(2004, 2, 1);
    const GanttAxis axis = ganttScaleAxis(start, start + 39, 216);
    // The margins start - 1 and start + 40 lie 41 days apart, so the maximum is 41 - 6 = 35, and
    // the first window shows start - 1 to start + 5.
    EXPECT_EQ(axis, (GanttAxis{start - 1, start - 1 + 6, true, 35}));
    EXPECT_EQ(ganttScrolledDays(start, 216, 0), (GanttDays{start - 1, start + 5}));
    // Position p shows start - 1 + p to start - 1 + p + 6; for p = 10 that is start + 9 to start +
    // 15.
    EXPECT_EQ(ganttScrolledDays(start, 216, 10), (GanttDays{start + 9, start + 15}));
    // The last position ends on the day after the period.
    EXPECT_EQ(ganttScrolledDays(start, 216, axis.scrollMaximum).last, start + 40);
}

TEST(GanttScaleAxis, YearChangeAddsNoDays) {
    const Date start = makeDate(2003, 12, 20);
    const Date end = makeDate(2004, 1, 10);
    const GanttAxis axis = ganttScaleAxis(start, end, 216);
    ASSERT_TRUE(axis.scrollBarVisible);
    EXPECT_EQ(axis.scrollMaximum, 23 - 6); // 22 days: the margin days lie 23 days apart
    for (int position = 0; position <= axis.scrollMaximum; ++position) {
        const GanttDays days = ganttScrolledDays(start, 216, position);
        EXPECT_EQ(days.first, start - 1 + position);
        EXPECT_EQ(days.last - days.first, 6);
    }
    EXPECT_EQ(ganttScrolledDays(start, 216, axis.scrollMaximum).last, end + 1);
    // Position 13 begins at 19 December plus 13 days, which is 1 January.
    EXPECT_EQ(toYmd(ganttScrolledDays(start, 216, 13).first), (Ymd{2004, 1, 1}));
}

TEST(GanttScaleAxis, ChartTooLowForAnyRowShowsEverything) {
    const Date start = makeDate(2004, 1, 1);
    for (int height : {35, 20, 0}) {
        const GanttAxis axis = ganttScaleAxis(start, start + 99, height);
        // For heights 35, 20 and 0 the row count is -1 or -2, so the axis spans the whole period
        // plus margins with no scroll bar.
        EXPECT_EQ(axis, (GanttAxis{start - 1, start + 100, false, 0})) << "height " << height;
        // Scrolling such a chart shows a single day.
        EXPECT_EQ(ganttScrolledDays(start, height, 0), (GanttDays{start - 1, start - 1}));
    }
}

TEST(GanttScaleAxis, SingleDayAndExactFit) {
    const Date day = makeDate(2004, 3, 12);
    EXPECT_EQ(ganttScaleAxis(day, day, 216), (GanttAxis{day - 1, day + 1, false, 0}));
    // Five days span six rows from margin to margin: they just fit.
    EXPECT_FALSE(ganttScaleAxis(day, day + 4, 216).scrollBarVisible);
    // Six days put the margins 7 days apart, one more than the 6 rows, so one scroll step is
    // needed.
    EXPECT_EQ(ganttScaleAxis(day, day + 5, 216), (GanttAxis{day - 1, day + 5, true, 1}));
}

} // namespace
} // namespace kn::testing
