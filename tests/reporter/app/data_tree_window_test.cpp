/*
 * Checks the log tree on the main window's data page: its shape for the sample records, what
 * selecting a node does to the captions, the total time, the period, the log views and the status
 * panels, and how focus, the mouse and the pop-up menu act on it. Nodes are found by their caption
 * path from the root through the fixture's node helper, and select makes one current. Each
 * restriction check first switches the display log to its custom index and then calls
 * CustomTreeSetRange, which narrows the views to the selected node.
 */
#include "reporter/views/tree/qt/data_tree_model.h"
#include "views_window_fixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace kn::testing {
namespace {

// The caption path Year, Month, Day, Project of the Clients node on 12 March 2004, matching the
// grouping order the status panel reports.
const QStringList kClients = {QStringLiteral("2004"), QStringLiteral("March"), QStringLiteral("12"),
                              QStringLiteral("Clients")};

using DataTreeWindowTest = ViewsWindowTest;

TEST_F(DataTreeWindowTest, StartUpOpensInTreeModeOnAllRecords) {
    TForm1& form = open(clientsExample());
    // In fatal mode the tester aborts the test on the first inconsistent signal or index the
    // tree's model emits, so the rebuild the button starts is checked while it happens.
    QAbstractItemModelTester tester(child<QTreeView>(form, "CustomLogTree")->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTest::mouseClick(child<QPushButton>(form, "StartQueryButton"),
                      Qt::LeftButton); // a rebuild under the model tester's eyes
    EXPECT_EQ(form.viewState().logViewMode, LogViewMode::Tree);
    // After start-up the root is current, which is why the caption reads All records and Label2
    // holds the total of all records.
    EXPECT_EQ(child<QTreeView>(form, "CustomLogTree")->currentIndex(), node({}));
    EXPECT_EQ(child<QLabel>(form, "Label1")->text(), QStringLiteral("All records"));
    EXPECT_EQ(child<QLabel>(form, "Label2")->text(), QStringLiteral("3:15:00"));
    EXPECT_FALSE(form.viewState().initialBuildSwitch);
    EXPECT_EQ(child<QLabel>(form, "StatusPanel0")->text(),
              QString()); // the rebuild ends by clearing its progress panel
    EXPECT_EQ(child<QLabel>(form, "StatusPanel1")->text(),
              QStringLiteral(" Data for period from 12.03.2004 to 13.03.2004 Data grouping order: Year, Month, Day, "
                             "Project, Task"));
    EXPECT_FALSE(child<QTabWidget>(form, "pcDataHandling")->isVisible());
}

TEST_F(DataTreeWindowTest, ClientsExampleShapeAndSelection) {
    TForm1& form = open(clientsExample());
    const QAbstractItemModel* model = child<QTreeView>(form, "CustomLogTree")->model();
    ASSERT_TRUE(node(kClients).isValid());
    // Clients has two child projects, Acme and Beta, and March has two day nodes, the 12th and the
    // 13th.
    EXPECT_EQ(model->rowCount(node(kClients)), 2);
    EXPECT_EQ(model->index(0, 0, node(kClients)).data().toString(), QStringLiteral("Acme"));
    EXPECT_EQ(model->index(1, 0, node(kClients)).data().toString(), QStringLiteral("Beta"));
    EXPECT_TRUE(
        node({QStringLiteral("2004"), QStringLiteral("March"), QStringLiteral("13"), QStringLiteral("Internal")})
            .isValid());
    EXPECT_EQ(model->rowCount(node({QStringLiteral("2004"), QStringLiteral("March")})), 2);

    select(kClients);
    // The caption is the root caption followed by each node on the path, joined by colon and
    // space.
    EXPECT_EQ(child<QLabel>(form, "Label1")->text(), QStringLiteral("All records: 2004: March: 12: Clients"));
    EXPECT_EQ(form.statusLine().headerText(), child<QLabel>(form, "Label1")->text());
    EXPECT_EQ(child<QLabel>(form, "Label2")->text(), QStringLiteral("1:45:00"));
    // Selecting a node narrows the period to the days below it, here only the 12th.
    EXPECT_EQ(form.viewState().period, (Period{makeDate(2004, 3, 12), makeDate(2004, 3, 12)}));
    // The log views show every record of the node's days, in start-time order.
    EXPECT_EQ(form.displayLog->table().currentIndex().name, DisplayLog::kByTimeStart);
    EXPECT_EQ(displayedIds(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(child<QLabel>(form, "StatusPanel0")->text(), QStringLiteral(" Number of records: 3"));
    EXPECT_EQ(child<QLabel>(form, "StatusPanel1")->text(),
              QStringLiteral(" Data for date 12.03.2004 and for project: 'Clients' "
                             "Data grouping order: Year, Month, Day, Project, Task"));

    // Restricting to the node itself covers the project and its sub-projects.
    form.displayLog->table().selectIndex(DisplayLog::kCustom);
    form.dataTree().CustomTreeSetRange();
    // Clients takes in both Acme and Beta, so all three records of its day stay.
    EXPECT_EQ(displayedIds(), (std::vector<std::string>{"1", "2", "3"}));

    select(kClients + QStringList{QStringLiteral("Acme")});
    EXPECT_EQ(child<QLabel>(form, "Label1")->text(), QStringLiteral("All records: 2004: March: 12: Clients: Acme"));
    // Acme holds records 1 and 3 with 1:15:00 of the 1:45:00 of Clients, which leaves 0:30:00 to
    // record 2 under Beta.
    EXPECT_EQ(child<QLabel>(form, "Label2")->text(), QStringLiteral("1:15:00"));
    form.displayLog->table().selectIndex(DisplayLog::kCustom);
    form.dataTree().CustomTreeSetRange();
    EXPECT_EQ(displayedIds(), (std::vector<std::string>{"1", "3"}));

    select({QStringLiteral("2004"), QStringLiteral("March")});
    form.displayLog->table().selectIndex(DisplayLog::kCustom);
    form.dataTree().CustomTreeSetRange();
    // A month node spans both days, so all four records of the sample pass.
    EXPECT_EQ(displayedIds(), (std::vector<std::string>{"1", "2", "3", "4"}));

    select({});
    // Back at the root the display log has no range and the total returns to that of all records.
    EXPECT_FALSE(form.displayLog->table().hasRange());
    EXPECT_EQ(child<QLabel>(form, "Label2")->text(), QStringLiteral("3:15:00"));
}

TEST_F(DataTreeWindowTest, TotalTimeLeavesHoursUnpadded) {
    std::vector<Rec> records;
    for (int day = 1; day <= 6; ++day) {
        records.push_back({2004, 3, day, 0, 21 * 60 + 40, "Long", "Run"}); // 21:40 a day
    }
    // Six days of 21:40 give 130:00 and this day's 5 minutes make 130:05:00; the hours run past 24
    // unwrapped and without padding.
    records.push_back({2004, 3, 7, 0, 5, "Long", "Run"});
    TForm1& form = open(records);
    EXPECT_EQ(child<QLabel>(form, "Label2")->text(), QStringLiteral("130:05:00"));
}

TEST_F(DataTreeWindowTest, RightButtonSelectsTheRowWhereverThePointerIs) {
    TForm1& form = open(clientsExample());
    // The window is sized and shown so the tree lays out its rows and visualRect returns a real
    // rectangle.
    form.resize(900, 700);
    form.show();
    QTreeView* tree = child<QTreeView>(form, "CustomLogTree");
    const QModelIndex year = node({QStringLiteral("2004")});
    const QRect row = tree->visualRect(year);
    ASSERT_TRUE(row.isValid());
    // The press lands two pixels from the viewport's right edge, past the text of the year row,
    // and must still select that row and update the caption.
    QTest::mousePress(tree->viewport(), Qt::RightButton, Qt::NoModifier,
                      QPoint(tree->viewport()->width() - 2, row.center().y()));
    EXPECT_EQ(tree->currentIndex(), year);
    EXPECT_EQ(child<QLabel>(form, "Label1")->text(), QStringLiteral("All records: 2004"));
}

TEST_F(DataTreeWindowTest, PopupExpandsAndCollapsesEverything) {
    TForm1& form = open(clientsExample());
    QTreeView* tree = child<QTreeView>(form, "CustomLogTree");
    // Expand all reaches even the project nodes four levels down, and collapse all closes the root
    // itself.
    child<QAction>(*child<QMenu>(form, "TreePopup"), "Expandall1")->trigger();
    EXPECT_TRUE(tree->isExpanded(node(kClients)));
    child<QAction>(*child<QMenu>(form, "TreePopup"), "Collapseall1")->trigger();
    EXPECT_FALSE(tree->isExpanded(node({})));
}

TEST_F(DataTreeWindowTest, EmptyStoreGivesAnEmptyTreeThatSaysSo) {
    TForm1& form = open({});
    // With no records the tree has no rows at all, not even a root, and the window starts in
    // calendar mode on today.
    EXPECT_EQ(child<QTreeView>(form, "CustomLogTree")->model()->rowCount(), 0);
    EXPECT_EQ(child<QLabel>(form, "Label1")->text(), QStringLiteral("Today"));
    EXPECT_EQ(form.viewState().logViewMode, LogViewMode::CalendarDay);
    EXPECT_EQ(form.dataTree().GetDataScopeStr(), QString());
    // Neither the range call nor a tree change may leave calendar mode while there is no node to
    // show.
    form.dataTree().CustomTreeSetRange(); // nothing to restrict to
    form.dataTree().CustomLogTreeChange();
    EXPECT_EQ(form.viewState().logViewMode, LogViewMode::CalendarDay);

    // The view is resized first so the 90 by 20 pixel probe area starting at (10, 10) lies inside
    // the grabbed viewport.
    child<QTreeView>(form, "CustomLogTree")->resize(200, 100);
    const auto darkPixelsNearTheCorner = [&] {
        const QImage image = child<QTreeView>(form, "CustomLogTree")->viewport()->grab().toImage();
        int dark = 0;
        for (int y = 10; y < 30; ++y) {
            for (int x = 10; x < 100; ++x) {
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        return dark;
    };
    // More than twenty dark pixels near the top left mean the empty view paints some text where
    // rows would be.
    EXPECT_GT(darkPixelsNearTheCorner(), 20);
}

TEST_F(DataTreeWindowTest, FocusOnTheTreeSelectsTheRootAndShowsIt) {
    TForm1& form = open(clientsExample());
    child<QCalendarWidget>(form, "LogCalendar")->setSelectedDate(QDate(2004, 3, 12));
    form.calendar().LogCalendarClick();
    ASSERT_EQ(form.viewState().logViewMode, LogViewMode::CalendarDay);
    // Clearing the current index makes the Enter handler pick a node itself, and it picks the
    // root.
    child<QTreeView>(form, "CustomLogTree")->setCurrentIndex(QModelIndex());
    form.dataTree().CustomLogTreeEnter();
    EXPECT_EQ(form.viewState().logViewMode, LogViewMode::Tree);
    EXPECT_EQ(child<QTreeView>(form, "CustomLogTree")->currentIndex(), node({}));
    EXPECT_EQ(child<QLabel>(form, "Label1")->text(), QStringLiteral("All records"));
    // Tree mode on the root counts all four records, against the three of the calendar day before.
    EXPECT_EQ(child<QLabel>(form, "StatusPanel0")->text(), QStringLiteral(" Number of records: 4"));
}

TEST_F(DataTreeWindowTest, OnlyFocusFromAnotherControlRerunsTheSelection) {
    TForm1& form = open(clientsExample());
    QTreeView* tree = child<QTreeView>(form, "CustomLogTree");
    const auto focusFrom = [&](Qt::FocusReason reason) {
        // Each probe first returns to calendar mode on the 12th, so the mode afterwards shows only
        // what this focus reason did.
        form.calendar().setSelectedDay(makeDate(2004, 3, 12));
        form.calendar().LogCalendarClick();
        QFocusEvent focus(QEvent::FocusIn, reason);
        QApplication::sendEvent(tree, &focus);
        return form.viewState().logViewMode;
    };
    EXPECT_EQ(focusFrom(Qt::PopupFocusReason), LogViewMode::CalendarDay);        // its own pop-up menu closed
    EXPECT_EQ(focusFrom(Qt::ActiveWindowFocusReason), LogViewMode::CalendarDay); // the window came back
    // Focus gained by Tab or by a mouse click reruns the tree selection and so leaves calendar
    // mode.
    EXPECT_EQ(focusFrom(Qt::TabFocusReason), LogViewMode::Tree);
    EXPECT_EQ(focusFrom(Qt::MouseFocusReason), LogViewMode::Tree);
}

} // namespace
} // namespace kn::testing
