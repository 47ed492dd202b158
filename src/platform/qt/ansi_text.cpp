#include "platform/qt/ansi_text.h"

#include <array>
#include <optional>
#include <stdexcept>

namespace kn {

namespace {

// Bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::optional<char> ansiByte(char16_t unit) {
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

} // namespace

QString fromAnsi(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        text += QChar(value >= 0x80 && value < 0xA0 ? kHighControls[value - 0x80] : char16_t{value});
    }
    return text;
}

QString fromAnsi(const char* text) { return text ? fromAnsi(std::string_view(text)) : QString(); }

bool isAnsiText(const QString& text) {
    for (const QChar c : text) {
        if (!ansiByte(c.unicode())) {
            return false;
        }
    }
    return true;
}

std::string toAnsiReplacing(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        bytes += ansiByte(c.unicode()).value_or('?');
    }
    return bytes;
}

std::string toAnsi(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        const auto byte = ansiByte(c.unicode());
        if (!byte) {
            throw std::runtime_error("The text \"" + text.toStdString() +
                                     "\" holds characters that the settings file cannot store.");
        }
        bytes += *byte;
    }
    return bytes;
}

} // namespace kn
