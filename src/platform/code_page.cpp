/*
 * Converts between Windows-1252 bytes and Unicode: bytes 0x80 to 0x9F go through a 32-entry table,
 * every other byte equals its code point, and the UTF-8 helpers apply this one character at a
 * time.
 */
#include "platform/code_page.h"

#include "platform/utf8.h"

#include <array>

namespace kn {

namespace {

// Bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls{0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

char16_t ansiToUnicode(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t{byte};
}

std::optional<char> unicodeToAnsi(char16_t unit) {
    // These ranges map to the same byte value; anything else is found, if at all, by a linear
    // search of the table, whose index i gives byte 0x80 + i.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
        return static_cast<char>(unit);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == unit) {
            return static_cast<char>(0x80 + i);
        }
    }
    return std::nullopt;
}

void appendUtf8FromAnsi(std::string& out, std::string_view ansi) {
    for (const char c : ansi) {
        appendUtf8(out, ansiToUnicode(static_cast<unsigned char>(c)));
    }
}

std::optional<std::string> ansiFromUtf8(std::string_view utf8) {
    const std::optional<std::u32string> codes = utf8CodePoints(utf8);
    if (!codes) {
        return std::nullopt;
    }
    std::string ansi;
    for (const char32_t code : *codes) {
        // Code points from 0x10000 up are refused before the cast to one UTF-16 unit, which would
        // otherwise cut them down to an unrelated character.
        const std::optional<char> byte = code < 0x10000 ? unicodeToAnsi(static_cast<char16_t>(code)) : std::nullopt;
        // One character the code page cannot hold fails the whole text; no partial result is
        // returned.
        if (!byte) {
            return std::nullopt;
        }
        ansi += *byte;
    }
    return ansi;
}

} // namespace kn
