/*
 * Checks edits on a grouping chain and the grouping key built from it. Every edit case copies a
 * start chain, applies one edit through a lambda, and compares the returned place of the moved
 * item as well as the chain left behind. Switching between the single Date word and Year, Month,
 * Day returns kNoPlace. The key cases compare the five field names and the depth, the number of
 * fields taken from the chain.
 */
#include "reporter/views/grouping_chain.h"
#include "reporter/views/grouping_key.h"

#include <functional>
#include <gtest/gtest.h>

namespace kn {
namespace {

using Chain = GroupingChain;

struct EditCase {
    const char* name;
    Chain start;
    std::function<std::size_t(Chain&)> edit; // returns the moved item's place (npos: none)
    Chain result;
    std::size_t place;
};

// The expected place for the date format switches, which have no moved item.
constexpr std::size_t kNoPlace = static_cast<std::size_t>(-1);

const Chain kDefault = {"Year", "Month", "Day", "Project", "Task"};

std::vector<EditCase> editCases() {
    // MoveItemUp swaps an item with the previous one and MoveItemDown with the next, each
    // returning the item's new place; at either end the chain stays as it is and the old place
    // comes back. DropItemOnto takes the item out and puts it at the target's index: Task from 4
    // onto 0 gives Task, Year, Month, Day, Project.
    return {
        {"UpOnDay",
         kDefault,
         [](Chain& c) { return MoveItemUp(c, 2); },
         {"Year", "Day", "Month", "Project", "Task"},
         1},
        {"UpOnFirstChangesNothing", kDefault, [](Chain& c) { return MoveItemUp(c, 0); }, kDefault, 0},
        {"DownOnMonth",
         kDefault,
         [](Chain& c) { return MoveItemDown(c, 1); },
         {"Year", "Day", "Month", "Project", "Task"},
         2},
        {"DownOnLastChangesNothing", kDefault, [](Chain& c) { return MoveItemDown(c, 4); }, kDefault, 4},
        {"DropTaskOntoYear",
         kDefault,
         [](Chain& c) { return DropItemOnto(c, 4, 0); },
         {"Task", "Year", "Month", "Day", "Project"},
         0},
        {"DropYearOntoProject",
         kDefault,
         [](Chain& c) { return DropItemOnto(c, 0, 3); },
         {"Month", "Day", "Project", "Year", "Task"},
         3},
        {"DropOntoItselfChangesNothing", kDefault, [](Chain& c) { return DropItemOnto(c, 2, 2); }, kDefault, 2},
        {"ShortFromDefault",
         kDefault,
         [](Chain& c) {
             // The three date words collapse into one Date at the place the last of them has once
             // the other two are removed.
             ToShortDateFormat(c);
             return kNoPlace;
         },
         {"Date", "Project", "Task"},
         kNoPlace},
        {"ShortKeepsTheOrderOfTheRest",
         {"Project", "Year", "Task", "Day", "Month"},
         [](Chain& c) {
             // Year and Day go, and Month, the last word in the chain, turns into Date.
             ToShortDateFormat(c);
             return kNoPlace;
         },
         {"Project", "Task", "Date"},
         kNoPlace},
        {"ExpandedFromShort",
         {"Date", "Project", "Task"},
         [](Chain& c) {
             ToExpandedDateFormat(c);
             return kNoPlace;
         },
         kDefault,
         kNoPlace},
        {"ExpandedInPlaceOfDate",
         {"Project", "Date", "Task"},
         [](Chain& c) {
             // The Date in the middle opens into Year, Month and Day at the same place.
             ToExpandedDateFormat(c);
             return kNoPlace;
         },
         {"Project", "Year", "Month", "Day", "Task"},
         kNoPlace},
        {"ExpandedTakesTheLastDate",
         {"Date", "Project", "Date"},
         [](Chain& c) {
             // With two Date words, only the later one is expanded.
             ToExpandedDateFormat(c);
             return kNoPlace;
         },
         {"Date", "Project", "Year", "Month", "Day"},
         kNoPlace},
        {"ExpandedWithoutDateChangesNothing",
         {"Project", "Task", "Day"},
         [](Chain& c) {
             // There is no Date in the chain, so nothing changes, and Day alone is left as it is.
             ToExpandedDateFormat(c);
             return kNoPlace;
         },
         {"Project", "Task", "Day"},
         kNoPlace},
    };
}

class ChainEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(ChainEditTest, GivesTheExpectedChain) {
    Chain chain = GetParam().start;
    EXPECT_EQ(GetParam().edit(chain), GetParam().place);
    EXPECT_EQ(chain, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Edits, ChainEditTest, ::testing::ValuesIn(editCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GroupingChain, ShortThenExpandedGivesTheDefaultBack) {
    // Date sits first after the short format, so expanding puts Year, Month and Day back at the
    // front.
    Chain chain = DefaultGroupingChain();
    ToShortDateFormat(chain);
    ToExpandedDateFormat(chain);
    EXPECT_EQ(chain, DefaultGroupingChain());
}

struct KeyCase {
    const char* name;
    Chain chain;
    std::vector<std::string> fields;
    int depth;
};

class GroupingKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(GroupingKeyTest, FieldsAndDepth) {
    // Known words map to fields, Task to Name and Date to RecordDate. Unknown, repeated or wrongly
    // cased words add nothing, and the depth is the count of fields the chain gave.
    const GroupingKey key = BuildGroupingKey(GetParam().chain);
    EXPECT_EQ(key.fields, GetParam().fields);
    EXPECT_EQ(key.depth, GetParam().depth);
}

// Up to five fields are filled from TimeStart, TaskId, RecordDate, Name and TimeEnd in turn, and
// chain words beyond the fifth field are dropped.
INSTANTIATE_TEST_SUITE_P(
    Chains, GroupingKeyTest,
    ::testing::Values(
        KeyCase{"Default", kDefault, {"Year", "Month", "Day", "Project", "Name"}, 5},
        KeyCase{"Short", {"Date", "Project", "Task"}, {"RecordDate", "Project", "Name", "TimeStart", "TaskId"}, 3},
        KeyCase{"ShortWithYearMonthFromSettings",
                {"Year", "Month", "Day"},
                {"Year", "Month", "Day", "TimeStart", "TaskId"},
                3},
        KeyCase{"UnknownWordNamesNoField",
                {"Year", "Fortnight", "Day", "Project", "Task"},
                {"Year", "Day", "Project", "Name", "TimeStart"},
                4},
        KeyCase{"DuplicateAddsNothing",
                {"Project", "Project", "Task", "Year", "Task"},
                {"Project", "Name", "Year", "TimeStart", "TaskId"},
                3},
        KeyCase{"LetterCaseMatters",
                {"year", "Month", "Day", "Project", "Task"},
                {"Month", "Day", "Project", "Name", "TimeStart"},
                4},
        KeyCase{"NothingKnown", {"", "x"}, {"TimeStart", "TaskId", "RecordDate", "Name", "TimeEnd"}, 0},
        KeyCase{"SixWordsKeepFive",
                {"Year", "Month", "Day", "Date", "Project", "Task"},
                {"Year", "Month", "Day", "RecordDate", "Project"},
                5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GroupingKey, CaptionsOfKeyFields) {
    // KeyFieldCaption gives the word shown for a field: RecordDate is Date, Name is Task, and the
    // other fields keep their own names.
    EXPECT_EQ(KeyFieldCaption("RecordDate"), "Date");
    EXPECT_EQ(KeyFieldCaption("Name"), "Task");
    EXPECT_EQ(KeyFieldCaption("Project"), "Project");
    EXPECT_EQ(KeyFieldCaption("Month"), "Month");
}

} // namespace
} // namespace kn
