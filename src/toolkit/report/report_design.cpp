/*
 * Keeps the report's bands in a deque in the order they were added and finds one by name, giving
 * the first match or null when no band has that name.
 */
#include "toolkit/report/report_design.h"

#include <algorithm>

namespace kn::report {

ReportBand& ReportDesign::addBand(std::string name, BandKind kind, int height) {
    return bands_.emplace_back(std::move(name), kind, height);
}

ReportBand* ReportDesign::band(std::string_view name) {
    const auto found =
        std::find_if(bands_.begin(), bands_.end(), [&](const ReportBand& band) { return band.name() == name; });
    return found == bands_.end() ? nullptr : &*found;
}

} // namespace kn::report
