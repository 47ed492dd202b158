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
    QStringList labels;          // the visible item column's texts
    std::vector<double> seconds; // the spent time
    std::vector<double> money;   // the rate column
    bool timeOfDay = false;      // a calendar day: the time axis reads h:mm
};

// The totals chart under its tabs "Time" and "Rate" (TabControl1): one bar series each,
// Series1 for the time in hours and Series4 for the money, only the chosen one drawn
// (DBChart1). Long labels are elided (the tooltip shows them whole) and turned upright when
// the bars are many. The chart holds at most kBarsShown bars at a time; past that a scroll bar
// moves the window over the rest, so hundreds of bars cost no more than forty.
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
    // The labels on the bottom axis (elided, made unique), left to right, of the bars shown.
    QStringList axisLabels() const;
    // The number of the first bar shown.
    int firstBarShown() const { return first_; }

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
    void clicked(int index);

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
    QStringList texts_; // every bar's axis text
    int first_ = 0;
};

} // namespace kn
