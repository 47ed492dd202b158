/*
 * Passes the loading counters to the observer, but only in steps. Line counts go out after at
 * least 4096 new lines. Progress goes out after about a thousandth of the maximum, or on reaching
 * the maximum exactly. The shown fields hold what the observer last received, so each send depends
 * on the gap between them and the current value. flush() closes any remaining gap.
 */
#include "reporter/logstore/loading_feedback.h"

#include <algorithm>

namespace kn {

namespace {

// For example, adding 1000 lines at a time sends nothing at 4000 lines and sends 5000 on the fifth
// call.
constexpr std::int64_t kLineCountStep = 4096;
constexpr std::int64_t kProgressSteps = 1000;

} // namespace

void LoadingFeedback::setStatusText(const std::string& text) {
    observer_.statusTextChanged(text);
}

void LoadingFeedback::addLines(std::int64_t lines) {
    lineCount_ += lines;
    if (lineCount_ - shownLineCount_ >= kLineCountStep) {
        shownLineCount_ = lineCount_;
        observer_.lineCountChanged(lineCount_);
    }
}

void LoadingFeedback::setProgressMaximum(std::int64_t maximum) {
    maximum_ = maximum;
    observer_.progressMaximumChanged(maximum);
    showPosition();
}

void LoadingFeedback::setProgressPosition(std::int64_t position) {
    position_ = position;
    showPosition();
}

void LoadingFeedback::advanceProgress(std::int64_t steps) {
    position_ += steps;
    // The step comes from the current maximum. A maximum of 3000 gives a step of 3, while a
    // maximum of 500 gives 500/1000 = 0, which is raised to 1 so that every advance is shown.
    const std::int64_t step = std::max<std::int64_t>(1, maximum_ / kProgressSteps);
    if (position_ - shownPosition_ >= step || position_ == maximum_) {
        showPosition();
    }
}

void LoadingFeedback::flush() {
    if (shownLineCount_ != lineCount_) {
        shownLineCount_ = lineCount_;
        observer_.lineCountChanged(lineCount_);
    }
    if (shownPosition_ != position_) {
        showPosition();
    }
}

void LoadingFeedback::showPosition() {
    shownPosition_ = position_;
    // A bar shows nothing outside its range; the position itself goes on counting.
    observer_.progressPositionChanged(std::clamp<std::int64_t>(position_, 0, std::max<std::int64_t>(maximum_, 0)));
}

} // namespace kn
