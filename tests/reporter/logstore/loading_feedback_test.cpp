/*
 * Tests LoadingFeedback, which passes progress positions and line counts on to a LoadingObserver.
 * A large bar must reach the observer in a bounded number of rising positions, and after flush it
 * must end on the exact position and line count. A small bar must report every step, starting from
 * zero. A position past the maximum must show as full, while the feedback itself keeps the real
 * position.
 */
#include "loading_test_support.h"
#include "reporter/logstore/loading_feedback.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kn::testing {
namespace {

TEST(LoadingFeedbackTest, ShowsLargeCountsInAboutAThousandStepsAndEndsOnTheExactValues) {
    testing::RecordingObserver observer;
    LoadingFeedback feedback(observer);
    feedback.setProgressMaximum(3'000'000);
    for (int i = 0; i < 1'000'000; ++i) {
        feedback.advanceProgress(2);
        feedback.addLines(1);
    }
    // The checks below run after flush, so the last position and line count they see are the ones
    // flush handed on.
    feedback.flush();

    EXPECT_LE(observer.positions.size(), 1100u);
    EXPECT_GE(observer.positions.size(), 500u);
    EXPECT_TRUE(std::is_sorted(observer.positions.begin(), observer.positions.end()));
    EXPECT_EQ(observer.positions.back(), 2'000'000);
    EXPECT_EQ(observer.lineCount, 1'000'000);
}

TEST(LoadingFeedbackTest, ShowsEveryStepOfASmallBar) {
    testing::RecordingObserver observer;
    LoadingFeedback feedback(observer);
    feedback.setProgressMaximum(6);
    for (int i = 0; i < 6; ++i) {
        feedback.advanceProgress(1);
    }
    // There are seven positions for six steps: setProgressMaximum reports 0 before any advance,
    // and each advance of 1 then reports its own value.
    EXPECT_EQ(observer.positions, (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(LoadingFeedbackTest, APositionBeyondTheBarShowsAsFull) {
    testing::RecordingObserver observer;
    LoadingFeedback feedback(observer);
    feedback.setProgressMaximum(10);
    feedback.setProgressPosition(25);
    EXPECT_EQ(observer.positions.back(), 10);
    EXPECT_EQ(feedback.progressPosition(), 25);
}

} // namespace
} // namespace kn::testing
