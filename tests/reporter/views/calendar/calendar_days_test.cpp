/*
 * Tests the month pages of the calendar and the day masks that mark days holding records.
 * monthsAround gives the month before, the month itself and the month after. boldDayMasks walks
 * those months over the record store and returns one 32-bit mask per month, with bit d-1 set for
 * day d. The fixture's records lie on both sides of a year end, so each page checks that its
 * neighbouring months take the right year.
 */
#include "reporter/views/calendar/bold_days.h"
#include "reporter/views/support/view_test_records.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

// Day d sets bit d-1, so bits({1, 31}) is 0x40000001; only days 1 to 32 fit in the mask.
std::uint32_t bits(std::initializer_list<int> days) {
    std::uint32_t mask = 0;
    for (const int day : days) {
        mask |= 1U << (day - 1);
    }
    return mask;
}

TEST(CalendarMonths, NeighboursAcrossTheYearEnd) {
    EXPECT_EQ(monthsAround({2004, 12}), (std::vector<CalendarMonth>{{2004, 11}, {2004, 12}, {2005, 1}}));
    EXPECT_EQ(monthsAround({2005, 1}), (std::vector<CalendarMonth>{{2004, 12}, {2005, 1}, {2005, 2}}));
    EXPECT_EQ(monthsAround({2004, 6}), (std::vector<CalendarMonth>{{2004, 5}, {2004, 6}, {2004, 7}}));
    // askedMonthYear gives the year of a month number as seen from a page: month 1 from December
    // 2004 is in 2005, month 12 from January 2005 is in 2004, and month 12 from November stays in
    // 2004.
    EXPECT_EQ(askedMonthYear({2004, 12}, 1), 2005);
    EXPECT_EQ(askedMonthYear({2005, 1}, 12), 2004);
    EXPECT_EQ(askedMonthYear({2004, 11}, 12), 2004);
}

class BoldDaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two records share 1 December, so that day's bit must still be set only once; 24 December
        // 2005 lies outside every page asked for here.
        testing::fill(store_, {{2004, 11, 30, 0, 10, "A", "t"},
                               {2004, 12, 1, 0, 10, "A", "t"},
                               {2004, 12, 1, 5, 10, "B", "t"},
                               {2004, 12, 31, 0, 10, "A", "t"},
                               {2005, 1, 2, 0, 10, "A", "t"},
                               {2004, 1, 2, 0, 10, "A", "t"}, // the wrong January: a year earlier
                               {2005, 12, 24, 0, 10, "A", "t"}});
        // The time-start index chosen here is what the store-unchanged test expects to find again
        // afterwards.
        store_.table().selectIndex(LogRecords::kByTimeStart);
    }

    bool calculation_ = true;
    LogRecords store_{calculation_};
};

TEST_F(BoldDaysTest, DecemberPageTakesJanuaryOfTheNextYear) {
    // The December 2004 page holds November, December and January 2005, and the January 2004
    // record must not light day 2. The January 2005 page ends with February, which has no records
    // and gives 0.
    EXPECT_EQ(boldDayMasks(store_, monthsAround({2004, 12})),
              (std::vector<std::uint32_t>{bits({30}), bits({1, 31}), bits({2})}));
    EXPECT_EQ(boldDayMasks(store_, monthsAround({2005, 1})), (std::vector<std::uint32_t>{bits({1, 31}), bits({2}), 0}));
}

// The calendar's day stays chosen: the walk over the months leaves index, range and row alone.
TEST_F(BoldDaysTest, TheRecordStoreIsLeftAsItWas) {
    auto& t = store_.table();
    // The range keeps only the two 1 December records, and last() moves to the later of them, the
    // one starting at 0:05, whose id is 3.
    t.setRangeValues({2004, 12, 1}, {2004, 12, 1});
    t.last();
    EXPECT_EQ(boldDayMasks(store_, {{2004, 12}, {2005, 1}}), (std::vector<std::uint32_t>{bits({1, 31}), bits({2})}));
    // After the walk, the index, the count within the range and the current row must all be as
    // they were.
    EXPECT_EQ(t.currentIndex().name, LogRecords::kByTimeStart);
    EXPECT_EQ(t.recordCount(), 2U);
    EXPECT_EQ(t.current().asText(store_.fields().TaskId), "3");
}

TEST_F(BoldDaysTest, MonthWithoutRecordsGivesAnEmptyMask) {
    // February 2003 holds no record, so its entry is a zero mask rather than a missing one.
    EXPECT_EQ(boldDayMasks(store_, {{2003, 2}}), (std::vector<std::uint32_t>{0}));
}

} // namespace
} // namespace kn::testing
