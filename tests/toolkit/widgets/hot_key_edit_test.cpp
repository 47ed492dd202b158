/*
 * Tests HotKeyEdit, a field that captures a key combination as shortcut text instead of typing it.
 * The fixture puts the field and a plain QLineEdit in a shown window, waits until the window is
 * active, focuses the field and starts it at Ctrl+Alt+T. The tests cover six things: capture with
 * its signal, refusals with a reason, the display of held modifiers, the Enter, Escape and
 * Backspace handling, naming shifted digits by scan code, and keeping combinations away from
 * window shortcuts and focus moves. They also check that a focus loss is reported with its reason.
 */
#include "toolkit/widgets/hot_key_edit.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace kn::testing {
namespace {

class HotKeyEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        field = new HotKeyEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        // Until the window is active, focus and key events may not reach the field; the ASSERT
        // ends the test if activation never comes.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        field->setShortcut(QStringLiteral("Ctrl+Alt+T"));
    }

    // Window systems report the modifiers held before the event; Qt turns them into those after it.
    void press(int key, Qt::KeyboardModifiers modifiers, quint32 scanCode = 0) {
        // The scan code goes in as the native scan code, while the native key and native modifiers
        // stay 0.
        QKeyEvent event(QEvent::KeyPress, key, modifiers, scanCode, 0, 0);
        QApplication::sendEvent(field, &event);
    }
    void release(int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(field, &event);
    }

    QWidget window;
    HotKeyEdit* field = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(HotKeyEditTest, CapturesAKeyCombinationInsteadOfText) {
    QSignalSpy edited(field, &HotKeyEdit::shortcutEdited);
    // An accepted combination becomes both the shortcut and the shown text, and emits
    // shortcutEdited once with that text.
    QTest::keyClick(field, Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(field->shortcut(), QStringLiteral("Ctrl+Alt+N"));
    EXPECT_EQ(field->text(), QStringLiteral("Ctrl+Alt+N"));
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.at(0).at(0).toString(), QStringLiteral("Ctrl+Alt+N"));

    QTest::keyClick(field, Qt::Key_Percent, Qt::ControlModifier);
    EXPECT_EQ(field->shortcut(), QStringLiteral("Ctrl+Alt+N")) << "a key without a name is ignored";
    QTest::keyClick(field, Qt::Key_F7);
    EXPECT_EQ(field->shortcut(), QStringLiteral("F7")) << "function keys need no modifier";
}

// A key that types or edits, held without Ctrl or Alt, would be lost to every other program once
// registered; a Super key would be dropped from the text. Both are refused with their reason.
TEST_F(HotKeyEditTest, RefusesOrdinaryTypingKeysAndTheSuperKey) {
    QSignalSpy refused(field, &HotKeyEdit::refused);
    QSignalSpy edited(field, &HotKeyEdit::shortcutEdited);
    // keyClicks sends x, 5 and space as three clicks. With Shift+A, Shift+Return and Left that
    // makes six refusals, and the two Super combinations make eight; none of them changes the
    // shortcut.
    QTest::keyClicks(field, QStringLiteral("x5 "));
    QTest::keyClick(field, Qt::Key_A, Qt::ShiftModifier);
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(field, Qt::Key_Left);
    EXPECT_EQ(refused.count(), 6);
    QTest::keyClick(field, Qt::Key_T, Qt::MetaModifier);
    QTest::keyClick(field, Qt::Key_T, Qt::MetaModifier | Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(refused.count(), 8);
    EXPECT_TRUE(refused.at(0).at(0).toString().contains(QStringLiteral("Ctrl or Alt")));
    EXPECT_TRUE(refused.at(7).at(0).toString().contains(QStringLiteral("Super")));
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(field->shortcut(), QStringLiteral("Ctrl+Alt+T"));
    EXPECT_EQ(field->text(), QStringLiteral("Ctrl+Alt+T"));
}

TEST_F(HotKeyEditTest, ShowsHeldModifiersUntilTheyAreLetGo) {
    press(Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(field->text(), QStringLiteral("Ctrl+"));
    // press passes the modifiers held before the key, so Alt pressed with Ctrl shows "Ctrl+Alt+".
    // The Control release, sent with Ctrl and Alt, leaves only Alt: "Alt+".
    press(Qt::Key_Alt, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("Ctrl+Alt+"));
    release(Qt::Key_Control, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(field->text(), QStringLiteral("Alt+"));
    release(Qt::Key_Alt, Qt::AltModifier);
    // Once every modifier is released, the stored shortcut shows again, unchanged.
    EXPECT_EQ(field->text(), QStringLiteral("Ctrl+Alt+T"));
    EXPECT_EQ(field->shortcut(), QStringLiteral("Ctrl+Alt+T"));
}

TEST_F(HotKeyEditTest, EnterAndEscapeAloneEndTheCaptureAndBackspaceClearsIt) {
    QSignalSpy accepted(field, &HotKeyEdit::accepted);
    QSignalSpy cancelled(field, &HotKeyEdit::cancelled);
    // Return and keypad Enter without a modifier each emit accepted, and Escape emits cancelled;
    // none of them change the shortcut.
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(accepted.count(), 2);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(field->shortcut(), QStringLiteral("Ctrl+Alt+T"));

    QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(field->shortcut(), QStringLiteral("Ctrl+Enter")) << "with a modifier Enter is captured";
    EXPECT_EQ(accepted.count(), 2);

    // Backspace alone clears the shortcut to an empty string.
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->shortcut(), QString());
}

TEST_F(HotKeyEditTest, ShiftedDigitsAreNamedByTheirKeyNotTheirCharacter) {
    constexpr quint32 kDigitThreeKeyCode = 12;
    // Qt reports the shifted character as Key_NumberSign; the field names the key from the scan
    // code instead, as "3".
    press(Qt::Key_NumberSign, Qt::ShiftModifier | Qt::ControlModifier, kDigitThreeKeyCode);
    EXPECT_EQ(field->shortcut(), QStringLiteral("Shift+Ctrl+3"));
}

TEST_F(HotKeyEditTest, TheWindowsShortcutsDoNotStealTheCombination) {
    QShortcut save(QKeySequence(QStringLiteral("Ctrl+S")), &window);
    QSignalSpy activated(&save, &QShortcut::activated);
    // Ctrl+S goes to the field rather than the window's QShortcut, and Ctrl+Tab is captured
    // without moving the focus.
    QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(activated.count(), 0);
    EXPECT_EQ(field->shortcut(), QStringLiteral("Ctrl+S"));

    QTest::keyClick(field, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(field->shortcut(), QStringLiteral("Ctrl+Tab"));
    EXPECT_TRUE(field->hasFocus());
}

TEST_F(HotKeyEditTest, ReportsLosingTheFocusWithItsReason) {
    QSignalSpy lost(field, &HotKeyEdit::focusLost);
    // Moving the focus to the other edit by mouse emits focusLost once, carrying
    // Qt::MouseFocusReason.
    other->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(lost.count(), 1);
    EXPECT_EQ(lost.at(0).at(0).value<Qt::FocusReason>(), Qt::MouseFocusReason);
}

} // namespace
} // namespace kn::testing
