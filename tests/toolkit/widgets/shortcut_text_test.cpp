#include "toolkit/widgets/shortcut_text.h"

#include <gtest/gtest.h>

namespace kn {
namespace {

struct ShortcutCase {
    Qt::KeyboardModifiers modifiers;
    int key;
    const char* text;
    friend void PrintTo(const ShortcutCase& shortcutCase, std::ostream* out) {
        *out << (*shortcutCase.text ? shortcutCase.text : "no name");
    }
};

class ShortcutTextCase : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(ShortcutTextCase, NamesModifiersInTheirOrderAndThenTheKey) {
    EXPECT_EQ(shortcutText(GetParam().modifiers, GetParam().key), QString::fromLatin1(GetParam().text));
}

constexpr auto kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;
constexpr auto kAll = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

INSTANTIATE_TEST_SUITE_P(
    Keys, ShortcutTextCase,
    ::testing::Values(ShortcutCase{kCtrlAlt, Qt::Key_T, "Ctrl+Alt+T"}, ShortcutCase{kAll, Qt::Key_F12, "Shift+Ctrl+Alt+F12"},
                      ShortcutCase{Qt::AltModifier | Qt::ShiftModifier, Qt::Key_7, "Shift+Alt+7"},
                      ShortcutCase{Qt::NoModifier, Qt::Key_F1, "F1"},
                      ShortcutCase{Qt::ControlModifier, Qt::Key_Backspace, "Ctrl+BkSp"},
                      ShortcutCase{Qt::ControlModifier, Qt::Key_Tab, "Ctrl+Tab"},
                      ShortcutCase{Qt::ControlModifier, Qt::Key_Backtab, "Shift+Ctrl+Tab"},
                      ShortcutCase{Qt::AltModifier, Qt::Key_Escape, "Alt+Esc"},
                      ShortcutCase{Qt::ControlModifier, Qt::Key_Return, "Ctrl+Enter"},
                      ShortcutCase{Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Enter, "Ctrl+Enter"},
                      ShortcutCase{Qt::ShiftModifier, Qt::Key_Space, "Shift+Space"},
                      ShortcutCase{kCtrlAlt, Qt::Key_PageUp, "Ctrl+Alt+PgUp"},
                      ShortcutCase{kCtrlAlt, Qt::Key_PageDown, "Ctrl+Alt+PgDn"},
                      ShortcutCase{kCtrlAlt, Qt::Key_End, "Ctrl+Alt+End"},
                      ShortcutCase{kCtrlAlt, Qt::Key_Home, "Ctrl+Alt+Home"},
                      ShortcutCase{kCtrlAlt, Qt::Key_Left, "Ctrl+Alt+Left"},
                      ShortcutCase{kCtrlAlt, Qt::Key_Up, "Ctrl+Alt+Up"},
                      ShortcutCase{kCtrlAlt, Qt::Key_Right, "Ctrl+Alt+Right"},
                      ShortcutCase{kCtrlAlt, Qt::Key_Down, "Ctrl+Alt+Down"},
                      ShortcutCase{kCtrlAlt, Qt::Key_Insert, "Ctrl+Alt+Ins"},
                      ShortcutCase{kCtrlAlt, Qt::Key_Delete, "Ctrl+Alt+Del"},
                      ShortcutCase{Qt::MetaModifier | Qt::ControlModifier, Qt::Key_A, "Ctrl+A"},
                      ShortcutCase{kCtrlAlt, Qt::Key_F13, ""}, ShortcutCase{kCtrlAlt, Qt::Key_Percent, ""},
                      ShortcutCase{kCtrlAlt, Qt::Key_Control, ""}));

} // namespace
} // namespace kn
