/*
 * Tests ReadAhead, which takes a bound and a producer function that hands items to emit, while a
 * taker pulls them with next. Items must arrive in order, followed by an empty result on every
 * later call. A producer's exception must surface from next after the items emitted before it. The
 * producer must stay within its bound and stop once the ReadAhead is destroyed.
 */
#include "reporter/logstore/read_ahead.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>

namespace kn::testing {
namespace {

using Numbers = ReadAhead<int>;

TEST(ReadAheadTest, HandsOverEveryItemInOrderThenEnds) {
    Numbers numbers(3, [](const Numbers::Emit& emit) {
        for (int n = 0; n < 1000; ++n) {
            emit(int{n});
        }
    });
    for (int n = 0; n < 1000; ++n) {
        ASSERT_EQ(numbers.next(), n);
    }
    EXPECT_EQ(numbers.next(), std::nullopt);
    EXPECT_EQ(numbers.next(), std::nullopt);
}

TEST(ReadAheadTest, AFailureReachesTheTakerAfterTheItemsBeforeIt) {
    Numbers numbers(100, [](const Numbers::Emit& emit) {
        emit(1);
        emit(2);
        throw std::runtime_error("disk gone");
    });
    EXPECT_EQ(numbers.next(), 1);
    EXPECT_EQ(numbers.next(), 2);
    EXPECT_THROW(numbers.next(), std::runtime_error);
}

TEST(ReadAheadTest, TheProducerStaysWithinItsBoundAndStopsWhenTheTakerGoesEarly) {
    std::atomic<int> emitted{0};
    {
        Numbers numbers(4, [&emitted](const Numbers::Emit& emit) {
            for (int n = 0; n < 1'000'000; ++n) {
                emit(int{n});
                ++emitted;
            }
        });
        EXPECT_EQ(numbers.next(), 0);
    }
    EXPECT_LE(emitted.load(), 5); // the taken one and a full queue; the destructor returned
}

} // namespace
} // namespace kn::testing
