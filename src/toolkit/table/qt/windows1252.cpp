/*
 * Converts Windows-1252 bytes to a QString with exactly one QChar per byte, so the string is
 * allocated at its final length and written in place. Bytes below 0x80 or from 0xA0 up keep their
 * value as the code point; bytes 0x80 to 0x9F are looked up in kHighControls at byte - 0x80.
 */
#include "toolkit/table/qt/windows1252.h"

#include <array>

namespace kn::table {

namespace {

// 0x80..0x9F, where Windows-1252 differs from Latin-1; unassigned bytes map to U+FFFD.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

} // namespace

QString fromWindows1252(std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = (byte >= 0x80 && byte < 0xA0) ? QChar(kHighControls[byte - 0x80])
                                               : QChar(static_cast<char16_t>(byte));
    }
    return text;
}

} // namespace kn::table
