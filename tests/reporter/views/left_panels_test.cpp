/*
 * Tests the form's left-hand panels by clicking and pressing them with simulated mouse input and
 * checking visibility, heights, fonts and painted pixels. Each test opens the clients example
 * through the ViewsWindowTest fixture and shows the form first, so that isVisible and grab reflect
 * a real layout.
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

TEST_F(LeftPanelsTest, HeadersSwitchBetweenDataHandlingAndTree) {
    TForm1& form = open(clientsExample());
    form.show();
    // Clicking Panel12 shows pcDataHandling, grows Panel13 to 296 pixels and bolds Panel12's font;
    // clicking Panel10 hides it again and leaves Panel13 under 60 pixels.
    QTest::mouseClick(form.Panel12, Qt::LeftButton);
    EXPECT_TRUE(form.pcDataHandling->isVisible());
    EXPECT_EQ(form.Panel13->height(), 296);
    EXPECT_TRUE(form.Panel12->font().bold());
    EXPECT_FALSE(form.Panel10->font().bold());
    EXPECT_TRUE(form.SortTree->topLevelItem(0)->isExpanded());

    QTest::mouseClick(form.Panel10, Qt::LeftButton);
    EXPECT_FALSE(form.pcDataHandling->isVisible());
    EXPECT_LT(form.Panel13->height(), 60);
    EXPECT_TRUE(form.Panel10->font().bold());
    EXPECT_FALSE(form.Panel12->font().bold());
}

TEST_F(LeftPanelsTest, GripBarShowsAndHidesTheCalendar) {
    TForm1& form = open(clientsExample());
    form.show();
    // Panel2 toggles Panel5: the first click hides it and the second shows it again.
    QTest::mouseClick(form.Panel2, Qt::LeftButton);
    EXPECT_FALSE(form.Panel5->isVisible());
    QTest::mouseClick(form.Panel2, Qt::LeftButton);
    EXPECT_TRUE(form.Panel5->isVisible());
}

TEST_F(LeftPanelsTest, PanelsLookPressedWhileTheButtonIsDown) {
    TForm1& form = open(clientsExample());
    form.show();
    for (QWidget* panel : {static_cast<QWidget*>(form.Panel2), static_cast<QWidget*>(form.Panel10),
                           static_cast<QWidget*>(form.Panel12)}) {
        QTest::mousePress(panel, Qt::LeftButton);
        EXPECT_TRUE(panel->property("pressed").toBool()) << panel->objectName().toStdString();
        QTest::mouseRelease(panel, Qt::LeftButton);
        EXPECT_FALSE(panel->property("pressed").toBool()) << panel->objectName().toStdString();
    }
    QTest::mousePress(form.Panel10, Qt::LeftButton);
    // The pressed look must reach the painted pixels, not just the "pressed" property, so the
    // colour at (2, 2) while the button is down has to differ from the colour after release.
    const QColor pressed = form.Panel10->grab().toImage().pixelColor(2, 2);
    QTest::mouseRelease(form.Panel10, Qt::LeftButton);
    EXPECT_NE(form.Panel10->grab().toImage().pixelColor(2, 2), pressed);
}

} // namespace
} // namespace kn::testing
