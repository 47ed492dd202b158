/*
 * Checks the totals grid, its header sums, the log grid and the Gantt chart as tree selections,
 * calendar clicks, date filters and View menu toggles fill them in the main window. The fixture
 * adds lookups of widgets by object name. clickDay sets the calendar date and then calls the click
 * handler itself. showWindow shows the form for tests that depend on laid-out widths. The record
 * lists give rates in cents per hour, so expected money is minutes times rate, for example 90 min
 * at 2000 is 30.00.
 */
#include "reporter/views/log/qt/gantt_panel.h"
#include "reporter/views/log/qt/log_grid.h"
#include "reporter/views/log/qt/log_grid_area.h"
#include "reporter/views/totals/qt/totals_area.h"
#include "reporter/views/totals/qt/totals_chart.h"
#include "reporter/views/totals/qt/totals_popup.h"
#include "toolkit/widgets/gantt_chart.h"
#include "views_window_fixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>

namespace kn::testing {
namespace {

// The totals, the log grid and the Gantt chart as the real window's selections fill them.
class SelectionViewsWindowTest : public ViewsWindowTest {
protected:
    QTableView* totalsGrid() const { return child<QTableView>(*form_, "DBGrid2"); }
    QTableView* logGrid() const { return child<QTableView>(*form_, "DBGrid1"); }
    QString header(const char* name) const { return child<QLabel>(*form_, name)->text(); }

    // The texts of the totals grid's column with this title, top to bottom.
    QStringList totalsColumn(const QString& title) const {
        // Returns the first column whose header equals the title; with no such column, the test
        // fails and an empty list comes back.
        const QAbstractItemModel* model = totalsGrid()->model();
        QStringList texts;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (model->headerData(c, Qt::Horizontal).toString() == title) {
                for (int r = 0; r < model->rowCount(); ++r) {
                    texts << model->index(r, c).data().toString();
                }
                return texts;
            }
        }
        // The failure is non-fatal, so the caller's own comparison against the empty list also
        // reports.
        ADD_FAILURE() << "no totals column " << title.toStdString();
        return texts;
    }

    void clickDay(int year, int month, int day) {
        child<QCalendarWidget>(*form_, "LogCalendar")->setSelectedDate(QDate(year, month, day));
        // Setting the date does not go through the click handler, so the handler is called here to
        // fill the views as a click would.
        form_->calendar().LogCalendarClick();
    }

    void showWindow(int width = 1000) {
        form_->resize(width, 700);
        form_->show();
        // An ASSERT here only leaves this helper; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    }
};

// 10.00 in 2003, 30.00 + 15.00 in 2004 (rate in cents per hour).
const std::vector<Rec> kTwoYears = {
    {2003, 5, 2, 9 * 60, 60, "Acme", "Design", 1000},
    {2004, 1, 10, 9 * 60, 90, "Acme", "Design", 2000},
    {2004, 2, 11, 9 * 60, 30, "Beta", "Support", 3000},
};

TEST_F(SelectionViewsWindowTest, RootFillsOneTotalsRowPerYearAndTheHeaderSums) {
    TForm1& form = open(kTwoYears);
    // The tester checks the model's consistency for the rest of the test and aborts on any breach.
    QAbstractItemModelTester tester(totalsGrid()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    select({});
    EXPECT_EQ(totalsColumn(QStringLiteral("Year")), (QStringList{QStringLiteral("2003"), QStringLiteral("2004")}));
    EXPECT_EQ(totalsColumn(QStringLiteral("Rate")), (QStringList{QStringLiteral("10.00"), QStringLiteral("45.00")}));
    EXPECT_EQ(form.totals().totalsChart()->bars().labels.size(), 2);
    EXPECT_EQ(header("DBText1"), QStringLiteral("55.00"));
    EXPECT_EQ(header("Label2"), QStringLiteral("3:00:00"));
    EXPECT_EQ(form.totals().tasksTotal().table().position(), 0U); // the first row is current

    // A filter that lets nothing through empties the totals: no money, no time.
    QTest::mouseClick(child<QCheckBox>(form, "CheckerFromTo"), Qt::LeftButton);
    // Every record is from 2003 or 2004, so a 2005 range lets nothing through; the money header
    // then goes blank, not 0.00, while the time shows zero.
    child<QDateEdit>(form, "FilterFrom")->setDate(QDate(2005, 1, 1));
    child<QDateEdit>(form, "FilterTo")->setDate(QDate(2005, 1, 2));
    form.filterPage().StartQueryButtonClick();
    EXPECT_EQ(totalsGrid()->model()->rowCount(), 0);
    EXPECT_EQ(header("DBText1"), QString());
    EXPECT_EQ(header("Label2"), QStringLiteral("0:00:00"));
}

TEST_F(SelectionViewsWindowTest, CalendarDayFillsProjectTaskRowsAndTheDaysRecords) {
    // Overlapping records make a task total of more than a day.
    std::vector<Rec> records = clientsExample();
    // The Night records run 0:00–14:00 and 1:00–13:00, so they add 14 h and 12 h on the same day.
    records.push_back({2004, 3, 12, 0, 14 * 60, "Internal", "Night", 0});
    records.push_back({2004, 3, 12, 60, 12 * 60, "Internal", "Night", 0});
    TForm1& form = open(records);
    clickDay(2004, 3, 12);
    EXPECT_EQ(totalsColumn(QStringLiteral("Project")),
              (QStringList{QStringLiteral("Clients\\Acme"), QStringLiteral("Clients\\Acme"),
                           QStringLiteral("Clients\\Beta"), QStringLiteral("Internal")}));
    EXPECT_EQ(totalsColumn(QStringLiteral("Task")), (QStringList{QStringLiteral("Coding"), QStringLiteral("Design"),
                                                                 QStringLiteral("Support"), QStringLiteral("Night")}));
    // 14 h + 12 h = 26:00:00: the time is not wrapped at a day.
    EXPECT_EQ(totalsColumn(QStringLiteral("Spent time")).back(), QStringLiteral("26:00:00"));
    // The two Night records take 26:00:00 of the 27:45:00, which leaves 1:45:00 for the example's
    // records of that day.
    EXPECT_EQ(header("Label2"), QStringLiteral("27:45:00"));
    EXPECT_EQ(header("DBText1"), QStringLiteral("60.00"));
    // Five log rows: the example's three records of 12 March plus the two Night records, each also
    // a Gantt bar.
    EXPECT_EQ(logGrid()->model()->rowCount(), 5);
    EXPECT_EQ(child<GanttPanel>(form.logGrid(), "Panel4")->DBChart2->bars().size(),
              5U); // the Gantt chart shows the day
    EXPECT_EQ(form.totals().totalsChart()->bars().labels.size(), 4);

    // The next day replaces both.
    clickDay(2004, 3, 13);
    EXPECT_EQ(totalsColumn(QStringLiteral("Task")), QStringList{QStringLiteral("Planning")});
    EXPECT_EQ(logGrid()->model()->rowCount(), 1);
}

// Records on 40 days in a row, 1 February to 11 March 2004.
std::vector<Rec> fortyDays() {
    // 2004 is a leap year, so 40 days from 1 February are 1–29 February and 1–11 March.
    std::vector<Rec> records;
    for (int day = 0; day < 40; ++day) {
        const QDate date = QDate(2004, 2, 1).addDays(day);
        records.push_back({date.year(), date.month(), date.day(), 9 * 60, 60, "Acme", "Design", 1000});
    }
    return records;
}

TEST_F(SelectionViewsWindowTest, LongSelectionScrollsTheGanttChart) {
    TForm1& form = open(fortyDays());
    showWindow();
    child<QTabWidget>(form, "PageControl1")->setCurrentWidget(child<QWidget>(form, "TabSheet2"));
    const GanttPanel* panel = child<GanttPanel>(form.logGrid(), "Panel4");
    select({QStringLiteral("2004")});
    // Selecting the year spans 1 February to 11 March, too long for the chart, so its scroll bar
    // shows.
    EXPECT_EQ(form.viewState().period, (Period{makeDate(2004, 2, 1), makeDate(2004, 3, 11)}));
    EXPECT_TRUE(panel->ScrollBar1->isVisibleTo(panel));
    // The chart starts one day before the period's first day.
    EXPECT_EQ(panel->DBChart2->firstDay(), makeDate(2004, 2, 1) - 1);
    ASSERT_FALSE(panel->DBChart2->bars().empty());
    EXPECT_EQ(panel->DBChart2->bars().front().day, makeDate(2004, 2, 1));
    EXPECT_EQ(logGrid()->model()->rowCount(), 40);

    select({QStringLiteral("2004"), QStringLiteral("February"), QStringLiteral("3")});
    EXPECT_FALSE(panel->ScrollBar1->isVisibleTo(panel));
    // A single day fits without scrolling, and the chart again starts the day before, on 2
    // February.
    EXPECT_EQ(panel->DBChart2->firstDay(), makeDate(2004, 2, 2));
}

TEST_F(SelectionViewsWindowTest, ViewMenuTogglesTheChartsAndRefillsThemOnACalendarDay) {
    TForm1& form = open(clientsExample());
    struct Toggle {
        const char* action;
        std::function<bool()> shown;
    };
    // Each entry pairs a View action's object name with a check that reads whether its chart
    // widget is hidden.
    const Toggle toggles[] = {
        {"Showtotalschart1", [&form] { return !form.totals().totalsChart()->isHidden(); }},
        {"ShowllogGanntchart1", [&form] { return !child<GanttPanel>(form.logGrid(), "Panel4")->isHidden(); }},
    };
    for (const Toggle& toggle : toggles) {
        SCOPED_TRACE(toggle.action);
        QAction* action = child<QAction>(form, toggle.action);
        ASSERT_TRUE(child<QMenu>(form, "View1")->actions().contains(action));
        // Each round starts on a calendar day, so both actions are tested from the same state.
        clickDay(2004, 3, 12);
        EXPECT_TRUE(action->isChecked());
        action->trigger();
        EXPECT_FALSE(toggle.shown());
        EXPECT_FALSE(action->isChecked());

        // Coming back on a calendar day runs the click again: the day now selected is shown.
        child<QCalendarWidget>(form, "LogCalendar")->setSelectedDate(QDate(2004, 3, 13));
        action->trigger();
        EXPECT_TRUE(toggle.shown());
        EXPECT_TRUE(action->isChecked());
        EXPECT_EQ(header("Label1"), QStringLiteral("Today"));
        EXPECT_EQ(totalsColumn(QStringLiteral("Task")), QStringList{QStringLiteral("Planning")});

        // In tree mode the selection stays as it was.
        select({});
        select({QStringLiteral("2004")});
        action->trigger();
        action->trigger();
        EXPECT_TRUE(action->isChecked());
        EXPECT_EQ(header("Label1"), QStringLiteral("All records: 2004"));
    }
}

TEST_F(SelectionViewsWindowTest, GanttShownAgainInTreeModeShowsTheSelectionMadeMeanwhile) {
    TForm1& form = open(clientsExample());
    const GanttPanel* panel = child<GanttPanel>(form.logGrid(), "Panel4");
    select({QStringLiteral("2004"), QStringLiteral("March"), QStringLiteral("12")});
    QAction* action = child<QAction>(form, "ShowllogGanntchart1");
    // The Gantt chart is hidden while 13 March is selected in the tree; showing it again must fill
    // it for that day, not for the 12th.
    action->trigger();
    select({QStringLiteral("2004"), QStringLiteral("March"), QStringLiteral("13")});
    action->trigger();
    ASSERT_EQ(panel->DBChart2->bars().size(), 1U);
    EXPECT_EQ(panel->DBChart2->bars().front().day, makeDate(2004, 3, 13));
}

TEST_F(SelectionViewsWindowTest, RebuildFillsTheGanttChartForTheRoot) {
    // The first rebuild and every "Apply" select the root; its days show at once.
    TForm1& form = open(clientsExample());
    const GanttPanel* panel = child<GanttPanel>(form.logGrid(), "Panel4");
    ASSERT_FALSE(panel->DBChart2->bars().empty());
    EXPECT_EQ(panel->DBChart2->bars().front().day, makeDate(2004, 3, 12));

    select({QStringLiteral("2004"), QStringLiteral("March"), QStringLiteral("13")});
    // Button4 goes back to the root, whose first day with records is 12 March.
    QTest::mouseClick(child<QPushButton>(form, "Button4"), Qt::LeftButton);
    EXPECT_EQ(header("Label1"), QStringLiteral("All records"));
    ASSERT_FALSE(panel->DBChart2->bars().empty());
    EXPECT_EQ(panel->DBChart2->bars().front().day, makeDate(2004, 3, 12));
}

TEST_F(SelectionViewsWindowTest, EmptyFilterResultEmptiesTheLogViews) {
    TForm1& form = open(clientsExample());
    const GanttPanel* panel = child<GanttPanel>(form.logGrid(), "Panel4");
    select({QStringLiteral("2004"), QStringLiteral("March"), QStringLiteral("12")});
    ASSERT_FALSE(panel->DBChart2->bars().empty());
    ASSERT_TRUE(panel->DBChart2->hasPeriod());

    QTest::mouseClick(child<QCheckBox>(form, "CheckerFromTo"), Qt::LeftButton);
    child<QDateEdit>(form, "FilterFrom")->setDate(QDate(2005, 1, 1));
    child<QDateEdit>(form, "FilterTo")->setDate(QDate(2005, 1, 2));
    form.filterPage().StartQueryButtonClick();
    EXPECT_EQ(logGrid()->model()->rowCount(), 0);
    EXPECT_TRUE(panel->DBChart2->bars().empty());
    // With nothing in view, the chart has no period, so no day row is labelled.
    EXPECT_FALSE(panel->DBChart2->hasPeriod()) << "no day row is labelled when nothing is in view";
}

TEST_F(SelectionViewsWindowTest, TotalsPopupCopiesTheSelectedRow) {
    TForm1& form = open(kTwoYears);
    select({});
    QMenu* popup = child<QMenu>(form, "TotalsPopup");
    // The popup is built when it opens: one Copy submenu holding "Entire row", a separator with
    // empty text, then one item per column.
    form.totalsPopup().TotalsPopupPopup();
    ASSERT_EQ(popup->actions().size(), 1);
    QMenu* copy = popup->actions().front()->menu();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->title(), QStringLiteral("Copy"));
    QStringList captions;
    for (const QAction* item : copy->actions()) {
        captions << item->text();
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Entire row"), QString(), QStringLiteral("Year"),
                                     QStringLiteral("Spent time"), QStringLiteral("Rate")}));

    // Choosing a grid row moves the totals set, so the copies come from the row the user sees.
    totalsGrid()->setCurrentIndex(totalsGrid()->model()->index(1, 0));
    QClipboard* clipboard = QGuiApplication::clipboard();
    copy->actions().at(0)->trigger();
    // Row 1 is 2004, with 90 + 30 = 120 min, that is 2:00:00, and 45. Each field is followed by a
    // tab, and the rate comes without decimals.
    EXPECT_EQ(clipboard->text(), QStringLiteral("2004\t2:00:00\t45\t"));
    // Index 4 is the Rate item: 0 is the whole row, 1 the separator, 2 Year and 3 Spent time.
    copy->actions().at(4)->trigger();
    EXPECT_EQ(clipboard->text(), QStringLiteral("45"));

    // The menu is rebuilt at every opening; a day's totals have other columns.
    clickDay(2004, 1, 10);
    form.totalsPopup().TotalsPopupPopup();
    // A day's totals have four columns, so the rebuilt submenu has two fixed items plus four
    // column items.
    EXPECT_EQ(copy->actions().size(), 2 + 4);
    form.totalsPopup().CopyColTotals1Click(3); // the project column
    EXPECT_EQ(clipboard->text(), QStringLiteral("Acme"));
}

TEST_F(SelectionViewsWindowTest, HeaderShortensOnANarrowWindowAndGrowsBack) {
    // The single long project name makes the full header too wide for a window 670 pixels wide.
    TForm1& form = open({{2004, 3, 12, 9 * 60, 60, "Clients\\Acme Corporation International Holdings", "Design", 0}});
    showWindow(670);
    const QStringList acme = {QStringLiteral("2004"), QStringLiteral("March"), QStringLiteral("12"),
                              QStringLiteral("Clients"), QStringLiteral("Acme Corporation International Holdings")};
    select(acme);
    const QString full =
        QStringLiteral("All records: 2004: March: 12: Clients: Acme Corporation International Holdings");
    EXPECT_EQ(form.statusLine().headerText(), full);
    const auto* label = child<QLabel>(form, "Label1");
    const auto* strip = child<QFrame>(form, "Panel3");
    const auto fits = [&] {
        // The header counts as fitting when the end of its text leaves at least 300 pixels free
        // within the strip.
        return label->x() + label->fontMetrics().horizontalAdvance(label->text()) + 300 <= strip->width();
    };
    const QString narrow = label->text();
    EXPECT_TRUE(narrow.startsWith(QStringLiteral("...")));
    EXPECT_TRUE(fits()) << narrow.toStdString();

    form.resize(1600, 700);
    // Processing events lets the resize reach the header code before the label is read.
    QApplication::processEvents();
    EXPECT_EQ(label->text(), full);

    form.resize(670, 700);
    QApplication::processEvents();
    // Narrowing again gives the same shortened text, so the shortening depends only on the width.
    EXPECT_EQ(label->text(), narrow);
}

} // namespace
} // namespace kn::testing
