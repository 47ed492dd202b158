#pragma once

#include "toolkit/report/paginator.h"

#include <vector>

namespace kn::report {

// The pages of one report run for paging back and forth in a preview. Pages are laid out as
// they are first asked for. Only the pages near the one last asked for are kept; every
// kPagesPerStart-th page start is kept as a copy of the paginator, so a page seen before is laid
// out again from the start before it. What a preview holds thus does not grow with the pages
// viewed.
class ReportPages {
public:
    static constexpr int kPagesPerStart = 32;

    ReportPages(ReportDesign& design, ReportDataSource& source, TextMeasurer& measurer, RunInfo info);

    // The page at a zero-based index, laying out the pages before it as needed; null past the end.
    // Valid until the next call.
    const PageLayout* page(int index);
    // The pages known so far.
    int laidOut() const { return counted_; }
    bool complete() const { return complete_; }
    // Lays out the rest and gives the number of pages.
    int count();
    // A page kept from the last page() call; null when it is not kept.
    const PageLayout* laidOutPage(int index) const;
    int keptPages() const { return static_cast<int>(kept_.size()); }

private:
    // Lays out pages after the last one known until the index is known or the report ends.
    void extendTo(int index);
    // Lays out the block of pages that holds the index again, from its kept start.
    void relayBlockOf(int index);

    Paginator frontier_;
    bool frontierMoved_ = false; // another paginator moved the data source since
    std::vector<Paginator> starts_;
    int counted_ = 0;
    bool complete_ = false;
    int keptFirst_ = 0;
    std::vector<PageLayout> kept_;
};

} // namespace kn::report
