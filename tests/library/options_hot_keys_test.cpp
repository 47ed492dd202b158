/*
 * Tests the hot keys page of the options dialog. hotKeyList brings the page forward and returns
 * the list of five actions with their shortcut column. editRow selects a row and presses Enter to
 * open the capture field, JvHotKey1, over that row. Keys typed into the field replace its text.
 * Enter, or moving focus away, then accepts the shortcut or refuses it with a message that the run
 * collects in run.messages. Escape leaves the row unchanged. After a save the tests look for the
 * ...Check and shortcut keys in the [Hot keys] section.
 */
#include "options_support.h"
#include "tracker_folder_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace kn::testing {
namespace {

// The conflict warning exactly as the dialog shows it; the tests compare whole message lists
// against it.
const QString kConflict = QStringLiteral("This hot key already used. Try another combination.");

class HotKeys : public TrackerFolderTest {};

QTreeWidget* hotKeyList(QWidget* dialog) {
    // The page is selected and the dialog activated before any keyboard or focus action in the
    // tests.
    child<QTabWidget>(dialog, "Properties")->setCurrentWidget(child<QWidget>(dialog, "HotKeysSheet"));
    dialog->activateWindow();
    return child<QTreeWidget>(dialog, "ListView1");
}

QLineEdit* captureField(QWidget* dialog) {
    return child<QLineEdit>(dialog, "JvHotKey1");
}

// Opens the capture field on a row by pressing Enter in the list.
QLineEdit* editRow(QWidget* dialog, int row) {
    QTreeWidget* list = hotKeyList(dialog);
    list->setFocus();
    // Enter acts on the current item, so the row is made current first.
    list->setCurrentItem(list->topLevelItem(row));
    QTest::keyClick(list, Qt::Key_Return);
    return captureField(dialog);
}

QString shortcutOf(QWidget* dialog, int row) {
    // Column 1 holds the shortcut text, column 0 the action and its check box.
    return hotKeyList(dialog)->topLevelItem(row)->text(1);
}

// With no [Hot keys] section the master box is ticked, all five rows are checked and each has its
// Ctrl+Alt default.
TEST_F(HotKeys, WithoutTheirSectionAllFiveDefaultsAreActive) {
    runOptions([](QWidget* dialog) {
        QTreeWidget* list = hotKeyList(dialog);
        EXPECT_TRUE(child<QCheckBox>(dialog, "cbEnableHotKeys")->isChecked());
        EXPECT_TRUE(list->isEnabled());
        EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Action"));
        EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Hot keys"));
        // Fixed widths: 150 px for the action, 90 px for the shortcut.
        EXPECT_EQ(list->columnWidth(0), 150);
        EXPECT_EQ(list->columnWidth(1), 90);
        EXPECT_TRUE(captureField(dialog)->isHidden());
        const QStringList actions{QStringLiteral("Show main window"), QStringLiteral("New task"),
                                  QStringLiteral("Stop task"), QStringLiteral("Pause task"),
                                  QStringLiteral("Run KN Reporter")};
        const QStringList shortcuts{QStringLiteral("Ctrl+Alt+T"), QStringLiteral("Ctrl+Alt+N"),
                                    QStringLiteral("Ctrl+Alt+S"), QStringLiteral("Ctrl+Alt+P"),
                                    QStringLiteral("Ctrl+Alt+R")};
        ASSERT_EQ(list->topLevelItemCount(), 5);
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(list->topLevelItem(row)->text(0), actions[row]);
            EXPECT_EQ(list->topLevelItem(row)->text(1), shortcuts[row]);
            EXPECT_EQ(list->topLevelItem(row)->checkState(0), Qt::Checked);
        }
        dialog->close();
    });
}

TEST_F(HotKeys, TheEnableBoxSwitchesTheWholeList) {
    // EnableCheck=0 unchecks the master box and disables the list; PauseTaskCheck=0 unchecks row 3
    // only.
    writeFile(settingsFile(), "[Hot keys]\r\nEnableCheck=0\r\nPauseTaskCheck=0\r\n");
    runOptions([](QWidget* dialog) {
        QTreeWidget* list = hotKeyList(dialog);
        auto* enable = child<QCheckBox>(dialog, "cbEnableHotKeys");
        EXPECT_FALSE(enable->isChecked());
        EXPECT_FALSE(list->isEnabled());
        EXPECT_EQ(list->topLevelItem(3)->checkState(0), Qt::Unchecked);
        // Enter on a row of the disabled list does not open the field.
        EXPECT_TRUE(editRow(dialog, 0)->isHidden()) << "no editing while the list is disabled";
        QTest::mouseClick(enable, Qt::LeftButton, Qt::NoModifier, QPoint(6, enable->height() / 2));
        EXPECT_TRUE(list->isEnabled());
        // Unchecking row 4 is saved as RunReporterCheck=0; rows left alone are saved as 1.
        list->topLevelItem(4)->setCheckState(0, Qt::Unchecked);
        clickSave(dialog);
    });
    const std::string saved = readFile(settingsFile());
    EXPECT_NE(saved.find("EnableCheck=1\r\n"), std::string::npos);
    EXPECT_NE(saved.find("PauseTaskCheck=0\r\n"), std::string::npos);
    EXPECT_NE(saved.find("RunReporterCheck=0\r\n"), std::string::npos);
    EXPECT_NE(saved.find("ShowMainWindowCheck=1\r\n"), std::string::npos);
}

TEST_F(HotKeys, AShortcutOfAnotherRowIsRefusedAndTheRowsOwnIsAccepted) {
    const OptionsRun run = runOptions([](QWidget* dialog) {
        QLineEdit* field = editRow(dialog, 0);
        ASSERT_TRUE(field->isVisible());
        EXPECT_EQ(field->text(), QStringLiteral("Ctrl+Alt+T"));
        QTreeWidget* list = hotKeyList(dialog);
        const QRect cell = list->visualItemRect(list->topLevelItem(0));
        // The field starts at the viewport position of column 1, so it covers the shortcut cell of
        // the row being edited.
        EXPECT_EQ(field->x(), list->header()->sectionViewportPosition(1)) << "the field lies over the Hot keys cell";
        EXPECT_TRUE(field->geometry().intersects(cell));

        // Ctrl+Alt+N belongs to row 1: the field shows it, but Enter refuses it and puts back the
        // row's own Ctrl+Alt+T.
        QTest::keyClick(field, Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(field->text(), QStringLiteral("Ctrl+Alt+N"));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(field->isVisible()) << "the field stays open after a refusal";
        EXPECT_EQ(field->text(), QStringLiteral("Ctrl+Alt+T"));
        EXPECT_EQ(shortcutOf(dialog, 0), QStringLiteral("Ctrl+Alt+T"));

        // A row's own shortcut is no conflict: it is accepted and closes the field, so only one
        // message is collected.
        QTest::keyClick(field, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_FALSE(field->isVisible());
        EXPECT_EQ(shortcutOf(dialog, 0), QStringLiteral("Ctrl+Alt+T"));
        clickCancel(dialog);
    });
    EXPECT_EQ(run.messages, QStringList{kConflict});
}

TEST_F(HotKeys, EditedShortcutsAreSavedAndEscapeLeavesTheRow) {
    const OptionsRun run = runOptions([](QWidget* dialog) {
        QLineEdit* field = editRow(dialog, 0);
        QTest::keyClick(field, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
        // The text names Shift before Ctrl, whatever order the modifiers were given in, and is
        // saved in that same form.
        EXPECT_EQ(field->text(), QStringLiteral("Shift+Ctrl+F5"));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(shortcutOf(dialog, 0), QStringLiteral("Shift+Ctrl+F5"));

        field = editRow(dialog, 1);
        QTest::keyClick(field, Qt::Key_Q, Qt::ControlModifier);
        // Escape closes the field and drops the typed Ctrl+Q, so row 1 keeps Ctrl+Alt+N.
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_FALSE(field->isVisible());
        EXPECT_EQ(shortcutOf(dialog, 1), QStringLiteral("Ctrl+Alt+N"));
        EXPECT_TRUE(QApplication::activeModalWidget() == dialog) << "Escape in the field does not close the dialog";

        // A double click on the selected row opens the field too; leaving it keeps the new shortcut.
        QTreeWidget* list = hotKeyList(dialog);
        list->setCurrentItem(list->topLevelItem(2));
        const QPoint rowCentre = list->visualItemRect(list->topLevelItem(2)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre);
        ASSERT_TRUE(field->isVisible());
        QTest::keyClick(field, Qt::Key_Home, Qt::AltModifier);
        // Moving focus away from an open field accepts its shortcut, as Enter does.
        child<QCheckBox>(dialog, "cbEnableHotKeys")->setFocus(Qt::MouseFocusReason);
        EXPECT_FALSE(field->isVisible());
        EXPECT_EQ(shortcutOf(dialog, 2), QStringLiteral("Alt+Home"));
        clickSave(dialog);
    });
    EXPECT_EQ(run.answer, 1);
    EXPECT_TRUE(run.messages.isEmpty());
    const std::string saved = readFile(settingsFile());
    EXPECT_NE(saved.find("ShowMainWindow=Shift+Ctrl+F5\r\n"), std::string::npos);
    EXPECT_NE(saved.find("NewTask=Ctrl+Alt+N\r\n"), std::string::npos);
    EXPECT_NE(saved.find("StopTask=Alt+Home\r\n"), std::string::npos);
}

// A plain letter would stop the user typing it anywhere; Super+T would be stored as a bare "T".
TEST_F(HotKeys, TypingKeysWithoutCtrlOrAltAndTheSuperKeyAreRefused) {
    const OptionsRun run = runOptions([](QWidget* dialog) {
        QLineEdit* field = editRow(dialog, 0);
        // A plain T is refused with the first message; Shift+Space (message 2) and Super+T
        // (message 3) are refused too, and the field keeps Ctrl+Alt+T throughout.
        QTest::keyClick(field, Qt::Key_T);
        EXPECT_TRUE(field->isVisible()) << "the field stays open for another try";
        QTest::keyClick(field, Qt::Key_Space, Qt::ShiftModifier);
        QTest::keyClick(field, Qt::Key_T, Qt::MetaModifier);
        EXPECT_EQ(field->text(), QStringLiteral("Ctrl+Alt+T"));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(shortcutOf(dialog, 0), QStringLiteral("Ctrl+Alt+T"));

        field = editRow(dialog, 1);
        // A function key needs no modifier and is stored as the bare "F9".
        QTest::keyClick(field, Qt::Key_F9);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(shortcutOf(dialog, 1), QStringLiteral("F9")) << "a function key alone is allowed";
        clickSave(dialog);
    });
    ASSERT_EQ(run.messages.size(), 3);
    EXPECT_TRUE(run.messages.at(0).contains(QStringLiteral("Ctrl or Alt"))) << run.messages.at(0).toStdString();
    EXPECT_TRUE(run.messages.at(1).contains(QStringLiteral("Ctrl or Alt")));
    EXPECT_TRUE(run.messages.at(2).contains(QStringLiteral("Super"))) << run.messages.at(2).toStdString();
    const std::string saved = readFile(settingsFile());
    EXPECT_NE(saved.find("ShowMainWindow=Ctrl+Alt+T\r\n"), std::string::npos);
    EXPECT_NE(saved.find("NewTask=F9\r\n"), std::string::npos);
}

TEST_F(HotKeys, LeavingTheFieldWithATakenShortcutWarnsAndKeepsTheRow) {
    const OptionsRun run = runOptions([](QWidget* dialog) {
        QLineEdit* field = editRow(dialog, 4);
        // Ctrl+Alt+S is row 2's; on losing focus the field warns, closes anyway and leaves row 4
        // at Ctrl+Alt+R.
        QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
        child<QCheckBox>(dialog, "cbEnableHotKeys")->setFocus(Qt::TabFocusReason);
        EXPECT_FALSE(field->isVisible());
        EXPECT_EQ(shortcutOf(dialog, 4), QStringLiteral("Ctrl+Alt+R"));
        clickCancel(dialog);
    });
    EXPECT_EQ(run.messages, QStringList{kConflict});
}

} // namespace
} // namespace kn::testing
