/*
 * Tests the grouping-order page of the main window through its widgets: the SortTree holding the
 * chain of grouping levels, the SortUp and SortDown buttons, drag and drop onto the tree's
 * viewport, the short and expanded date radio buttons, and Button4, which applies the chain to the
 * display log. Each test opens the clients example through the ViewsWindowTest fixture and acts
 * with QTest clicks or hand-built drag events. It then reads the order back with sortChain() and
 * compares it with space-separated word lists. Items sit nested below the top-level one, so
 * lookups of a caption search recursively.
 */
#include "reporter/views/display/display_log.h"
#include "views_window_fixture.h"

#include <QApplication>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace kn::testing {
namespace {

// The order the clients example opens with, and the one the expanded date mode must restore.
const QStringList kDefaultChain = {QStringLiteral("Year"), QStringLiteral("Month"), QStringLiteral("Day"),
                                   QStringLiteral("Project"), QStringLiteral("Task")};

// Splits on single spaces only, so "Year Day Month" gives three entries. A doubled space would add
// an empty entry and fail the comparison.
QStringList words(const char* text) {
    return QString::fromLatin1(text).split(QLatin1Char(' '));
}

using GroupingPageTest = ViewsWindowTest;

// Moving Day up from index 2 to index 1 gives Year Day Month Project Task. Two moves down then
// take it from index 1 to index 3, behind Project.
TEST_F(GroupingPageTest, UpAndDownMoveTheSelectedItemAndKeepItSelected) {
    TForm1& form = open(clientsExample());
    ASSERT_EQ(sortChain(), kDefaultChain);

    selectSortItem(QStringLiteral("Day"));
    QTest::mouseClick(child<QPushButton>(form, "SortUp"), Qt::LeftButton);
    EXPECT_EQ(sortChain(), words("Year Day Month Project Task"));
    EXPECT_EQ(child<QTreeWidget>(form, "SortTree")->currentItem()->text(0), QStringLiteral("Day"));

    QTest::mouseClick(child<QPushButton>(form, "SortDown"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(form, "SortDown"), Qt::LeftButton);
    EXPECT_EQ(sortChain(), words("Year Month Project Day Task"));

    // At the ends the buttons change nothing, because Year is already first and Task already last.
    selectSortItem(QStringLiteral("Year"));
    QTest::mouseClick(child<QPushButton>(form, "SortUp"), Qt::LeftButton);
    selectSortItem(QStringLiteral("Task"));
    QTest::mouseClick(child<QPushButton>(form, "SortDown"), Qt::LeftButton);
    EXPECT_EQ(sortChain(), words("Year Month Project Day Task")); // the ends do not move

    // With no current item SortUp has nothing to move, and the click must leave the chain as it
    // was.
    child<QTreeWidget>(form, "SortTree")->setCurrentItem(nullptr);
    QTest::mouseClick(child<QPushButton>(form, "SortUp"), Qt::LeftButton);
    EXPECT_EQ(sortChain(), words("Year Month Project Day Task"));
}

TEST_F(GroupingPageTest, DropMovesTheSelectedItemToTheTargetsPlace) {
    TForm1& form = open(clientsExample());
    QTreeWidget* list = child<QTreeWidget>(form, "SortTree");
    QWidget* viewport = list->viewport();
    // Sends enter, move and drop events straight to the viewport at the centre of the target
    // item's rectangle. The mime data is empty, so the page has to move the tree's selected item
    // rather than anything carried by the drag.
    const auto dropOnto = [&](const QString& target) {
        QTreeWidgetItem* item = list->findItems(target, Qt::MatchExactly | Qt::MatchRecursive).value(0);
        const QPoint at = list->visualItemRect(item).center();
        QMimeData mime;
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDragMoveEvent over(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &over);
        EXPECT_TRUE(over.isAccepted()); // every drag over the list is accepted
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        EXPECT_EQ(drop.dropAction(), Qt::CopyAction); // the view itself must not remove the dragged item
    };

    // Task dropped on Year at index 0 takes index 0, and the others shift one place down.
    selectSortItem(QStringLiteral("Task"));
    dropOnto(QStringLiteral("Year"));
    EXPECT_EQ(sortChain(), words("Task Year Month Day Project"));

    // Year at index 1 dropped on Project at index 4 ends at index 4, so the moved item takes the
    // target's old index even though removing it first shifted Project to index 3.
    selectSortItem(QStringLiteral("Year"));
    dropOnto(QStringLiteral("Project"));
    EXPECT_EQ(sortChain(), words("Task Month Day Project Year"));

    // Dropping an item on itself leaves the chain unchanged.
    selectSortItem(QStringLiteral("Day"));
    dropOnto(QStringLiteral("Day"));
    EXPECT_EQ(sortChain(), words("Task Month Day Project Year"));
}

// Short mode replaces the Year, Month and Day levels by one Date level ahead of Project and Task.
// Expanded mode brings back the three levels in their default order.
TEST_F(GroupingPageTest, ShortAndExpandedRewriteTheDateItems) {
    TForm1& form = open(clientsExample());
    QTest::mouseClick(child<QRadioButton>(form, "RadioDateShort"), Qt::LeftButton);
    EXPECT_EQ(sortChain(), words("Date Project Task"));
    QTest::mouseClick(child<QRadioButton>(form, "RadioDateShort"),
                      Qt::LeftButton); // already checked: acts only on becoming checked
    EXPECT_EQ(sortChain(), words("Date Project Task"));
    // A click on the already checked button keeps it checked and leaves the other one unchecked.
    EXPECT_TRUE(child<QRadioButton>(form, "RadioDateShort")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(form, "RadioDateExpanded")->isChecked());
    QTest::mouseClick(child<QRadioButton>(form, "RadioDateExpanded"), Qt::LeftButton);
    EXPECT_EQ(sortChain(), kDefaultChain);
}

// Collapsing the top item is undone at once, which the check right after the call shows. The
// deepest item's parent is expanded too, so every level stays visible.
TEST_F(GroupingPageTest, TheChainStaysExpanded) {
    TForm1& form = open(clientsExample());
    QTreeWidgetItem* year = child<QTreeWidget>(form, "SortTree")->topLevelItem(0);
    child<QTreeWidget>(form, "SortTree")->collapseItem(year);
    EXPECT_TRUE(year->isExpanded());
    EXPECT_TRUE(child<QTreeWidget>(form, "SortTree")
                    ->findItems(QStringLiteral("Task"), Qt::MatchExactly | Qt::MatchRecursive)
                    .value(0)
                    ->parent()
                    ->isExpanded());
}

// After short mode and Button4 the display log groups on three levels. Its key starts with
// RecordDate and continues with Project, Name, TimeStart and TaskId. node() then reaches a date, a
// project and a client in turn, e.g. 12.03.2004, Clients, Acme.
TEST_F(GroupingPageTest, ApplyRegroupsTheTreeAndTheKey) {
    TForm1& form = open(clientsExample());
    QTest::mouseClick(child<QRadioButton>(form, "RadioDateShort"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(form, "Button4"), Qt::LeftButton);
    EXPECT_EQ(form.displayLog->groupingDepth(), 3);
    EXPECT_EQ(form.displayLog->keyFieldNames(),
              (std::vector<std::string>{"RecordDate", "Project", "Name", "TimeStart", "TaskId"}));
    EXPECT_TRUE(node({QStringLiteral("12.03.2004"), QStringLiteral("Clients"), QStringLiteral("Acme")}).isValid());
    // In the clients example the node reached with no captions holds two rows after regrouping.
    EXPECT_EQ(child<QTreeView>(form, "CustomLogTree")->model()->rowCount(node({})), 2);
}

} // namespace
} // namespace kn::testing
