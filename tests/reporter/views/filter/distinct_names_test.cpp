/*
 * Tests the lists of distinct project and task names read from the record store. The fixture
 * narrows the store to 12 March on the time-start index. Each test then checks that the lists read
 * all records regardless of that range, and that they leave index and range as they were.
 */
#include "reporter/views/filter/distinct_names.h"
#include "reporter/views/support/view_test_records.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

class DistinctNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::fill(store_, {{2004, 3, 12, 0, 10, "Internal", "Paint"},
                               {2004, 3, 13, 0, 10, "Clients\\Acme", "Design"},
                               {2004, 3, 12, 0, 10, "Internal", "Planning"},
                               {2004, 3, 14, 0, 10, "Clients\\Acme", "Paint"},
                               {2004, 3, 15, 0, 10, "Internal", "Paint"},
                               {2004, 3, 15, 0, 10, "Garden", "Digging"}});
        store_.table().selectIndex(LogRecords::kByTimeStart);
        store_.table().setRangeValues({2004, 3, 12}, {2004, 3, 12});
    }

    bool calculation_ = true;
    LogRecords store_{calculation_};
};

// The lists ignore the record store's range and leave it as it was, so that a calendar day stays chosen.
TEST_F(DistinctNamesTest, ProjectsOnceEachInIndexOrderIgnoringTheRange) {
    // Each project appears once, in index order, although only two records fall in the range.
    EXPECT_EQ(distinctProjects(store_), (std::vector<std::string>{"Clients\\Acme", "Garden", "Internal"}));
    EXPECT_EQ(store_.table().currentIndex().name, LogRecords::kByTimeStart);
    EXPECT_EQ(store_.table().recordCount(), 2U);
}

TEST_F(DistinctNamesTest, TasksPerGivenProjectOrOfAllProjects) {
    // With no projects given, tasks are listed per project in project order and once within each
    // project, so Paint appears for both Clients\Acme and Internal.
    EXPECT_EQ(distinctTasks(store_, {}), (std::vector<std::string>{"Design", "Paint", "Digging", "Paint", "Planning"}));
    // Given projects are taken in the order listed, so Internal's tasks come before those of
    // Clients\Acme; an unknown project gives nothing.
    EXPECT_EQ(distinctTasks(store_, {"Internal", "Clients\\Acme"}),
              (std::vector<std::string>{"Paint", "Planning", "Design", "Paint"}));
    EXPECT_EQ(distinctTasks(store_, {"Nowhere"}), (std::vector<std::string>{}));
    EXPECT_EQ(store_.table().currentIndex().name, LogRecords::kByTimeStart);
    EXPECT_EQ(store_.table().recordCount(), 2U);
}

} // namespace
} // namespace kn::testing
