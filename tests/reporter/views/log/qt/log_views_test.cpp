/*
 * Tests the log grid, its copy pop-up, the Gantt panel and the area that holds both, all against a
 * record store filled with two records a day. The grid model wraps a table model and adds column
 * colours and the compacted flag. The grid and the store's table cursor follow each other, and the
 * copy menu turns the current record into clipboard text. The Gantt panel draws one bar per
 * record, scrolled through ganttScrolledDays. LogGridArea binds the grid and the chart either to
 * the record store or to the display set.
 */
#include "reporter/views/clipboard/qt/grid_copy_menu.h"
#include "reporter/views/log/gantt_scale.h"
#include "reporter/views/log/qt/gantt_panel.h"
#include "reporter/views/log/qt/log_grid.h"
#include "reporter/views/log/qt/log_grid_area.h"
#include "reporter/views/log/qt/log_grid_model.h"
#include "reporter/views/support/view_test_records.h"
#include "support/find_child.h"
#include "toolkit/table/qt/table_model.h"
#include "toolkit/widgets/gantt_chart.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

using namespace Qt::StringLiterals;

namespace kn::testing {
namespace {

using testing::Rec;

// All tests build their records from this day, so the dates in expectations are offsets from it.
const Date kFirstDay = makeDate(2004, 2, 1);

// Two records a day from kFirstDay on, the second compacted on every fifth day.
std::vector<LogRecord> dailyRecords(int days) {
    std::vector<LogRecord> records;
    int id = 0;
    for (int i = 0; i < days; ++i) {
        const Ymd ymd = toYmd(kFirstDay + i);
        records.push_back(
            testing::makeRecord({ymd.year, ymd.month, ymd.day, 9 * 60, 60, "Clients\\Acme", "Design", 4000}, ++id));
        LogRecord second =
            testing::makeRecord({ymd.year, ymd.month, ymd.day, 13 * 60 + 30, 45, "Internal", "Planning", 1250}, ++id);
        // The second record of days 0, 5, 10 and so on gets the "[CMP]" prolog, which the model
        // reports as compacted.
        if (i % 5 == 0) {
            second.prolog = "[CMP]";
        }
        records.push_back(second);
    }
    return records;
}

// The record store and the display set with the same records, both in start-time order.
struct LogViews : ::testing::Test {
    bool calculation = true;
    LogRecords store{calculation};
    DisplayLog display{calculation};
    LocaleFormats formats;

    // Three days by default give six records. After the time-start index is selected the rows
    // alternate 9:00 and 13:30 day by day, so row 2k is day k's morning record and row 2k + 1 its
    // afternoon one.
    explicit LogViews(int days = 3) {
        formats.shortDate = "dd.MM.yyyy";
        store.table().setLocaleFormats(formats);
        display.table().setLocaleFormats(formats);
        for (const LogRecord& record : dailyRecords(days)) {
            store.append(record);
        }
        store.table().selectIndex(LogRecords::kByTimeStart);
        // Places the cursor on row 0, which the grid tests expect as the current row.
        store.table().first();
    }

    // Looks an item up in the grid's copy submenu by its caption and returns null when no item has
    // that text.
    QAction* copyItem(LogGrid& grid, const QString& text) {
        for (QAction* action : grid.copyMenu().copyMenu()->actions()) {
            if (action->text() == text) {
                return action;
            }
        }
        return nullptr;
    }
};

TEST_F(LogViews, GridModelPassesTheTesterAndColoursItsColumns) {
    table::TableModel source(store.table());
    source.setColumns(logGridColumns(store.table()));
    LogGridModel model;
    model.setTableModel(&source);
    // The Fatal mode makes the tester abort on the first model consistency error, including during
    // the reset below.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    ASSERT_EQ(model.columnCount(), 7);
    const QStringList titles = {u"Date"_s, u"Start time"_s, u"End time"_s, u"Spent time"_s,
                                u"Task"_s, u"Project"_s,    u"Rate"_s};
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(model.headerData(column, Qt::Horizontal).toString(), titles[column]);
        // Even columns get a light blue background and odd columns white.
        const QColor expected = column % 2 == 0 ? QColor(0xd2, 0xdf, 0xff) : QColor(Qt::white);
        EXPECT_EQ(model.index(0, column).data(Qt::BackgroundRole).value<QColor>(), expected) << column;
    }
    // The morning record's 60 minutes show as "1:00:00".
    EXPECT_EQ(model.index(0, 3).data().toString(), u"1:00:00"_s);
    EXPECT_EQ(model.index(0, 6).data().toString(), u"40.00"_s);

    // Rows 0 and 1 are the first day's records; the second of them is compacted.
    const QColor purple(0x80, 0x00, 0x80);
    EXPECT_EQ(model.index(0, 4).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    EXPECT_FALSE(model.index(0, 4).data(LogGridModel::CompactedRole).toBool());
    EXPECT_EQ(model.index(1, 4).data(Qt::ForegroundRole).value<QColor>(), purple);
    EXPECT_TRUE(model.index(1, 4).data(LogGridModel::CompactedRole).toBool());

    // A range and a resume reset the model once; the tester checks it.
    {
        const table::ViewSuspension quiet(store.table());
        // The range is set while the view is suspended, so the model resets when the suspension
        // ends; 2 February holds two records.
        store.table().setRange(std::vector<std::string>{"2004", "2", "2"}, std::vector<std::string>{"2004", "2", "2"});
    }
    EXPECT_EQ(model.rowCount(), 2);
}

TEST(LogGridCells, CompactedTextIsPurpleAndPinkWhenSelected) {
    struct Case {
        bool compacted;
        QStyle::State state;
        // The palette colour checked is HighlightedText for selected cells and Text otherwise.
        QColor text; // invalid: left as it was
    };
    const QColor purple(0x80, 0x00, 0x80);
    const QColor pink(0xfd, 0xc1, 0xfb);
    const Case cases[] = {
        {true, QStyle::State_Enabled, purple},
        {true, QStyle::State_Enabled | QStyle::State_Selected, pink},
        {true, QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_HasFocus, pink},
        {false, QStyle::State_Enabled | QStyle::State_Selected, QColor()},
    };
    for (const Case& c : cases) {
        QStyleOptionViewItem option;
        option.state = c.state;
        option.palette.setColor(QPalette::Text, Qt::black);
        option.palette.setColor(QPalette::HighlightedText, Qt::white);
        // Only compacted cells are recoloured: purple text when unselected, pink highlighted text
        // when selected, with or without focus; other cells keep the black and white set above.
        DBGrid1DrawColumnCell(option, c.compacted);
        const QPalette::ColorRole role =
            c.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
        const QColor expected =
            c.text.isValid() ? c.text : (role == QPalette::Text ? QColor(Qt::black) : QColor(Qt::white));
        EXPECT_EQ(option.palette.color(role), expected);
    }
}

TEST_F(LogViews, GridFollowsTheCursorBothWays) {
    LogGrid grid(store, display, formats);
    grid.resize(800, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    EXPECT_EQ(grid.objectName(), u"DBGrid1"_s);
    // The Task column is 300 pixels wide.
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(4), 300); // "Task"
    EXPECT_EQ(grid.currentIndex().row(), 0);

    // Moving the table cursor moves the grid's current row and selection.
    store.table().moveTo(3);
    EXPECT_EQ(grid.currentIndex().row(), 3);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(3, {}));

    // Selecting a row in the grid moves the table cursor in turn.
    grid.selectRow(4);
    EXPECT_EQ(store.table().position(), 4u);

    QSignalSpy edit(&grid, &LogGrid::editRequested);
    const QRect cell = grid.visualRect(grid.model()->index(2, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // The single click and then the double click on row 2 together emit editRequested once.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(edit.count(), 1);
    EXPECT_EQ(grid.model()->rowCount(), 6);
}

TEST_F(LogViews, CopiesValuesOfTheCurrentRecord) {
    LogGrid grid(store, display, formats);
    // The Rate copied is 12.50 times 45 / 60 hours, which gives 9.375.
    store.table().moveTo(1); // 2004-02-01 13:30, 45 minutes of Internal, Planning at 12.50
    grid.DBGridPopupPopup();

    QClipboard* clipboard = QGuiApplication::clipboard();
    QStringList captions;
    for (QAction* action : grid.copyMenu().copyMenu()->actions()) {
        captions << action->text();
    }
    // The submenu holds "Entire row", a separator with empty text, then one item per grid column
    // in column order.
    EXPECT_EQ(captions, QStringList({u"Entire row"_s, QString(), u"Date"_s, u"Start time"_s, u"End time"_s,
                                     u"Spent time"_s, u"Task"_s, u"Project"_s, u"Rate"_s}));

    struct Case {
        const char* caption;
        const char* text;
    };
    const Case cases[] = {{"Start time", "13:30:00"}, {"End time", "14:15:00"}, {"Spent time", "0:45:00"},
                          {"Task", "Planning"},       {"Project", "Internal"},  {"Rate", "9.375"},
                          {"Date", "01.02.2004"}};
    for (const Case& c : cases) {
        QAction* item = copyItem(grid, QString::fromLatin1(c.caption));
        ASSERT_NE(item, nullptr) << c.caption;
        clipboard->clear();
        item->trigger();
        EXPECT_EQ(clipboard->text(), QString::fromLatin1(c.text)) << c.caption;
    }

    copyItem(grid, u"Entire row"_s)->trigger();
    // The whole row joins the column texts with tabs and ends with a tab.
    EXPECT_EQ(clipboard->text(), u"01.02.2004\t13:30:00\t14:15:00\t0:45:00\tPlanning\tInternal\t9.375\t"_s);

    // Opening the pop-up again rebuilds the column items instead of adding more.
    grid.DBGridPopupPopup();
    // One row item, one separator and seven column items make nine.
    EXPECT_EQ(grid.copyMenu().copyMenu()->actions().size(), 9);
}

TEST_F(LogViews, EmptyDayDisablesCopyEditDeleteButNotInsert) {
    LogGrid grid(store, display, formats);
    grid.DBGridPopupPopup();
    EXPECT_TRUE(grid.Copy1->isEnabled());
    EXPECT_TRUE(grid.Edit1->isEnabled());

    // The log holds only 1 to 3 February, so 1 March leaves the table empty.
    store.table().setRange(std::vector<std::string>{"2004", "3", "1"}, std::vector<std::string>{"2004", "3", "1"});
    ASSERT_TRUE(store.table().isEmpty());
    grid.DBGridPopupPopup();
    EXPECT_FALSE(grid.Copy1->isEnabled());
    EXPECT_FALSE(grid.Edit1->isEnabled());
    EXPECT_FALSE(grid.Delete1->isEnabled());
    // Insert needs no current record, so it stays enabled.
    EXPECT_TRUE(grid.Insert1->isEnabled());

    // Copies of an empty data set put an empty text on the clipboard.
    QGuiApplication::clipboard()->setText(u"stale"_s);
    // Each copy still writes the clipboard, replacing the "stale" text with an empty one.
    grid.Row1Click();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    QGuiApplication::clipboard()->setText(u"stale"_s);
    grid.ColCopy1Click(1);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());

    // In tree mode the record store's range goes: its records enable the items again.
    grid.bindLogViews(LogViewSource::DisplaySet);
    grid.DBGridPopupPopup();
    EXPECT_FALSE(store.table().hasRange());
    EXPECT_TRUE(grid.Edit1->isEnabled());
}

TEST_F(LogViews, PopupItemsAnnounceTheEditorsWork) {
    LogGrid grid(store, display, formats);
    QSignalSpy edit(&grid, &LogGrid::editRequested);
    QSignalSpy insert(&grid, &LogGrid::insertRequested);
    QSignalSpy remove(&grid, &LogGrid::deleteRequested);
    grid.Edit1->trigger();
    grid.Insert1->trigger();
    grid.Delete1->trigger();
    // Each trigger emits its signal once, so two Delete triggers count two.
    grid.Delete1->trigger();
    EXPECT_EQ(edit.count(), 1);
    EXPECT_EQ(insert.count(), 1);
    EXPECT_EQ(remove.count(), 2);
}

// The copy menu on another grid: a table model shown directly, with the totals' rules and a
// hidden column.
TEST(GridCopyMenu, ServesAnyTableGridWithItsOwnRules) {
    // The Name field is labelled "Item", and the Year field, column 2, is hidden in the model
    // below.
    table::Table totals({table::FieldDef::text("Name", 256).withLabel("Item"),
                         table::FieldDef::time("TotalTime").withLabel("Spent time").withFormat("h:mm:ss"),
                         table::FieldDef::text("Year", 20), table::FieldDef::real("Rate").withFormat("#0.00")});
    for (const auto& [name, seconds, rate] : {std::tuple{"Paint", 5400, 12.5}, std::tuple{"Dig", 60, 60.0}}) {
        table::MutableRowView row = totals.append();
        row.setText(0, name);
        // Times are set in milliseconds: 5400 seconds become 1:30:00.
        row.setTime(1, seconds * 1000);
        row.setText(2, "2004");
        row.setDouble(3, rate);
        totals.post();
    }
    table::TableModel model(totals);
    model.setColumnVisible(2, false);
    QTableView grid;
    grid.setModel(&model);
    LocaleFormats formats;
    GridCopyMenu menu(grid, totalsGridCopyRules(), formats, &grid);
    menu.rebuildColumnItems();
    QStringList captions;
    for (QAction* action : menu.copyMenu()->actions()) {
        captions << action->text();
    }
    // Captions come from field labels, and the hidden Year column gets no item.
    EXPECT_EQ(captions, QStringList({u"Entire row"_s, QString(), u"Item"_s, u"Spent time"_s, u"Rate"_s}));

    QClipboard* clipboard = QGuiApplication::clipboard();
    totals.first();
    menu.copyColumn(1);
    EXPECT_EQ(clipboard->text(), u"1:30:00"_s);
    menu.copyColumn(3);
    // The rate copies as "12.5", not in the field's "#0.00" form.
    EXPECT_EQ(clipboard->text(), u"12.5"_s);
    totals.next();
    menu.copyColumn(3);
    EXPECT_EQ(clipboard->text(), u"60"_s);
    const QSignalSpy rowChosen(&menu, &GridCopyMenu::entireRowChosen);
    const QSignalSpy columnChosen(&menu, &GridCopyMenu::columnChosen);
    menu.entireRowAction()->trigger();
    // Action 3 is "Spent time", after "Entire row", the separator and "Item".
    menu.copyMenu()->actions().at(3)->trigger();
    EXPECT_EQ(rowChosen.count(), 1);
    ASSERT_EQ(columnChosen.count(), 1);
    // The signal carries the model column 1, not the action's position in the menu.
    EXPECT_EQ(columnChosen.front().front().value<std::size_t>(), 1u); // "Spent time", the hidden column skipped
    menu.copyRow();
    // The row copy skips the hidden Year and ends with a tab.
    EXPECT_EQ(clipboard->text(), u"Dig\t0:01:00\t60\t"_s);
}

struct FortyDays : LogViews {
    FortyDays() : LogViews(40) {}
};

// The panel at the design height: the chart gets 216 pixels.
void showPanel(GanttPanel& panel) {
    panel.resize(700, 216);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // The chart gets the panel's full height, so row counts match ganttVisibleRows(216) = 6.
    ASSERT_EQ(panel.DBChart2->height(), 216);
}

TEST_F(LogViews, GanttOfThreeDaysFitsWithoutScrollBar) {
    GanttPanel panel(formats);
    panel.bindSeries(store.table());
    showPanel(panel);
    // The period is the three days of the fixture, so the axis runs from kFirstDay - 1 to
    // kFirstDay + 3 with no scroll bar.
    panel.refreshGantt(kFirstDay, kFirstDay + 2);
    EXPECT_TRUE(panel.ScrollBar1->isHidden());
    EXPECT_EQ(panel.DBChart2->firstDay(), kFirstDay - 1);
    EXPECT_EQ(panel.DBChart2->lastDay(), kFirstDay + 3);
    // Each of the six records gets one bar, and the first is day 0's 9:00 record, with its start
    // in milliseconds.
    ASSERT_EQ(panel.DBChart2->bars().size(), 6u);
    EXPECT_EQ(panel.DBChart2->bars().front().day, kFirstDay);
    EXPECT_EQ(panel.DBChart2->bars().front().start, 9 * 3600 * 1000);
    // Every bar has a colour of its own against its neighbours.
    EXPECT_NE(panel.DBChart2->bars()[0].colour, panel.DBChart2->bars()[1].colour);
}

TEST_F(FortyDays, GanttScrollsOneDayAtATime) {
    GanttPanel panel(formats);
    panel.bindSeries(store.table());
    showPanel(panel);
    panel.refreshGantt(kFirstDay, kFirstDay + 39);
    EXPECT_TRUE(panel.ScrollBar1->isVisible());
    EXPECT_EQ(panel.ScrollBar1->value(), 0);
    // Forty days put the margins 41 days apart, so the maximum is 41 - 6 = 35.
    EXPECT_EQ(panel.ScrollBar1->maximum(), 35);
    EXPECT_EQ(panel.DBChart2->firstDay(), kFirstDay - 1);
    EXPECT_EQ(panel.DBChart2->lastDay(), kFirstDay + 5);
    // The window kFirstDay - 1 to kFirstDay + 5 holds six days of records, two bars each.
    EXPECT_EQ(panel.DBChart2->bars().size(), 12u); // six days of the period on the axis

    panel.ScrollBar1->setValue(10);
    EXPECT_EQ(panel.DBChart2->firstDay(), kFirstDay + 9);
    EXPECT_EQ(panel.DBChart2->lastDay(), kFirstDay + 15);
    // The window kFirstDay + 9 to kFirstDay + 15 holds seven days, giving 14 bars.
    ASSERT_EQ(panel.DBChart2->bars().size(), 14u);
    EXPECT_EQ(panel.DBChart2->bars().front().day, kFirstDay + 9);
    EXPECT_EQ(panel.DBChart2->bars().back().day, kFirstDay + 15);

    // A taller chart shows more rows and scales again from the top.
    panel.resize(700, 400);
    QApplication::processEvents();
    EXPECT_EQ(panel.ScrollBar1->value(), 0);
    // Resizing puts the scroll value back to 0 and recomputes the maximum; ganttVisibleRows(400)
    // is 380 / 30 = 12.67, rounded to 13, minus one = 12, so the maximum is 29.
    EXPECT_EQ(panel.ScrollBar1->maximum(), 41 - ganttVisibleRows(400));
}

TEST_F(LogViews, BarClickSelectsItsGridRow) {
    LogGridArea area(store, display, formats);
    area.resize(900, 600);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    area.bindLogViews(LogViewSource::RecordStore);
    area.refreshGantt(kFirstDay, kFirstDay + 2);

    widgets::GanttChart* chart = child<GanttPanel>(area, "Panel4")->DBChart2;
    // The third day's afternoon record: position 5 in start-time order.
    const auto& bars = chart->bars();
    const auto it = std::find_if(bars.begin(), bars.end(), [](const widgets::GanttBar& bar) {
        // Bar starts are milliseconds from midnight, so 13:30 is (13 * 60 + 30) * 60000.
        return bar.day == kFirstDay + 2 && bar.start == (13 * 60 + 30) * 60000;
    });
    ASSERT_NE(it, bars.end());
    // Clicks at the centre of the bar's rectangle, so the hit lands on that bar alone.
    QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, chart->barRect(std::size_t(it - bars.begin())).center());
    EXPECT_EQ(store.table().position(), 5u);
    EXPECT_EQ(child<LogGrid>(area, "DBGrid1")->currentIndex().row(), 5);
    // Besides moving the cursor to row 5, the click gives the grid keyboard focus.
    EXPECT_EQ(QApplication::focusWidget(), child<LogGrid>(area, "DBGrid1"));

    // Out of start-time order a click selects nothing.
    store.table().selectIndex(LogRecords::kTasksByProject);
    // Under the tasks-by-project index the rows no longer follow start time, and the position must
    // stay where first() put it.
    store.table().first();
    const std::size_t before = store.table().position();
    child<GanttPanel>(area, "Panel4")->DBChart2ClickSeries(it->id == 0 ? 1 : 0);
    EXPECT_EQ(store.table().position(), before);
}

TEST_F(LogViews, ShowLogChartTogglesThePanel) {
    LogGridArea area(store, display, formats);
    area.resize(900, 600);
    area.show();
    QSignalSpy shown(&area, &LogGridArea::ganttShown);
    EXPECT_EQ(area.ShowLogChart->text(), u"Showl log Gannt chart"_s);
    // The chart starts shown, with its action checked.
    EXPECT_TRUE(area.ShowLogChart->isChecked());
    EXPECT_TRUE(area.isGanttShown());

    area.ShowLogChart->trigger();
    EXPECT_FALSE(area.isGanttShown());
    EXPECT_FALSE(area.ShowLogChart->isChecked());
    // Hiding through the action emits no ganttShown; only showing does.
    EXPECT_EQ(shown.count(), 0);
    // A hidden chart is not filled.
    area.refreshGantt(kFirstDay, kFirstDay + 2);
    EXPECT_TRUE(child<GanttPanel>(area, "Panel4")->DBChart2->bars().empty());

    // ShowLogChartExecute shows the chart again, checks the action and emits ganttShown once.
    area.ShowLogChartExecute();
    EXPECT_TRUE(area.isGanttShown());
    EXPECT_TRUE(area.ShowLogChart->isChecked());
    EXPECT_EQ(shown.count(), 1);
}

TEST_F(LogViews, TreeModeShowsTheDisplaySet) {
    DataTree tree;
    // Rebuilding fills the display set from the store through the default grouping chain; the
    // time-start index is then chosen for it.
    testing::rebuild(store, display, tree, defaultGroupingChain());
    display.table().selectIndex(DisplayLog::kByTimeStart);
    LogGridArea area(store, display, formats);
    area.bindLogViews(LogViewSource::DisplaySet);
    // In display-set mode the grid and the Gantt series both use the display table; RecordStore
    // switches the grid back to the store's table.
    EXPECT_EQ(&child<LogGrid>(area, "DBGrid1")->shownTable(), &display.table());
    EXPECT_EQ(child<GanttPanel>(area, "Panel4")->seriesTable(), &display.table());
    EXPECT_EQ(child<LogGrid>(area, "DBGrid1")->model()->rowCount(), 6);
    area.bindLogViews(LogViewSource::RecordStore);
    EXPECT_EQ(&child<LogGrid>(area, "DBGrid1")->shownTable(), &store.table());
}

} // namespace
} // namespace kn::testing
