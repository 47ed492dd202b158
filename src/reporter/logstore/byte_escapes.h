#pragma once

#include <string>
#include <string_view>

namespace kn {

// The combined log file is 7-bit text: each "&" is written as "^amp^" and each byte b from 128 to
// 255 as "^_", the byte b - 128, "_^". Appends the escaped bytes to out.
void appendEscaped(std::string_view bytes, std::string& out);

// Undoes both escapes of a Name or Project value: from left to right, each "^_" x "_^" becomes the
// byte x + 128; then every "^amp^" becomes "&".
std::string unescapeValue(std::string_view escaped);

} // namespace kn
