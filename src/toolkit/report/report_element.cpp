/*
 * Builds the two kinds of element through named factories: a text element keeps its caption, and
 * an expression element parses its text through setExpression. The constructor is private, so code
 * outside the class makes elements through these factories.
 */
#include "toolkit/report/report_element.h"

namespace kn::report {

ReportElement::ReportElement(std::string name, Kind kind, Rect geometry)
    : geometry(geometry), name_(std::move(name)), kind_(kind) {}

ReportElement ReportElement::text(std::string name, Rect geometry, std::string caption) {
    ReportElement element(std::move(name), Kind::Text, geometry);
    element.caption_ = std::move(caption);
    return element;
}

ReportElement ReportElement::expression(std::string name, Rect geometry, std::string expressionText) {
    ReportElement element(std::move(name), Kind::Expression, geometry);
    element.setExpression(std::move(expressionText));
    return element;
}

} // namespace kn::report
