#pragma once

#include <string>
#include <string_view>

namespace kn::report {

// One value of the expression language: a number, a text or a truth value. Small texts stay
// inside the object, so evaluating a typical expression allocates nothing.
class ReportValue {
public:
    enum class Kind : unsigned char { Number, Text, Boolean };

    ReportValue() = default;
    static ReportValue number(double value) { return ReportValue(Kind::Number, value, {}); }
    static ReportValue text(std::string value) { return ReportValue(Kind::Text, 0, std::move(value)); }
    static ReportValue boolean(bool value) { return ReportValue(Kind::Boolean, value ? 1 : 0, {}); }

    Kind kind() const { return kind_; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isBoolean() const { return kind_ == Kind::Boolean; }
    double asNumber() const { return number_; }
    bool asBoolean() const { return number_ != 0; }
    const std::string& asText() const { return text_; }
    std::string& asText() { return text_; }

    // The value as it prints: numbers in their shortest exact form, truth values as True/False.
    std::string toText() const;
    // Appends the printed form without building a temporary text.
    void appendTo(std::string& out) const;

    friend bool operator==(const ReportValue&, const ReportValue&) = default;

private:
    ReportValue(Kind kind, double number, std::string text) : kind_(kind), number_(number), text_(std::move(text)) {}

    Kind kind_ = Kind::Text;
    double number_ = 0;
    std::string text_;
};

// A number as text: whole numbers without a decimal point, others with up to 15 significant digits.
void appendNumberText(double value, std::string& out);

} // namespace kn::report
