#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kn {

// The UTF-8 bytes of a code point.
void appendUtf8(std::string& out, char32_t code);

// The code points of a UTF-8 text; nothing for bytes that are no shortest-form UTF-8 (a cut
// sequence, a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF).
std::optional<std::u32string> utf8CodePoints(std::string_view utf8);

} // namespace kn
