/*
 * Stores a band's elements in a deque so the references addElement returns stay valid, and finds
 * an element by name with a linear search that gives the first match or null.
 */
#include "toolkit/report/report_band.h"

#include <algorithm>

namespace kn::report {

ReportBand::ReportBand(std::string name, BandKind kind, int height)
    : height(height), name_(std::move(name)), kind_(kind) {}

ReportElement& ReportBand::addElement(ReportElement element) {
    return elements_.emplace_back(std::move(element));
}

ReportElement* ReportBand::element(std::string_view name) {
    const auto found = std::find_if(elements_.begin(), elements_.end(),
                                    [&](const ReportElement& element) { return element.name() == name; });
    return found == elements_.end() ? nullptr : &*found;
}

} // namespace kn::report
