#pragma once

#include <QString>
#include <Qt>

namespace kn {

// The name a shortcut text gives a key: a letter or digit itself, "F1" to "F12", "BkSp", "Tab",
// "Esc", "Enter", "Space", "PgUp", "PgDn", "End", "Home", "Left", "Up", "Right", "Down", "Ins",
// "Del". Empty for any other key.
QString shortcutKeyName(int qtKey);

// "Shift+", "Ctrl+", "Alt+" in this order for the held modifiers, then the key's name.
// Empty when the key has no name or Meta (the Super key) is held, which the text cannot hold; the
// keypad flag is not part of the text.
QString shortcutText(Qt::KeyboardModifiers modifiers, int qtKey);

// Why the combination cannot be a global hot key, or empty when it can be one. Without Ctrl or Alt
// only F1 to F12 qualify: any other key would be taken from ordinary typing once registered.
QString hotKeyRefusal(Qt::KeyboardModifiers modifiers, int qtKey);

// The modifier prefixes alone, as shown while only modifiers are held ("Ctrl+Alt+").
QString modifierPrefix(Qt::KeyboardModifiers modifiers);

} // namespace kn
