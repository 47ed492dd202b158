#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QCategoryAxis;
class QChart;
class QChartView;
class QScrollBar;
class QTabBar;
class QValueAxis;

namespace kn {

// The bars of the totals chart, one per totals row.
struct TotalsBars {
    QStringList labels;           // the visible item column's texts
    std::vector<double> seconds;  // the spent time
    std::vector<double> money;    // the rate column
    bool timeOfDay = false;       // a calendar day: the time axis reads h:mm
};

// The totals chart under its tabs "Time" and "Rate" (TabControl1): one bar series each,
// Series1 for the time in hours and Series4 for the money, only the chosen one drawn
// (DBChart1). Long labels are elided (the tooltip shows them whole) and turned upright when
// the bars are many; past kBarsShown bars a scroll bar pages through them.
class TotalsChart final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kBarsShown = 40;

    explicit TotalsChart(QWidget* parent = nullptr);
    ~TotalsChart() override;

    void setBars(TotalsBars bars);
    const TotalsBars& bars() const { return bars_; }
    // The series the chart draws now: Series1 on the "Time" tab, Series4 on "Rate".
    QBarSeries* activeSeries() const;
    QBarSeries* Series1() const { return series1_; }
    QBarSeries* Series4() const { return series4_; }
    QChartView* DBChart1() const { return view_; }
    QTabBar* tabs() const { return tabs_; }
    // The labels on the bottom axis (elided, made unique), left to right.
    QStringList axisLabels() const;

    // The "Time" tab (0) draws Series1, the "Rate" tab (1) Series4.
    void TabControl1Change(int tab);

signals:
    // A bar was clicked; its number counts from the first bar, 0-based.
    void barClicked(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void turnLabels();
    void scrollTo(int firstBar);
    void showTip(bool entered, int index);

    QTabBar* tabs_;
    QChartView* view_;
    QChart* chart_;
    QScrollBar* scroll_;
    QBarSeries* series1_;
    QBarSeries* series4_;
    QBarCategoryAxis* categories_;
    QCategoryAxis* timeAxis_;
    QValueAxis* moneyAxis_;
    TotalsBars bars_;
};

} // namespace kn
