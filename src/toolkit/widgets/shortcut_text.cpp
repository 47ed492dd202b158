/*
 * Turns Qt key codes and modifiers into shortcut texts such as "Ctrl+Alt+T", and checks whether a
 * combination may serve as a hot key. A key without a name yields an empty text, which callers use
 * to reject it.
 */
#include "toolkit/widgets/shortcut_text.h"

#include <array>

namespace kn {

namespace {

struct NamedKey {
    int key;
    const char* name;
};

// Tab and Backtab share "Tab", and Return and Enter share "Enter", so each pair reads as one key.
constexpr std::array kNamedKeys{
    NamedKey{Qt::Key_Backspace, "BkSp"}, NamedKey{Qt::Key_Tab, "Tab"},      NamedKey{Qt::Key_Backtab, "Tab"},
    NamedKey{Qt::Key_Escape, "Esc"},     NamedKey{Qt::Key_Return, "Enter"}, NamedKey{Qt::Key_Enter, "Enter"},
    NamedKey{Qt::Key_Space, "Space"},    NamedKey{Qt::Key_PageUp, "PgUp"},  NamedKey{Qt::Key_PageDown, "PgDn"},
    NamedKey{Qt::Key_End, "End"},        NamedKey{Qt::Key_Home, "Home"},    NamedKey{Qt::Key_Left, "Left"},
    NamedKey{Qt::Key_Up, "Up"},          NamedKey{Qt::Key_Right, "Right"},  NamedKey{Qt::Key_Down, "Down"},
    NamedKey{Qt::Key_Insert, "Ins"},     NamedKey{Qt::Key_Delete, "Del"},
};

} // namespace

QString shortcutKeyName(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        // Qt's codes for A to Z and 0 to 9 equal their ASCII codes, so the code itself is the
        // character.
        return QString(QChar(qtKey));
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        // F1 to F12 have consecutive codes: Key_F5 gives "F5".
        return QStringLiteral("F%1").arg(qtKey - Qt::Key_F1 + 1);
    }
    for (const NamedKey& named : kNamedKeys) {
        if (named.key == qtKey) {
            return QString::fromLatin1(named.name);
        }
    }
    return {};
}

QString modifierPrefix(Qt::KeyboardModifiers modifiers) {
    QString prefix;
    if (modifiers & Qt::ShiftModifier) {
        prefix += QStringLiteral("Shift+");
    }
    if (modifiers & Qt::ControlModifier) {
        prefix += QStringLiteral("Ctrl+");
    }
    if (modifiers & Qt::AltModifier) {
        prefix += QStringLiteral("Alt+");
    }
    return prefix;
}

QString shortcutText(Qt::KeyboardModifiers modifiers, int qtKey) {
    const QString name = shortcutKeyName(qtKey);
    // Meta is never part of a shortcut text, so any combination with it yields an empty text, like
    // an unnamed key.
    if (name.isEmpty() || modifiers.testFlag(Qt::MetaModifier)) {
        return {};
    }
    // Qt reports Shift+Tab as its own key.
    if (qtKey == Qt::Key_Backtab) {
        modifiers |= Qt::ShiftModifier;
    }
    return modifierPrefix(modifiers) + name;
}

QString hotKeyRefusal(Qt::KeyboardModifiers modifiers, int qtKey) {
    if (modifiers.testFlag(Qt::MetaModifier)) {
        return QStringLiteral("The Windows (Super) key cannot be part of a hot key. Use Shift, Ctrl or Alt with "
                              "the key.");
    }
    const bool functionKey = qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12;
    // Without Ctrl or Alt only F1 to F12 are allowed: Shift+A is refused, while Shift+F3 and F3
    // alone pass.
    if (!functionKey && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        return QStringLiteral("A hot key needs Ctrl or Alt, unless it is one of F1 to F12: this key alone would "
                              "be taken away from ordinary typing.");
    }
    return {};
}

} // namespace kn
