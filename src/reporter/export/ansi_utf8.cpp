/*
 * Converts Windows-1252 bytes to UTF-8 one at a time and appends them to the caller's string.
 * Bytes below 0x80 pass through, 0x80 to 0x9F map through the table, and the rest keep their own
 * value as the code point.
 */
#include "reporter/export/ansi_utf8.h"

#include <array>
#include <cstdint>

namespace kn {

namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of Windows-1252 equals Latin-1.
constexpr std::array<std::uint16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

void appendUtf8FromAnsi(std::string& out, std::string_view ansi) {
    for (const char c : ansi) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
            continue;
        }
        const unsigned code = byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
        // Each code point here is at least 0x80 and fits in 16 bits, so two or three bytes
        // suffice; 0xE9 becomes C3 A9.
        if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        }
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace kn
