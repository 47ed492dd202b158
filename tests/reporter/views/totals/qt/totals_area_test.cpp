/*
 * Drives the Qt totals area, with its grid and chart, over a `TotalsFixture`'s store and display
 * set. It fills the area the way the tree selection and the calendar do, then checks the grid's
 * model, columns, colours and texts. It also checks the chart's bars, axis labels, tabs, paging
 * scroll bar and click-to-row link, and the chart's show/hide toggle. Widgets are reached by their
 * object names through `findChild`. The fixture must be built before the area, because the area is
 * constructed on the fixture's store, display set and period.
 */
#include "reporter/views/totals/qt/totals_area.h"
#include "reporter/views/totals/qt/totals_chart.h"
#include "reporter/views/totals/qt/totals_grid_model.h"
#include "reporter/views/totals/totals_test_fixture.h"
#include "reporter/views/tree/node_range.h"

#include <QAbstractItemModelTester>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QColor>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <gtest/gtest.h>

namespace kn::testing {
namespace {

using testing::Rec;
using Texts = std::vector<std::string>;

// Converts to std strings so gtest can compare the result with `Texts` literals and print it on
// failure.
Texts texts(const QStringList& list) {
    Texts out;
    for (const QString& text : list) {
        out.push_back(text.toStdString());
    }
    return out;
}

// The area over a fixture's tables, filled the way the tree selection and the calendar do.
class TotalsAreaTest : public ::testing::Test {
protected:
    // A fixed size gives the area the same geometry in every test before anything is shown or
    // filled.
    explicit TotalsAreaTest(std::vector<Rec> records = testing::clientsExample()) : fx_(records) {
        area_.resize(800, 600);
    }

    // Follows the tree selection's order: switch the display table to its custom index, restrict
    // it to the node, then ask the tree which level and prefix the totals need. Unlike
    // `TotalsFixture::selectNode`, the result is handed to the area rather than to
    // `SetTasksTotal`.
    void selectNode(const std::vector<std::string>& captions) {
        const DataTree::NodeId node = fx_.find(captions);
        table::Table& t = fx_.display.table();
        t.selectIndex(DisplayLog::kCustom);
        restrictToNode(fx_.display, fx_.tree, node);
        const TasksTotalRequest request = tasksTotalRequestFor(fx_.tree, node);
        area_.SetTasksTotal(request.level, request.prefix);
    }

    void selectDay(int year, int month, int day) {
        // Titles are reset first, as the calendar click does, so column titles left over from a
        // tree fill do not carry into the day's fill.
        area_.resetTotalsTitles();
        area_.SetTotals({year, month, day});
    }

    QTableView* grid() const { return area_.findChild<QTableView*>(QStringLiteral("DBGrid2")); }
    TotalsChart* chart() const { return area_.findChild<TotalsChart*>(QStringLiteral("TabControl1")); }
    QList<QAbstractSeries*> drawn() const { return chart()->DBChart1()->chart()->series(); }
    Texts headers() const {
        Texts titles;
        for (int c = 0; c < grid()->model()->columnCount(); ++c) {
            titles.push_back(grid()->model()->headerData(c, Qt::Horizontal).toString().toStdString());
        }
        return titles;
    }
    std::string cell(int row, int column) const {
        return grid()->model()->data(grid()->model()->index(row, column)).toString().toStdString();
    }
    Texts axisLabels() const { return texts(chart()->axisLabels()); }

    // Declared before `area_`, so it is constructed first. The area's initializer takes references
    // into it.
    testing::TotalsFixture fx_;
    TotalsArea area_{fx_.store, fx_.display, fx_.period};
};

TEST_F(TotalsAreaTest, ModelStaysConsistentAcrossFills) {
    // The tester aborts the test at the first inconsistent model signal or index. This covers the
    // whole series of refills below, including the empty day.
    QAbstractItemModelTester tester(area_.totalsModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    selectNode({});
    selectNode({"2004", "March", "12"});
    selectNode({"2004", "March", "12", "Clients"});
    selectDay(2004, 3, 12);
    selectDay(2004, 3, 20); // no records
    selectNode({"2004"});
    // Under the year there is only March, so one row.
    EXPECT_EQ(grid()->model()->rowCount(), 1);
}

TEST_F(TotalsAreaTest, GridShowsOnlyTheColumnsThatMatter) {
    selectNode({"2004", "March", "12", "Clients"});
    EXPECT_EQ(headers(), (Texts{"Project/Task", "Spent time", "Rate"}));
    EXPECT_EQ(cell(0, 0), "Acme");
    // Acme has 60 + 15 minutes on the 12th.
    EXPECT_EQ(cell(0, 1), "1:15:00");
    // Rates are hundredths per hour: 40.00 for Design's hour plus 10.00 for Coding's quarter hour
    // at 4000.
    EXPECT_EQ(cell(0, 2), "50.00");
    EXPECT_EQ(grid()->model()->data(grid()->model()->index(0, 1), Qt::ForegroundRole).value<QColor>(),
              QColor(0, 128, 0));
    EXPECT_EQ(grid()->model()->data(grid()->model()->index(0, 2), Qt::ForegroundRole).value<QColor>(),
              QColor(128, 0, 0));
    EXPECT_TRUE(grid()->model()->data(grid()->model()->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignRight);
    EXPECT_EQ(grid()->horizontalHeader()->sectionSize(0), 200);

    selectDay(2004, 3, 12);
    // The calendar fill adds a separate Task column. Rows come sorted by project and then task, so
    // the first row is Acme's Coding.
    EXPECT_EQ(headers(), (Texts{"Project", "Task", "Spent time", "Rate"}));
    EXPECT_EQ(cell(0, 1), "Coding");
    EXPECT_EQ(cell(0, 2), "0:15:00");
    EXPECT_EQ(area_.totalRate(), 60.0); // the header's "Total rate:" 40 + 10 + 10
    EXPECT_EQ(totalRateText(area_.totalRate()), "60.00");
    // 60 + 30 + 15 minutes on the 12th.
    EXPECT_EQ(area_.totalSeconds(), 105 * 60);
}

TEST_F(TotalsAreaTest, CalendarChartShowsTimesOfDayWithTaskLabels) {
    selectDay(2004, 3, 12);
    // The calendar chart labels its bars by task, in the grid's row order.
    EXPECT_EQ(axisLabels(), (Texts{"Coding", "Design", "Support"}));
    QBarSet* time = chart()->Series1()->barSets().constFirst();
    ASSERT_EQ(time->count(), 3);
    // Bar heights are hours: Design's 60 minutes give 1.0. Design is the second bar.
    EXPECT_DOUBLE_EQ(time->at(1), 1.0); // Design: 60 minutes
    EXPECT_EQ(chart()->activeSeries(), chart()->Series1());
    EXPECT_EQ(drawn(), QList<QAbstractSeries*>{chart()->Series1()});
    auto* left = qobject_cast<QCategoryAxis*>(chart()->Series1()->attachedAxes().value(1));
    ASSERT_NE(left, nullptr);
    const Texts ticks = texts(left->categoriesLabels());
    // The time tab's left axis is labelled as hours and minutes.
    EXPECT_NE(std::find(ticks.begin(), ticks.end(), "0:30"), ticks.end());
    EXPECT_NE(std::find(ticks.begin(), ticks.end(), "1:00"), ticks.end());

    // Only the active tab's series is attached to the chart, and the time axis is hidden while the
    // rate series shows.
    chart()->tabs()->setCurrentIndex(1); // "Rate"
    EXPECT_EQ(chart()->activeSeries(), chart()->Series4());
    EXPECT_EQ(drawn(), QList<QAbstractSeries*>{chart()->Series4()});
    EXPECT_FALSE(left->isVisible());
    // Design's rate: one hour at 4000 is 40.
    EXPECT_DOUBLE_EQ(chart()->Series4()->barSets().constFirst()->at(1), 40.0);
    chart()->tabs()->setCurrentIndex(0);
    EXPECT_EQ(drawn(), QList<QAbstractSeries*>{chart()->Series1()});
    EXPECT_TRUE(left->isVisible());
}

TEST_F(TotalsAreaTest, TreeChartShowsHoursWithTheItemsAsLabels) {
    selectNode({});
    EXPECT_EQ(axisLabels(), (Texts{"2004"}));
    // The year holds 60 + 30 + 15 + 90 = 195 minutes, which is 3.25 hours.
    EXPECT_DOUBLE_EQ(chart()->Series1()->barSets().constFirst()->at(0), 3.25);
    auto* left = qobject_cast<QCategoryAxis*>(chart()->Series1()->attachedAxes().value(1));
    ASSERT_NE(left, nullptr);
    // Outside the calendar the left axis counts plain hours in half-hour steps, up to the first
    // tick at or above 3.25.
    EXPECT_EQ(texts(left->categoriesLabels()), (Texts{"0", "0.5", "1", "1.5", "2", "2.5", "3", "3.5"}));
}

TEST_F(TotalsAreaTest, ClickingABarSelectsItsRow) {
    selectDay(2004, 3, 12);
    // Shown so that focus can move to the grid. `firstTotalsRow` puts the cursor on row 0 before
    // the click.
    area_.show();
    area_.firstTotalsRow();
    // Index 2 is the third bar, Support. The click moves both the grid's current index and the
    // totals table's position.
    emit chart()->Series1()->barSets().constFirst()->clicked(2);
    EXPECT_EQ(grid()->currentIndex().row(), 2);
    EXPECT_EQ(area_.tasksTotal().table().position(), 2U);
    EXPECT_EQ(cell(grid()->currentIndex().row(), 1), "Support");
    // Focus can only be checked when the window is active, which is not always so under a test
    // runner.
    EXPECT_TRUE(grid()->hasFocus() || !area_.isActiveWindow());
}

TEST_F(TotalsAreaTest, ShowTotalsChartTogglesAndRefillsTheChart) {
    QSignalSpy toggled(&area_, &TotalsArea::totalsChartToggled);
    area_.show();
    EXPECT_TRUE(area_.totalsChartShown());
    area_.ShowTotalsChartExecute();
    EXPECT_FALSE(area_.totalsChartShown());
    EXPECT_FALSE(chart()->isVisible());
    // The fill happens while the chart is hidden, so its labels stay empty until it is shown
    // again.
    selectDay(2004, 3, 12); // a hidden chart is not filled
    EXPECT_TRUE(chart()->axisLabels().isEmpty());
    area_.ShowTotalsChartExecute();
    EXPECT_TRUE(chart()->isVisible());
    // Showing the chart refills it from the current totals, giving the three tasks of the 12th.
    EXPECT_EQ(chart()->axisLabels().size(), 3);
    ASSERT_EQ(toggled.size(), 2);
    EXPECT_EQ(toggled[0][0].toBool(), false);
    EXPECT_EQ(toggled[1][0].toBool(), true);
}

class ManyBarsTest : public TotalsAreaTest {
protected:
    // 75 projects with a task "Same" each and one of their own, some very long.
    static std::vector<Rec> manyTasks() {
        std::vector<Rec> records;
        for (int i = 0; i < 150; ++i) {
            const std::string project = "P" + std::to_string(100 + i / 2);
            const std::string task = i % 2 ? "Same" : "Task " + std::to_string(i) + std::string(i % 10 ? 0 : 60, 'x');
            records.push_back({2004, 3, 12, i, 1, project, task, 100});
        }
        return records;
    }
    ManyBarsTest() : TotalsAreaTest(manyTasks()) {}
};

TEST_F(ManyBarsTest, LabelsStayDistinctShortAndPaged) {
    selectDay(2004, 3, 12);
    const int shown = TotalsChart::kBarsShown;
    const QStringList labels = chart()->axisLabels();
    ASSERT_EQ(labels.size(), shown);
    // Building a set from the labels checks that no two are equal.
    EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), shown);
    for (const QString& label : labels) {
        EXPECT_LE(label.size(), 30) << label.toStdString();
    }
    // Equal task names of two projects stay two bars, told apart on the axis.
    EXPECT_EQ(labels[0].left(4), labels[2].left(4));
    EXPECT_EQ(labels[0].left(4), QStringLiteral("Same"));
    EXPECT_NE(labels[0], labels[2]);
    EXPECT_TRUE(labels[1].endsWith(QChar(0x2026))); // "Task 0xxx..." elided

    auto* scroll = chart()->findChild<QScrollBar*>(QStringLiteral("TotalsChartScroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->isHidden());
    // The scroll bar pages over all 150 rows, so its maximum lets the last page end on the last
    // row.
    EXPECT_EQ(scroll->maximum(), 150 - shown);
    scroll->setValue(100);
    EXPECT_EQ(chart()->firstBarShown(), 100);
    EXPECT_EQ(chart()->axisLabels().size(), shown);
    EXPECT_EQ(chart()->Series1()->barSets().constFirst()->count(), shown);

    // A click on the fifth bar shown is the 105th row.
    emit chart()->Series1()->barSets().constFirst()->clicked(4);
    EXPECT_EQ(area_.tasksTotal().table().position(), 104U);
    EXPECT_EQ(grid()->currentIndex().row(), 104);
}

} // namespace
} // namespace kn::testing
