/*
 * Tests the main window's left panels once the window is shown. The Panel10 and Panel12 header
 * labels switch between the tree and the pcDataHandling tab widget, the Panel2 grip bar shows and
 * hides the Panel5 calendar frame, and each panel looks pressed while the mouse button is held.
 * Each test calls form.show() first, because isVisible(), real heights and grab() depend on a
 * window actually on screen.
 */
#include "views_window_fixture.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace kn::testing {
namespace {

using LeftPanelsTest = ViewsWindowTest;

// Clicking Panel12 shows pcDataHandling and grows Panel13 to 296 pixels. Clicking Panel10 hides it
// and shrinks Panel13 below 60. The active header alone is drawn in bold.
TEST_F(LeftPanelsTest, HeadersSwitchBetweenDataHandlingAndTree) {
    TForm1& form = open(clientsExample());
    form.show();
    QTest::mouseClick(child<QLabel>(form, "Panel12"), Qt::LeftButton);
    EXPECT_TRUE(child<QTabWidget>(form, "pcDataHandling")->isVisible());
    EXPECT_EQ(child<QFrame>(form, "Panel13")->height(), 296);
    EXPECT_TRUE(child<QLabel>(form, "Panel12")->font().bold());
    EXPECT_FALSE(child<QLabel>(form, "Panel10")->font().bold());
    EXPECT_TRUE(child<QTreeWidget>(form, "SortTree")->topLevelItem(0)->isExpanded());

    QTest::mouseClick(child<QLabel>(form, "Panel10"), Qt::LeftButton);
    EXPECT_FALSE(child<QTabWidget>(form, "pcDataHandling")->isVisible());
    EXPECT_LT(child<QFrame>(form, "Panel13")->height(), 60);
    EXPECT_TRUE(child<QLabel>(form, "Panel10")->font().bold());
    EXPECT_FALSE(child<QLabel>(form, "Panel12")->font().bold());
}

TEST_F(LeftPanelsTest, GripBarShowsAndHidesTheCalendar) {
    TForm1& form = open(clientsExample());
    form.show();
    // Each click on Panel2 flips Panel5's visibility, so the second click restores it.
    QTest::mouseClick(child<QFrame>(form, "Panel2"), Qt::LeftButton);
    EXPECT_FALSE(child<QFrame>(form, "Panel5")->isVisible());
    QTest::mouseClick(child<QFrame>(form, "Panel2"), Qt::LeftButton);
    EXPECT_TRUE(child<QFrame>(form, "Panel5")->isVisible());
}

TEST_F(LeftPanelsTest, PanelsLookPressedWhileTheButtonIsDown) {
    TForm1& form = open(clientsExample());
    form.show();
    // Each panel carries a dynamic "pressed" property, set on press and cleared on release.
    // Streaming the object name shows which panel failed.
    for (QWidget* panel :
         {static_cast<QWidget*>(child<QFrame>(form, "Panel2")), static_cast<QWidget*>(child<QLabel>(form, "Panel10")),
          static_cast<QWidget*>(child<QLabel>(form, "Panel12"))}) {
        QTest::mousePress(panel, Qt::LeftButton);
        EXPECT_TRUE(panel->property("pressed").toBool()) << panel->objectName().toStdString();
        QTest::mouseRelease(panel, Qt::LeftButton);
        EXPECT_FALSE(panel->property("pressed").toBool()) << panel->objectName().toStdString();
    }
    // The pixel at (2, 2) of a grab must differ between held and released, so the property change
    // has to restyle the panel as well as flag it.
    QTest::mousePress(child<QLabel>(form, "Panel10"), Qt::LeftButton);
    const QColor pressed = child<QLabel>(form, "Panel10")->grab().toImage().pixelColor(2, 2);
    QTest::mouseRelease(child<QLabel>(form, "Panel10"), Qt::LeftButton);
    EXPECT_NE(child<QLabel>(form, "Panel10")->grab().toImage().pixelColor(2, 2), pressed);
}

} // namespace
} // namespace kn::testing
