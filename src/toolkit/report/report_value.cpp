/*
 * Turns a ReportValue into printed text. Numbers go through appendNumberText, which writes fixed
 * words for NaN, infinities and zero and uses std::to_chars for every other number; texts are
 * copied as they are; truth values become True or False. toText returns a text value's own string
 * directly and builds every other kind through appendTo.
 */
#include "toolkit/report/report_value.h"

#include <charconv>
#include <cmath>

namespace kn::report {

void appendNumberText(double value, std::string& out) {
    if (std::isnan(value)) {
        out += "NAN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "INF" : "-INF";
        return;
    }
    if (value == 0) {
        out += '0'; // no "-0"
        return;
    }
    char buffer[32];
    // Whole numbers below 1e15 in magnitude go through long long, so 42.0 prints "42" with no
    // point. Every other number gets 15 significant digits in general form, so 0.1 gives "0.1" and
    // 1e20 gives "1e+20".
    const auto result = std::abs(value) < 1e15 && value == std::trunc(value)
                            ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value))
                            : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    out.append(buffer, result.ptr);
}

void ReportValue::appendTo(std::string& out) const {
    switch (kind_) {
    case Kind::Number:
        appendNumberText(number_, out);
        break;
    case Kind::Text:
        out += text_;
        break;
    case Kind::Boolean:
        out += asBoolean() ? "True" : "False";
        break;
    }
}

std::string ReportValue::toText() const {
    if (kind_ == Kind::Text) {
        return text_;
    }
    std::string out;
    appendTo(out);
    return out;
}

} // namespace kn::report
