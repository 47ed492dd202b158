#pragma once

#include "toolkit/report/expression.h"
#include "toolkit/report/report_element.h"
#include "toolkit/report/report_style.h"

#include <deque>
#include <functional>
#include <string>

namespace kn::report {

enum class BandKind : std::uint8_t {
    PageHeader,
    Title,
    Child, // prints right after its parent band
    ColumnHeader,
    GroupHeader,
    GroupFooter,
    Detail,
    Summary,
    PageFooter,
};

// A horizontal strip of the report. Heights are in design pixels; a band of height 0 prints
// nothing but still runs its before-print hook.
class ReportBand {
public:
    ReportBand(std::string name, BandKind kind, int height);

    const std::string& name() const { return name_; }
    BandKind kind() const { return kind_; }

    // Elements keep their addresses while more are added.
    ReportElement& addElement(ReportElement element);
    const std::deque<ReportElement>& elements() const { return elements_; }
    std::deque<ReportElement>& elements() { return elements_; }
    ReportElement* element(std::string_view name);

    // A group header starts a new group whenever the value of this expression changes.
    const Expression& groupExpression() const { return groupExpression_; }
    void setGroupExpression(std::string text) { groupExpression_ = Expression(std::move(text)); }

    int height = 0;
    int width = 718;
    Color color = kWhite;
    Frame frame;
    int tag = 0;
    ReportBand* parent = nullptr; // of a child band
    ReportBand* footer = nullptr; // of a group header
    // Runs just before the band prints, with the data source on the band's row; it may change
    // the height.
    std::function<void(ReportBand&)> beforePrint;

private:
    std::string name_;
    BandKind kind_;
    std::deque<ReportElement> elements_;
    Expression groupExpression_;
};

} // namespace kn::report
