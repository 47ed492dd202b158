#include "reporter/report/template_text.h"

#include "platform/code_page.h"

namespace kn {

namespace {

void appendCodePoint(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The code points of a UTF-8 text; nothing for bytes that are no shortest-form UTF-8.
std::optional<std::u32string> codePoints(std::string_view utf8) {
    std::u32string codes;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || lead > 0xF4 || at + length > utf8.size()) {
            return std::nullopt;
        }
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(utf8[at + i]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            code = (code << 6) | (next & 0x3F);
        }
        constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return std::nullopt;
        }
        codes += code;
        at += length;
    }
    return codes;
}

std::optional<std::string> utf8FromUtf16(std::u16string_view wide) {
    std::string out;
    for (std::size_t at = 0; at < wide.size(); ++at) {
        char32_t code = wide[at];
        if (code >= 0xDC00 && code <= 0xDFFF) {
            return std::nullopt;
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (at + 1 >= wide.size() || wide[at + 1] < 0xDC00 || wide[at + 1] > 0xDFFF) {
                return std::nullopt;
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (wide[++at] - 0xDC00);
        }
        appendCodePoint(out, code);
    }
    return out;
}

} // namespace

TemplateValue templateText(const std::string& utf8) {
    const std::optional<std::u32string> codes = codePoints(utf8);
    std::string ansi;
    for (const char32_t code : codes.value_or(std::u32string{})) {
        const std::optional<char> byte = code < 0x10000 ? unicodeToAnsi(static_cast<char16_t>(code)) : std::nullopt;
        if (!byte) {
            return TemplateValue::utf8(utf8);
        }
        ansi += *byte;
    }
    return codes ? TemplateValue::ansi(std::move(ansi)) : TemplateValue::utf8(utf8);
}

std::optional<std::string> textOf(const TemplateValue& value) {
    switch (value.type) {
    case ValueType::String:
    case ValueType::LString: {
        std::string utf8;
        appendUtf8FromAnsi(utf8, value.text);
        return utf8;
    }
    case ValueType::WString:
        return utf8FromUtf16(value.wide);
    case ValueType::Utf8String:
        return codePoints(value.text) ? std::optional<std::string>(value.text) : std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace kn
