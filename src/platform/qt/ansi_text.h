#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kn {

// Names in day files and texts in the settings file are bytes of the tracker's code page,
// Windows-1252; they become Unicode only at the user-interface edge. The five unassigned bytes
// map to the C1 controls of the same number (as the system's own conversion does), so every
// byte string comes back unchanged after a round trip.
QString fromAnsi(std::string_view bytes);
QString fromAnsi(const char* text); // null counts as empty

bool isAnsiText(const QString& text);
// Throws std::runtime_error naming the text and `store`, the file it is meant for ("the settings
// file"), when a character has no Windows-1252 byte.
std::string toAnsi(const QString& text, std::string_view store);
// For texts that only describe (locale designators): characters without a byte become '?'.
std::string toAnsiReplacing(const QString& text);

} // namespace kn
