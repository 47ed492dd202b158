#pragma once

#include <QString>
#include <Qt>

namespace kn {

// The name a shortcut text gives a key: a letter or digit itself, "F1" to "F12", "BkSp", "Tab",
// "Esc", "Enter", "Space", "PgUp", "PgDn", "End", "Home", "Left", "Up", "Right", "Down", "Ins",
// "Del". Empty for any other key.
QString shortcutKeyName(int qtKey);

// "Shift+", "Ctrl+", "Alt+" in this order for the held modifiers, then the key's name.
// Empty when the key has no name; other modifiers (Meta, keypad) are not part of the text.
QString shortcutText(Qt::KeyboardModifiers modifiers, int qtKey);

// The modifier prefixes alone, as shown while only modifiers are held ("Ctrl+Alt+").
QString modifierPrefix(Qt::KeyboardModifiers modifiers);

} // namespace kn
