/*
 * Converts between Windows-1252 byte strings and QString one character at a time, through
 * ansiToUnicode and unicodeToAnsi. Characters with no byte are handled in three ways: isAnsiText
 * reports them, toAnsiReplacing writes '?', and toAnsi throws.
 */
#include "platform/qt/ansi_text.h"

#include "platform/code_page.h"

#include <stdexcept>

namespace kn {

QString fromAnsi(std::string_view bytes) {
    QString text;
    // Each byte becomes one QChar, so the byte count is the exact length.
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char byte : bytes) {
        text += QChar(ansiToUnicode(static_cast<unsigned char>(byte)));
    }
    return text;
}

QString fromAnsi(const char* text) {
    return text ? fromAnsi(std::string_view(text)) : QString();
}

bool isAnsiText(const QString& text) {
    for (const QChar c : text) {
        if (!unicodeToAnsi(c.unicode())) {
            return false;
        }
    }
    return true;
}

std::string toAnsiReplacing(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        // A character without a byte becomes '?', so the result has one byte per QChar.
        bytes += unicodeToAnsi(c.unicode()).value_or('?');
    }
    return bytes;
}

std::string toAnsi(const QString& text, std::string_view store) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        const auto byte = unicodeToAnsi(c.unicode());
        if (!byte) {
            // toStdString puts the whole text into the message as UTF-8.
            throw std::runtime_error("The text \"" + text.toStdString() + "\" holds characters that " +
                                     std::string(store) + " cannot store.");
        }
        bytes += *byte;
    }
    return bytes;
}

} // namespace kn
