/*
 * Tests DayFileReadAhead, which calls a reader for day indexes 0 to count - 1 ahead of the
 * consumer, and whose next hands the results over in index order. A FileReadError from the reader
 * marks that day unreadable and lets the reading go on. Any other exception is rethrown by next
 * once the days before it have been handed over, and destroying the object early stops the
 * reading.
 */
#include "platform/file_read.h"
#include "reporter/logstore/day_file_read_ahead.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace kn::testing {
namespace {

// The index is stored as the day's bytes, so each handed-over result shows which call produced it.
DayFileBytes dayNamed(std::size_t day) {
    return DayFileBytes{"day " + std::to_string(day), {}};
}

TEST(DayFileReadAheadTest, HandsOverEveryDayInOrderWithReadErrorsMarked) {
    DayFileReadAhead readAhead(500, [](std::size_t day) {
        // Days 3, 10, 17 and so on fail, which spreads about 71 read errors over the 500 days.
        if (day % 7 == 3) {
            throw FileReadError("unreadable");
        }
        return dayNamed(day);
    });
    for (std::size_t day = 0; day < 500; ++day) {
        const ReadDay read = readAhead.next();
        EXPECT_EQ(read.unreadable, day % 7 == 3) << day;
        if (!read.unreadable) {
            EXPECT_EQ(read.bytes.bytes, "day " + std::to_string(day));
        }
    }
}

TEST(DayFileReadAheadTest, OtherFailuresReachTheWriterAfterTheDaysBeforeThem) {
    // Day 2's failure is not a read error, so the third call to next rethrows it instead of
    // marking the day.
    DayFileReadAhead readAhead(10, [](std::size_t day) {
        if (day == 2) {
            throw std::runtime_error("out of memory");
        }
        return dayNamed(day);
    });
    EXPECT_EQ(readAhead.next().bytes.bytes, "day 0");
    EXPECT_EQ(readAhead.next().bytes.bytes, "day 1");
    EXPECT_THROW(readAhead.next(), std::runtime_error);
}

TEST(DayFileReadAheadTest, StopsReadingWhenTheWriterGivesUpEarly) {
    // The counter is atomic because the reader increments it while the test reads it after
    // destruction.
    std::atomic<std::size_t> read{0};
    {
        DayFileReadAhead readAhead(100'000, [&read](std::size_t day) {
            ++read;
            return dayNamed(day);
        });
        readAhead.next();
    }
    // Of 100,000 days, fewer than 1,000 may have been read after one next.
    EXPECT_LT(read.load(), 1000u); // bounded: it never ran far ahead, and the destructor returned
}

} // namespace
} // namespace kn::testing
