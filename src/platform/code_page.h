#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kn {

// Windows-1252, the code page of the day files and settings. The five unassigned bytes map to the
// C1 controls of the same number, so every byte has a character and comes back unchanged.
char16_t ansiToUnicode(unsigned char byte);
// The byte of a character; nothing for a character the code page cannot hold.
std::optional<char> unicodeToAnsi(char16_t unit);

// Windows-1252 bytes as UTF-8 (for file formats that hold Unicode).
void appendUtf8FromAnsi(std::string& out, std::string_view ansi);
// UTF-8 as Windows-1252 bytes; nothing when the text is no UTF-8 or holds a character the code
// page cannot hold.
std::optional<std::string> ansiFromUtf8(std::string_view utf8);

} // namespace kn
