#pragma once

#include "toolkit/report/expression.h"
#include "toolkit/report/report_style.h"

#include <string>

namespace kn::report {

// A printable element of a band: a static text or an expression evaluated each time it prints.
// Its position is relative to its band, in design pixels.
class ReportElement {
public:
    enum class Kind : std::uint8_t { Text, Expression };

    static ReportElement text(std::string name, Rect geometry, std::string caption);
    static ReportElement expression(std::string name, Rect geometry, std::string expressionText);

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }

    // The static text's caption.
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption) { caption_ = std::move(caption); }
    // The expression element's expression, parsed when it is set.
    const Expression& expression() const { return expression_; }
    void setExpression(std::string text) { expression_ = Expression(std::move(text)); }

    Rect geometry;
    Font font; // Arial 10 pt, the report font, unless set
    Alignment alignment = Alignment::Left;
    Color background = kWhite;
    bool transparent = true;
    bool wordWrap = true;
    bool autoStretch = false;
    Frame frame;
    bool resetAfterPrint = false;
    int tag = 0;

private:
    ReportElement(std::string name, Kind kind, Rect geometry);

    std::string name_;
    Kind kind_;
    std::string caption_;
    Expression expression_;
};

} // namespace kn::report
