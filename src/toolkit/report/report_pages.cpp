/*
 * Serves pages from kept_ when they lie in the block held there. An earlier page is laid out again
 * from the paginator copy saved at its block's start, and a later one extends the frontier
 * paginator, which saves a copy every kPagesPerStart pages. Relaying moves the shared data source,
 * so frontier_ is resumed before it goes on.
 */
#include "toolkit/report/report_pages.h"

#include <limits>

namespace kn::report {

ReportPages::ReportPages(ReportDesign& design, ReportDataSource& source, TextMeasurer& measurer, RunInfo info)
    : frontier_(design, source, measurer, std::move(info)) {}

const PageLayout* ReportPages::page(int index) {
    if (index < 0) {
        return nullptr;
    }
    if (const PageLayout* kept = laidOutPage(index)) {
        return kept;
    }
    // Any page below counted_ lies in a block whose starting paginator is already saved.
    if (index < counted_) {
        relayBlockOf(index);
    } else {
        extendTo(index);
    }
    return laidOutPage(index);
}

const PageLayout* ReportPages::laidOutPage(int index) const {
    const int offset = index - keptFirst_;
    return offset >= 0 && offset < keptPages() ? &kept_[static_cast<std::size_t>(offset)] : nullptr;
}

int ReportPages::count() {
    extendTo(std::numeric_limits<int>::max());
    return counted_;
}

void ReportPages::extendTo(int index) {
    // The pages laid out next join the frontier's block, so that block is what must be kept.
    const bool midBlock = counted_ % kPagesPerStart != 0;
    // If the frontier stopped mid-block while kept_ holds another block, that frontier block is
    // laid out again first so new pages join it. With 40 pages counted and block 0 kept, pages 32
    // to 39 are relaid before page 40 is added.
    if (!complete_ && index >= counted_ && midBlock && keptFirst_ + keptPages() != counted_) {
        relayBlockOf(counted_ - 1);
    }
    if (frontierMoved_) {
        frontier_.resume();
        frontierMoved_ = false;
    }
    while (!complete_ && index >= counted_) {
        // At each block boundary a copy of the paginator is saved before it lays out the block's
        // first page, and kept_ starts over with that block.
        if (counted_ % kPagesPerStart == 0) {
            starts_.push_back(frontier_);
            kept_.clear();
            keptFirst_ = counted_;
        }
        PageLayout next;
        if (frontier_.nextPage(next)) {
            kept_.push_back(std::move(next));
            ++counted_;
        } else {
            complete_ = true;
        }
    }
}

void ReportPages::relayBlockOf(int index) {
    const int block = index / kPagesPerStart;
    Paginator paginator = starts_[static_cast<std::size_t>(block)];
    paginator.resume();
    frontierMoved_ = true;
    kept_.clear();
    keptFirst_ = block * kPagesPerStart;
    // Relaying stops at counted_, so new pages are found only through the frontier.
    const int end = std::min(counted_, keptFirst_ + kPagesPerStart);
    for (int page = keptFirst_; page < end; ++page) {
        PageLayout next;
        if (!paginator.nextPage(next)) {
            break;
        }
        kept_.push_back(std::move(next));
    }
}

} // namespace kn::report
