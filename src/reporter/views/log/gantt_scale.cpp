#include "reporter/views/log/gantt_scale.h"

#include <algorithm>
#include <cstdint>

namespace kn {

namespace {

constexpr int kAxisMargin = 20;
constexpr int kRowHeight = 30;

// numerator / denominator (denominator > 0) to the nearest integer, halves to the even one.
int roundHalfEven(int numerator, int denominator) {
    int quotient = numerator / denominator;
    int remainder = numerator % denominator;
    if (remainder < 0) { // floor division for negative numerators
        remainder += denominator;
        --quotient;
    }
    const int twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0)) {
        ++quotient;
    }
    return quotient;
}

} // namespace

int ganttVisibleRows(int chartHeight) {
    return roundHalfEven(chartHeight - kAxisMargin, kRowHeight) - 1;
}

GanttAxis ganttScaleAxis(Date periodStart, Date periodEnd, int chartHeight) {
    const Date lo = periodStart - 1;
    const Date hi = periodEnd + 1;
    // Taken as an unsigned 16-bit number, so a chart too low for any row counts as showing all.
    const auto rows = static_cast<std::uint16_t>(ganttVisibleRows(chartHeight));
    GanttAxis axis;
    axis.minimum = lo;
    if (static_cast<long long>(lo) + rows >= hi) {
        axis.maximum = hi;
        return axis;
    }
    axis.maximum = lo + rows;
    axis.scrollBarVisible = true;
    axis.scrollMaximum = hi - lo - rows;
    return axis;
}

GanttDays ganttScrolledDays(Date periodStart, int chartHeight, int position) {
    const int rows = std::max(0, ganttVisibleRows(chartHeight));
    const Date first = periodStart + (position - 1);
    return {first, first + rows};
}

} // namespace kn
