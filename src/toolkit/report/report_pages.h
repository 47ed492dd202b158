#pragma once

#include "toolkit/report/paginator.h"

#include <vector>

namespace kn::report {

// The pages of one report run, laid out as they are first asked for and kept for paging back
// and forth in a preview.
class ReportPages {
public:
    ReportPages(ReportDesign& design, ReportDataSource& source, TextMeasurer& measurer, RunInfo info);

    // The page at a zero-based index, laying out the pages before it as needed; null past the end.
    const PageLayout* page(int index);
    int laidOut() const { return static_cast<int>(pages_.size()); }
    // A page laid out already; null when it is not (yet).
    const PageLayout* laidOutPage(int index) const {
        return index >= 0 && index < laidOut() ? &pages_[static_cast<std::size_t>(index)] : nullptr;
    }
    bool complete() const { return complete_; }
    // Lays out the rest and gives the number of pages.
    int count();

private:
    Paginator paginator_;
    std::vector<PageLayout> pages_;
    bool complete_ = false;
};

} // namespace kn::report
