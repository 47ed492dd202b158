/*
 * Converts between report texts in UTF-8 and template text values. Writing prefers the ANSI code
 * page and falls back to a UTF-8 string; reading turns ANSI, UTF-16 and UTF-8 values into UTF-8
 * and gives nothing for malformed text.
 */
#include "reporter/report/template_text.h"

#include "platform/code_page.h"
#include "platform/utf8.h"

namespace kn {

namespace {

// Gives nothing for a lone low surrogate or a high one without a low after it; a pair such as D83D
// DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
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
        appendUtf8(out, code);
    }
    return out;
}

} // namespace

TemplateValue templateText(const std::string& utf8) {
    std::optional<std::string> ansi = ansiFromUtf8(utf8);
    return ansi ? TemplateValue::ansi(std::move(*ansi)) : TemplateValue::utf8(utf8);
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
        // The bytes are returned only when utf8CodePoints accepts them.
        return utf8CodePoints(value.text) ? std::optional<std::string>(value.text) : std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace kn
