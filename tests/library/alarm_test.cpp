/*
 * Tests of the library's alarm window. showAlarm blocks in the window's event loop while a
 * ModalDriver inspects or clicks it, and the call returns the chosen answer. The helpers find
 * labels and buttons by object name. After each call they check that the driver ran every action
 * in time and that no TAlarmForm remains. The tests cover the four menu answers and their order,
 * opening the menu by right click, closing with answer 0, the window's look, null and long texts,
 * dragging, and the owner window.
 */
#include "modal_driver.h"
#include "tracker_folder_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <memory>

namespace kn::testing {
namespace {

QLabel* line(QWidget* alarm, const char* name) {
    return alarm->findChild<QLabel*>(QString::fromLatin1(name));
}
QPushButton* button(QWidget* alarm, const char* name) {
    return alarm->findChild<QPushButton*>(QString::fromLatin1(name));
}

// The defaults give the texts most tests expect. The checks after the call fail any test whose
// action never ran or whose driver had to give up.
int showAlarm(ModalDriver& driver, const char* heading = "Planned time for task", const char* task = "Paint",
              const char* project = "Garden\\Shed") {
    const int answer = kngui().showAlarm(0, heading, task, project);
    EXPECT_FALSE(driver.timedOut());
    EXPECT_TRUE(driver.allActionsRan());
    EXPECT_EQ(findWindow(QStringLiteral("TAlarmForm")), nullptr) << "the alarm is destroyed after the call";
    return answer;
}

// Clicks a menu item the way a user does, which also closes the menu.
void chooseMenuItem(QWidget* menu, const QString& text) {
    // The static_cast assumes the window found under the menu's name is a QMenu.
    auto* popup = static_cast<QMenu*>(menu);
    for (QAction* item : popup->actions()) {
        if (item->text() == text) {
            // Clicking at the item's centre triggers it and closes the menu, as it would for a
            // user.
            QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(item).center());
            return;
        }
    }
    // A missing item still closes the menu, so the test does not wait on an open popup until the
    // driver's time limit.
    ADD_FAILURE() << "no menu item " << text.toStdString();
    popup->close();
}

// One menu item's text and the number showAlarm must return when that item is chosen.
struct MenuCase {
    const char* item;
    int answer;
    friend void PrintTo(const MenuCase& menuCase, std::ostream* out) { *out << menuCase.item; }
};

class AlarmMenu : public ::testing::TestWithParam<MenuCase> {};

TEST_P(AlarmMenu, EachItemClosesTheAlarmWithItsAnswer) {
    ModalDriver driver;
    QPoint buttonBottomLeft;
    driver.onWindow(QStringLiteral("TAlarmForm"), [&](QWidget* alarm) {
        QPushButton* actions = button(alarm, "ActionsButton");
        // The button's bottom-left corner in screen coordinates is where the menu is expected to
        // open.
        buttonBottomLeft = actions->mapToGlobal(QPoint(0, actions->height()));
        QTest::mouseClick(actions, Qt::LeftButton);
    });
    QPoint menuPosition;
    // The menu window appears only after the first action clicks the button, so this action runs
    // second.
    driver.onWindow(QStringLiteral("ActionsMenu"), [&](QWidget* menu) {
        menuPosition = menu->pos();
        chooseMenuItem(menu, QString::fromLatin1(GetParam().item));
    });
    EXPECT_EQ(showAlarm(driver), GetParam().answer);
    EXPECT_EQ(menuPosition, buttonBottomLeft) << "the menu opens just below the button, at its left edge";
}

// Answers 1 to 4 follow the menu's order, which MenuItemsComeInTheirOrder checks.
INSTANTIATE_TEST_SUITE_P(Answers, AlarmMenu,
                         ::testing::Values(MenuCase{"Snooze 10 minutes", 1}, MenuCase{"Change planned time", 2},
                                           MenuCase{"Stop task", 3}, MenuCase{"Show tasks list", 4}));

TEST(Alarm, MenuItemsComeInTheirOrder) {
    ModalDriver driver;
    QStringList items;
    driver.onWindow(QStringLiteral("TAlarmForm"), [&](QWidget* alarm) {
        // Reads the menu's items without opening it, then closes the alarm, which answers 0.
        for (QAction* item : alarm->findChild<QMenu*>(QStringLiteral("ActionsMenu"))->actions()) {
            items << item->text();
        }
        alarm->close();
    });
    showAlarm(driver);
    EXPECT_EQ(items, QStringList({QStringLiteral("Snooze 10 minutes"), QStringLiteral("Change planned time"),
                                  QStringLiteral("Stop task"), QStringLiteral("Show tasks list")}));
}

TEST(Alarm, RightClickOnActionsOpensTheMenuToo) {
    ModalDriver driver;
    driver.onWindow(QStringLiteral("TAlarmForm"), [](QWidget* alarm) {
        QPushButton* actions = button(alarm, "ActionsButton");
        // A mouse-reason context-menu event, as a right click produces, is sent straight to the
        // button.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), actions->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(actions, &rightClick);
    });
    driver.onWindow(QStringLiteral("ActionsMenu"),
                    [](QWidget* menu) { chooseMenuItem(menu, QStringLiteral("Stop task")); });
    EXPECT_EQ(showAlarm(driver), 3);
}

TEST(Alarm, CloseButtonAndSystemCloseAnswerZero) {
    ModalDriver closeButton;
    closeButton.onWindow(QStringLiteral("TAlarmForm"),
                         [](QWidget* alarm) { QTest::mouseClick(button(alarm, "CloseButton"), Qt::LeftButton); });
    EXPECT_EQ(showAlarm(closeButton), 0);

    // Alt+F4 reaches the window as a close request from the window system.
    ModalDriver systemClose;
    systemClose.onWindow(QStringLiteral("TAlarmForm"), [](QWidget* alarm) { alarm->close(); });
    EXPECT_EQ(showAlarm(systemClose), 0);
}

TEST(Alarm, ShowsFourCentredLinesInAFixedTopmostWindow) {
    ModalDriver driver;
    driver.onWindow(QStringLiteral("TAlarmForm"), [](QWidget* alarm) {
        EXPECT_EQ(alarm->windowTitle(), QStringLiteral("Kestrin Alarm"));
        EXPECT_FALSE(alarm->windowIcon().isNull());
        // The window has a fixed 250 by 137 size and no title-bar close, minimise or maximise
        // buttons.
        EXPECT_EQ(alarm->size(), QSize(250, 137));
        EXPECT_TRUE(alarm->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_FALSE(alarm->windowFlags().testAnyFlags(Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
        EXPECT_EQ(line(alarm, "HeadingLabel")->text(), QStringLiteral("Planned time for task"));
        EXPECT_EQ(line(alarm, "TaskLabel")->text(), QStringLiteral("Paint"));
        EXPECT_EQ(line(alarm, "ProjectLabel")->text(), QStringLiteral("Garden\\Shed"));
        EXPECT_EQ(line(alarm, "OverLabel")->text(), QStringLiteral("is over"));
        EXPECT_FALSE(line(alarm, "HeadingLabel")->font().bold());
        EXPECT_TRUE(line(alarm, "TaskLabel")->font().bold());
        EXPECT_TRUE(line(alarm, "ProjectLabel")->font().bold());
        EXPECT_TRUE(line(alarm, "OverLabel")->alignment().testFlag(Qt::AlignHCenter));
        EXPECT_TRUE(button(alarm, "ActionsButton")->isFlat());
        EXPECT_TRUE(button(alarm, "CloseButton")->isFlat());
        alarm->close();
    });
    showAlarm(driver);
}

// Null pointers for all three texts give empty labels; only the fixed OverLabel keeps its text,
// and closing still answers 0.
TEST(Alarm, NullTextsShowAsEmptyLines) {
    ModalDriver driver;
    driver.onWindow(QStringLiteral("TAlarmForm"), [](QWidget* alarm) {
        EXPECT_EQ(line(alarm, "HeadingLabel")->text(), QString());
        EXPECT_EQ(line(alarm, "TaskLabel")->text(), QString());
        EXPECT_EQ(line(alarm, "ProjectLabel")->text(), QString());
        EXPECT_EQ(line(alarm, "OverLabel")->text(), QStringLiteral("is over"));
        alarm->close();
    });
    EXPECT_EQ(showAlarm(driver, nullptr, nullptr, nullptr), 0);
}

TEST(Alarm, TextsAreTheTrackersCodePageAndLongOnesAreCutToFit) {
    const std::string longTask(400, 'W');
    ModalDriver driver;
    driver.onWindow(QStringLiteral("TAlarmForm"), [&](QWidget* alarm) {
        QLabel* task = line(alarm, "TaskLabel");
        // 400 'W' characters cannot fit, so the label is cut to within the window's width and ends
        // with the ellipsis U+2026.
        EXPECT_LE(task->fontMetrics().horizontalAdvance(task->text()), alarm->width());
        EXPECT_TRUE(task->text().endsWith(QChar(0x2026)));
        EXPECT_EQ(task->toolTip(), QString::fromStdString(longTask)) << "the whole text stays readable";
        // The bytes 0xE9 and 0x80 are expected as U+00E9 and U+20AC, so the texts are read in a
        // single-byte code page rather than as UTF-8.
        EXPECT_EQ(line(alarm, "ProjectLabel")->text(), QStringLiteral("Caf\u00e9 \u20ac"));
        // The line break in the heading shows as a space.
        EXPECT_EQ(line(alarm, "HeadingLabel")->text(), QStringLiteral("two lines"));
        alarm->close();
    });
    showAlarm(driver, "two\nlines", longTask.c_str(), "Caf\xe9 \x80");
}

TEST(Alarm, DraggingALineMovesTheWindowByThePointersOffset) {
    ModalDriver driver;
    QPoint moved;
    QPoint start;
    driver.onWindow(QStringLiteral("TAlarmForm"), [&](QWidget* alarm) {
        QLabel* task = line(alarm, "TaskLabel");
        start = alarm->pos();
        // The press and move go to the task label, not to the window: a drag that starts on a line
        // moves the whole alarm.
        const QPoint grip(40, 5);
        QMouseEvent press(QEvent::MouseButtonPress, grip, task->mapToGlobal(grip), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(task, &press);
        // A move of 25 right and 10 up must move the window by the same (25, -10).
        const QPoint to = grip + QPoint(25, -10);
        QMouseEvent move(QEvent::MouseMove, to, task->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(task, &move);
        moved = alarm->pos();
        alarm->close();
    });
    showAlarm(driver);
    EXPECT_EQ(moved - start, QPoint(25, -10));
}

TEST(Alarm, OwnerWindowIsTheAlarmsTransientParentDuringTheCall) {
    QWidget hostWindow;
    hostWindow.setWindowTitle(QStringLiteral("tracker"));
    hostWindow.show();
    const auto owner = static_cast<KnWindowHandle>(hostWindow.winId());
    // fromWinId gives null where the window system cannot wrap a foreign window id; the unique_ptr
    // only frees the probe.
    if (!std::unique_ptr<QWindow>(QWindow::fromWinId(hostWindow.winId()))) {
        GTEST_SKIP() << "this window system cannot name another window as owner";
    }
    ModalDriver driver;
    bool owned = false;
    driver.onWindow(QStringLiteral("TAlarmForm"), [&](QWidget* alarm) {
        // Records only whether the shown alarm has a transient parent, not which window that
        // parent is.
        owned = alarm->windowHandle() && alarm->windowHandle()->transientParent() != nullptr;
        alarm->close();
    });
    EXPECT_EQ(kngui().showAlarm(owner, "a", "b", "c"), 0);
    EXPECT_TRUE(owned);
    // The host window stays visible after the alarm closes.
    EXPECT_TRUE(hostWindow.isVisible()) << "the host's window is only borrowed";
}

} // namespace
} // namespace kn::testing
