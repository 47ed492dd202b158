/*
 * Escapes raw day-file bytes into the 7-bit combined log and restores Name and Project values from
 * it. appendEscaped alternates between copying the longest run that needs no escape and escaping
 * the one byte that ended it. unescapeValue first turns each five-byte high-byte escape back into
 * its byte, and only then collapses "^amp^" in place.
 */
#include "reporter/logstore/byte_escapes.h"

#include <cstdint>
#include <cstring>

namespace kn {

namespace {

constexpr std::string_view kAmpersandEscape = "^amp^";
constexpr std::size_t kHighByteEscapeLength = 5; // "^_", the byte, "_^"

constexpr bool needsEscape(unsigned char byte) {
    return byte >= 0x80 || byte == '&';
}

// Eight bytes at a time: most of a day file is plain ASCII without "&", which is copied as a block.
bool wordNeedsEscape(std::uint64_t word) {
    // XOR with the repeated '&' turns each '&' byte into zero. The test (x - ones) & ~x &
    // high-bits is nonzero exactly when some byte of x is zero.
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    const std::uint64_t ampersands = word ^ (kOnes * static_cast<unsigned char>('&'));
    const bool hasAmpersand = ((ampersands - kOnes) & ~ampersands & kHighBits) != 0;
    return hasAmpersand || (word & kHighBits) != 0;
}

// The word loop stops at the first word holding any byte to escape. The byte loop then finds the
// exact byte in that word, or checks the last one to seven bytes that make no whole word.
std::size_t plainPrefixLength(std::string_view bytes) {
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        if (wordNeedsEscape(word)) {
            break;
        }
    }
    while (i < bytes.size() && !needsEscape(static_cast<unsigned char>(bytes[i]))) {
        ++i;
    }
    return i;
}

// The closing "_^" is tested too, so that a name that itself holds "^_" keeps it unless "_^"
// follows two bytes later; for escaped bytes the result is the same.
bool isHighByteEscape(std::string_view text) {
    return text.size() >= kHighByteEscapeLength && text[0] == '^' && text[1] == '_' && text[3] == '_' && text[4] == '^';
}

void replaceAmpersandEscapes(std::string& text) {
    std::size_t found = text.find(kAmpersandEscape);
    if (found == std::string::npos) {
        return;
    }
    std::size_t written = found;
    // This rewrites in place from the first match. Each five-byte escape becomes one byte, so
    // written never passes read, and the text before the first match stays as it is.
    for (std::size_t read = found; read < text.size();) {
        if (text.compare(read, kAmpersandEscape.size(), kAmpersandEscape) == 0) {
            text[written++] = '&';
            read += kAmpersandEscape.size();
        } else {
            text[written++] = text[read++];
        }
    }
    text.resize(written);
}

} // namespace

void appendEscaped(std::string_view bytes, std::string& out) {
    while (!bytes.empty()) {
        const std::size_t plain = plainPrefixLength(bytes);
        out.append(bytes.data(), plain);
        bytes.remove_prefix(plain);
        if (bytes.empty()) {
            break;
        }
        const auto byte = static_cast<unsigned char>(bytes.front());
        if (byte == '&') {
            out.append(kAmpersandEscape);
        } else {
            // A byte from 0x80 up loses its high bit, so 0xC1 is written as "^_A_^". The middle
            // byte is always below 0x80.
            const char escaped[] = {'^', '_', static_cast<char>(byte - 0x80), '_', '^'};
            out.append(escaped, sizeof escaped);
        }
        bytes.remove_prefix(1);
    }
}

std::string unescapeValue(std::string_view escaped) {
    if (escaped.find('^') == std::string_view::npos) {
        return std::string(escaped); // most names hold neither escape
    }
    std::string result;
    result.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size();) {
        if (isHighByteEscape(escaped.substr(i))) {
            // XOR with 0x80 adds 128 back to the middle byte, so "^_A_^" yields 0xC1.
            result.push_back(static_cast<char>(static_cast<unsigned char>(escaped[i + 2]) ^ 0x80));
            i += kHighByteEscapeLength;
        } else {
            result.push_back(escaped[i]);
            ++i;
        }
    }
    replaceAmpersandEscapes(result);
    return result;
}

} // namespace kn
