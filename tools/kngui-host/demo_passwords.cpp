/*
 * Password routines handed to the options dialog. Each one takes ownership of a C string passed as
 * an integer address, frees it, and returns a pointer into its own static string, which its next
 * call overwrites. Encoding XORs each byte with the repeating key and writes it as two lowercase
 * hex digits. Decoding reverses this and gives an empty string when a digit is not one the encoder
 * writes.
 */
#include "demo_passwords.h"

#include <cstdlib>
#include <string>

namespace kn {

namespace {

constexpr std::string_view kKey = "kestrin";

std::string takeBlock(std::uintptr_t block) {
    if (block == 0) {
        return {};
    }
    char* text = reinterpret_cast<char*>(block);
    std::string copy(text);
    std::free(text);
    return copy;
}

char mixed(char c, std::size_t position) {
    // The key has seven characters, so positions 0, 7 and 14 all use its first byte.
    return static_cast<char>(c ^ kKey[position % kKey.size()]);
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

} // namespace

const char* demoEncodePassword(std::uintptr_t block) {
    static std::string stored;
    const std::string text = takeBlock(block);
    constexpr char kDigits[] = "0123456789abcdef";
    stored.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(mixed(text[i], i));
        stored += kDigits[byte >> 4];
        stored += kDigits[byte & 0xF];
    }
    return stored.c_str();
}

const char* demoDecodePassword(std::uintptr_t block) {
    static std::string text;
    const std::string stored = takeBlock(block);
    text.clear();
    // The condition i + 1 < size stops at the last complete pair of digits, so an odd trailing
    // digit is ignored.
    for (std::size_t i = 0; i + 1 < stored.size(); i += 2) {
        const int high = hexValue(stored[i]);
        const int low = hexValue(stored[i + 1]);
        if (high < 0 || low < 0) {
            text.clear(); // not a stored form of ours: show no password
            break;
        }
        text += mixed(static_cast<char>(high * 16 + low), i / 2);
    }
    return text.c_str();
}

} // namespace kn
