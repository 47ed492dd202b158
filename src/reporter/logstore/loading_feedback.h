#pragma once

#include "reporter/logstore/loading_observer.h"

#include <cstdint>
#include <string>

namespace kn {

// The counters of the start-up window, kept for the whole run (they are never reset: a later
// consolidation goes on from where the last one stopped). Counter changes reach the observer in
// steps small enough to look continuous (about a thousandth of the bar) rather than at every
// record, so that repainting does not dominate the start-up; flush() sends the exact values.
class LoadingFeedback {
public:
    explicit LoadingFeedback(LoadingObserver& observer) : observer_(observer) {}

    LoadingObserver& observer() { return observer_; }

    void setStatusText(const std::string& text);

    std::int64_t lineCount() const { return lineCount_; }
    void addLines(std::int64_t lines);

    std::int64_t progressMaximum() const { return maximum_; }
    std::int64_t progressPosition() const { return position_; }
    void setProgressMaximum(std::int64_t maximum);
    void setProgressPosition(std::int64_t position);
    void advanceProgress(std::int64_t steps);

    void flush();

private:
    void showPosition();

    LoadingObserver& observer_;
    std::int64_t lineCount_ = 0;
    std::int64_t shownLineCount_ = 0;
    std::int64_t maximum_ = 100;
    std::int64_t position_ = 0;
    std::int64_t shownPosition_ = 0;
};

} // namespace kn
