#include "toolkit/report/report_pages.h"

#include <limits>

namespace kn::report {

ReportPages::ReportPages(ReportDesign& design, ReportDataSource& source, TextMeasurer& measurer, RunInfo info)
    : paginator_(design, source, measurer, std::move(info)) {}

const PageLayout* ReportPages::page(int index) {
    while (!complete_ && index >= laidOut()) {
        PageLayout next;
        if (paginator_.nextPage(next)) {
            pages_.push_back(std::move(next));
        } else {
            complete_ = true;
        }
    }
    return index >= 0 && index < laidOut() ? &pages_[index] : nullptr;
}

int ReportPages::count() {
    page(std::numeric_limits<int>::max());
    return laidOut();
}

} // namespace kn::report
