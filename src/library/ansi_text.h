#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace kn {

// Texts cross the library's edge and live in the settings file in the tracker's code page,
// Windows-1252. Its five unassigned bytes map to the C1 controls of the same number (as the system's
// own conversion does), so every byte string comes back unchanged after a round trip.
QString fromAnsi(std::string_view bytes);
QString fromAnsi(const char* text); // null counts as empty

bool isAnsiText(const QString& text);
// Throws std::runtime_error naming the text when a character has no Windows-1252 byte.
std::string toAnsi(const QString& text);

} // namespace kn
