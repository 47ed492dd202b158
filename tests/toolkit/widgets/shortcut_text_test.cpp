/*
 * Tests shortcutText and hotKeyRefusal. shortcutText names Shift, Ctrl and Alt in that fixed order
 * and then the key, uses short names for some keys, and returns an empty text for keys or
 * combinations without a name. hotKeyRefusal returns a non-empty reason for combinations a hot key
 * must not use. The PrintTo friends give googletest readable names for the parameters.
 */
#include "toolkit/widgets/shortcut_text.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

struct ShortcutCase {
    Qt::KeyboardModifiers modifiers;
    int key;
    const char* text;
    // googletest prints a parameter through this PrintTo, and an empty text appears as "no name".
    friend void PrintTo(const ShortcutCase& shortcutCase, std::ostream* out) {
        *out << (*shortcutCase.text ? shortcutCase.text : "no name");
    }
};

class ShortcutTextCase : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(ShortcutTextCase, NamesModifiersInTheirOrderAndThenTheKey) {
    // Cases with an empty text expect an empty QString, the result for a combination without a
    // name.
    EXPECT_EQ(shortcutText(GetParam().modifiers, GetParam().key), QString::fromLatin1(GetParam().text));
}

constexpr auto kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;
constexpr auto kAll = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// The order is fixed whatever flags are given, so Alt|Shift with 7 gives "Shift+Alt+7". Backtab
// adds Shift, and Return and keypad Enter both give "Enter". Meta with Ctrl, F13, Percent or a
// modifier key alone give no name.
INSTANTIATE_TEST_SUITE_P(
    Keys, ShortcutTextCase,
    ::testing::Values(
        ShortcutCase{kCtrlAlt, Qt::Key_T, "Ctrl+Alt+T"}, ShortcutCase{kAll, Qt::Key_F12, "Shift+Ctrl+Alt+F12"},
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
        ShortcutCase{kCtrlAlt, Qt::Key_PageDown, "Ctrl+Alt+PgDn"}, ShortcutCase{kCtrlAlt, Qt::Key_End, "Ctrl+Alt+End"},
        ShortcutCase{kCtrlAlt, Qt::Key_Home, "Ctrl+Alt+Home"}, ShortcutCase{kCtrlAlt, Qt::Key_Left, "Ctrl+Alt+Left"},
        ShortcutCase{kCtrlAlt, Qt::Key_Up, "Ctrl+Alt+Up"}, ShortcutCase{kCtrlAlt, Qt::Key_Right, "Ctrl+Alt+Right"},
        ShortcutCase{kCtrlAlt, Qt::Key_Down, "Ctrl+Alt+Down"}, ShortcutCase{kCtrlAlt, Qt::Key_Insert, "Ctrl+Alt+Ins"},
        ShortcutCase{kCtrlAlt, Qt::Key_Delete, "Ctrl+Alt+Del"},
        ShortcutCase{Qt::MetaModifier | Qt::ControlModifier, Qt::Key_A, ""}, ShortcutCase{kCtrlAlt, Qt::Key_F13, ""},
        ShortcutCase{kCtrlAlt, Qt::Key_Percent, ""}, ShortcutCase{kCtrlAlt, Qt::Key_Control, ""}));

struct RefusalCase {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    int key;
    bool refused;
    friend void PrintTo(const RefusalCase& refusalCase, std::ostream* out) { *out << refusalCase.name; }
};

class HotKeyRefusalCase : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(HotKeyRefusalCase, KeepsOrdinaryTypingAndTheSuperKeyOut) {
    // A non-empty reason means refused, and an empty one means allowed.
    EXPECT_EQ(!hotKeyRefusal(GetParam().modifiers, GetParam().key).isEmpty(), GetParam().refused);
}

// Without Ctrl or Alt, letters, digits, Space, Tab, Backspace, Delete, arrows and Shift+Return are
// refused, even with Shift. Meta is refused alongside Ctrl+Alt and with function keys too.
// Function keys pass alone or with Shift, Ctrl or Alt lets letters and digits through, and
// Shift+Ctrl+Alt+Space passes.
INSTANTIATE_TEST_SUITE_P(Keys, HotKeyRefusalCase,
                         ::testing::Values(RefusalCase{"Letter", Qt::NoModifier, Qt::Key_T, true},
                                           RefusalCase{"ShiftLetter", Qt::ShiftModifier, Qt::Key_T, true},
                                           RefusalCase{"Digit", Qt::NoModifier, Qt::Key_5, true},
                                           RefusalCase{"Space", Qt::NoModifier, Qt::Key_Space, true},
                                           RefusalCase{"ShiftEnter", Qt::ShiftModifier, Qt::Key_Return, true},
                                           RefusalCase{"Tab", Qt::NoModifier, Qt::Key_Tab, true},
                                           RefusalCase{"ShiftTab", Qt::NoModifier, Qt::Key_Backtab, true},
                                           RefusalCase{"Backspace", Qt::NoModifier, Qt::Key_Backspace, true},
                                           RefusalCase{"ShiftDelete", Qt::ShiftModifier, Qt::Key_Delete, true},
                                           RefusalCase{"Arrow", Qt::NoModifier, Qt::Key_Left, true},
                                           RefusalCase{"SuperLetter", Qt::MetaModifier, Qt::Key_T, true},
                                           RefusalCase{"SuperCtrlAltLetter", Qt::MetaModifier | kCtrlAlt, Qt::Key_T,
                                                       true},
                                           RefusalCase{"SuperF5", Qt::MetaModifier, Qt::Key_F5, true},
                                           RefusalCase{"F1", Qt::NoModifier, Qt::Key_F1, false},
                                           RefusalCase{"ShiftF12", Qt::ShiftModifier, Qt::Key_F12, false},
                                           RefusalCase{"CtrlLetter", Qt::ControlModifier, Qt::Key_T, false},
                                           RefusalCase{"AltDigit", Qt::AltModifier, Qt::Key_5, false},
                                           RefusalCase{"ShiftCtrlAltSpace", kAll, Qt::Key_Space, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kn::testing
