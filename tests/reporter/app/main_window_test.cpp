/*
 * Tests the state of TForm1 and TForm0 right after construction, before any load runs. It covers
 * the window title and minimum size, the menus and their captions, the visible page tabs, the
 * settings file path, the initial view mode and calendar day, and the start-up window's texts,
 * geometry and progress stepping. The fixture builds the main window over an empty temporary
 * folder with a clock fixed at 13 Mar 2004 and "dd.MM.yyyy" dates.
 */
#include "reporter/app/form1.h"
#include "reporter/app/startup_window.h"
#include "support/find_child.h"
#include "support/fixed_clock.h"
#include "support/temp_folder.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <filesystem>
#include <gtest/gtest.h>

namespace kn::testing {
namespace {

using testing::child;

// Separators become "-", so a menu's whole layout, dividers included, compares as one list.
QStringList actionTexts(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

// folder_, startup_ and clock_ are declared before form, so they are built first and form can take
// them in its initializer.
class MainWindowTest : public ::testing::Test {
protected:
    testing::TempFolder folder_;
    TForm0 startup_;
    FixedClock clock_ = testing::clockAt(2004, 3, 13);
    TForm1 form{startup_, folder_.path(), clock_, LocaleFormats{"dd.MM.yyyy"}};
};

// Captions must match exactly as listed. Help is a plain menu-bar action with no submenu.
TEST_F(MainWindowTest, MenusCarryTheirExactCaptions) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Kestrin Reporter"));
    EXPECT_EQ(form.minimumSize(), QSize(670, 555));
    EXPECT_EQ(actionTexts(form.menuBar()->actions()),
              (QStringList{QStringLiteral("File"), QStringLiteral("View"), QStringLiteral("Help")}));
    EXPECT_EQ(actionTexts(child<QMenu>(form, "File1")->actions()),
              (QStringList{QStringLiteral("Options"), QStringLiteral("Save report template..."),
                           QStringLiteral("Open report template..."), QStringLiteral("-"), QStringLiteral("Exit")}));
    EXPECT_EQ(actionTexts(child<QMenu>(form, "View1")->actions()),
              (QStringList{QStringLiteral("Show totals chart"), QStringLiteral("Showl log Gannt chart")}));
    // Both View items are checkable and start checked.
    EXPECT_TRUE(child<QAction>(form, "Showtotalschart1")->isChecked());
    EXPECT_TRUE(child<QAction>(form, "ShowllogGanntchart1")->isChecked());
    EXPECT_EQ(child<QAction>(form, "Help1")->menu(), nullptr);
}

// Only tabs that isTabVisible reports are collected. TabSheet4 must still belong to PageControl1
// whether it is shown or not.
TEST_F(MainWindowTest, PagesWithMaketTabHidden) {
    QStringList visible;
    for (int i = 0; i < child<QTabWidget>(form, "PageControl1")->count(); ++i) {
        if (child<QTabWidget>(form, "PageControl1")->isTabVisible(i)) {
            visible << child<QTabWidget>(form, "PageControl1")->tabText(i);
        }
    }
    EXPECT_EQ(visible, (QStringList{QStringLiteral("View Totals"), QStringLiteral("View Log"),
                                    QStringLiteral("Create Report"), QStringLiteral("Data Export")}));
    EXPECT_NE(child<QTabWidget>(form, "PageControl1")->indexOf(child<QWidget>(form, "TabSheet4")), -1);
    EXPECT_EQ(child<QTabWidget>(form, "pcDataHandling")->tabText(0), QStringLiteral("Grouping order"));
    EXPECT_EQ(child<QTabWidget>(form, "pcDataHandling")->tabText(1), QStringLiteral("Filter settings"));
    // The anchored pattern matches exactly StatusPanel0 and StatusPanel1.
    EXPECT_EQ(form.findChildren<QLabel*>(QRegularExpression(QStringLiteral("^StatusPanel[01]$"))).size(), 2);
}

// Settings are read from kestrin.ini in the program folder, and the view starts in calendar-day
// mode on the clock's day.
TEST_F(MainWindowTest, CreationOpensSettingsAndCalendarDayMode) {
    EXPECT_EQ(form.settings().path(), folder_.path() / "kestrin.ini");
    EXPECT_TRUE(form.calculationSwitch);
    EXPECT_FALSE(form.viewState().initialBuildSwitch);
    EXPECT_EQ(form.viewState().logViewMode, LogViewMode::CalendarDay);
    EXPECT_EQ(child<QCalendarWidget>(form, "LogCalendar")->selectedDate(), QDate(2004, 3, 13)); // the clock's today
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "kestrin.ini")); // reading never creates the file
}

TEST(StartupWindowTest, StartsWithItsInitialTexts) {
    TForm0 startup;
    EXPECT_EQ(startup.size(), QSize(250, 140));
    EXPECT_EQ(startup.Label1->text(), QStringLiteral("Consolidating days reports..."));
    EXPECT_EQ(startup.Label3->text(), QStringLiteral("0"));
    EXPECT_FALSE(startup.Label3->isVisibleTo(&startup));
    // The progress bar sits at x 1, y 64, 248 pixels wide and 10 high inside the 250 by 140
    // window.
    EXPECT_EQ(startup.ProgressBar1->geometry(), QRect(1, 64, 248, 10));
    // With maximum 9, two steps give value 2, so each step adds one.
    startup.setProgressMaximum(9);
    startup.stepProgress();
    startup.stepProgress();
    EXPECT_EQ(startup.ProgressBar1->value(), 2);
}

} // namespace
} // namespace kn::testing
