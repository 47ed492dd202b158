/*
 * Checks how a grouping chain of words is edited and then turned into a grouping key. Each edit
 * case starts from a chain and runs one edit through a lambda. It then compares both the place
 * returned for the moved item and the chain left behind; conversions between the single Date word
 * and Year, Month, Day return no place. The key cases check the five field names and the depth,
 * which is how many fields the chain itself supplied.
 */
#include "reporter/views/grouping/grouping_chain.h"
#include "reporter/views/grouping/grouping_key.h"

#include <functional>
#include <gtest/gtest.h>

namespace kn::testing {
namespace {

using Chain = GroupingChain;

struct EditCase {
    const char* name;
    Chain start;
    std::function<std::size_t(Chain&)> edit; // returns the moved item's place (npos: none)
    Chain result;
    std::size_t place;
};

// The place expected from the date format conversions, which move no single item.
constexpr std::size_t kNoPlace = static_cast<std::size_t>(-1);

const Chain kDefault = {"Year", "Month", "Day", "Project", "Task"};

std::vector<EditCase> editCases() {
    // Moving up swaps an item with the one before it and returns its new place; on the first item
    // nothing changes and 0 comes back, and moving down on the last item returns 4. A drop takes
    // the item out and inserts it at the target's place: Year from 0 onto 3 leaves Month, Day,
    // Project, Task, and Year then sits at 3, before Task.
    return {
        {"UpOnDay",
         kDefault,
         [](Chain& c) { return moveItemUp(c, 2); },
         {"Year", "Day", "Month", "Project", "Task"},
         1},
        {"UpOnFirstChangesNothing", kDefault, [](Chain& c) { return moveItemUp(c, 0); }, kDefault, 0},
        {"DownOnMonth",
         kDefault,
         [](Chain& c) { return moveItemDown(c, 1); },
         {"Year", "Day", "Month", "Project", "Task"},
         2},
        {"DownOnLastChangesNothing", kDefault, [](Chain& c) { return moveItemDown(c, 4); }, kDefault, 4},
        {"DropTaskOntoYear",
         kDefault,
         [](Chain& c) { return dropItemOnto(c, 4, 0); },
         {"Task", "Year", "Month", "Day", "Project"},
         0},
        {"DropYearOntoProject",
         kDefault,
         [](Chain& c) { return dropItemOnto(c, 0, 3); },
         {"Month", "Day", "Project", "Year", "Task"},
         3},
        {"DropOntoItselfChangesNothing", kDefault, [](Chain& c) { return dropItemOnto(c, 2, 2); }, kDefault, 2},
        {"ShortFromDefault",
         kDefault,
         [](Chain& c) {
             // Year, Month and Day give way to one Date, which stands where the last of them stood
             // once the other two are gone.
             toShortDateFormat(c);
             return kNoPlace;
         },
         {"Date", "Project", "Task"},
         kNoPlace},
        {"ShortKeepsTheOrderOfTheRest",
         {"Project", "Year", "Task", "Day", "Month"},
         [](Chain& c) {
             // The last date word, Month, stood at the end, so Date ends up last: Project, Task,
             // Date.
             toShortDateFormat(c);
             return kNoPlace;
         },
         {"Project", "Task", "Date"},
         kNoPlace},
        {"ExpandedFromShort",
         {"Date", "Project", "Task"},
         [](Chain& c) {
             // Date is replaced in its place by Year, Month and Day.
             toExpandedDateFormat(c);
             return kNoPlace;
         },
         kDefault,
         kNoPlace},
        {"ExpandedInPlaceOfDate",
         {"Project", "Date", "Task"},
         [](Chain& c) {
             toExpandedDateFormat(c);
             return kNoPlace;
         },
         {"Project", "Year", "Month", "Day", "Task"},
         kNoPlace},
        {"ExpandedTakesTheLastDate",
         {"Date", "Project", "Date"},
         [](Chain& c) {
             // Only the last Date is expanded; the first one stays as it is.
             toExpandedDateFormat(c);
             return kNoPlace;
         },
         {"Date", "Project", "Year", "Month", "Day"},
         kNoPlace},
        {"ExpandedWithoutDateChangesNothing",
         {"Project", "Task", "Day"},
         [](Chain& c) {
             // A lone Day is not a Date, so nothing is expanded.
             toExpandedDateFormat(c);
             return kNoPlace;
         },
         {"Project", "Task", "Day"},
         kNoPlace},
    };
}

class ChainEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(ChainEditTest, GivesTheExpectedChain) {
    Chain chain = GetParam().start;
    // The returned place and the resulting chain come from the same single edit call.
    EXPECT_EQ(GetParam().edit(chain), GetParam().place);
    EXPECT_EQ(chain, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Edits, ChainEditTest, ::testing::ValuesIn(editCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GroupingChain, ShortThenExpandedGivesTheDefaultBack) {
    // Short then expanded rebuilds the default because Date takes Year's place at the front.
    Chain chain = defaultGroupingChain();
    toShortDateFormat(chain);
    toExpandedDateFormat(chain);
    EXPECT_EQ(chain, defaultGroupingChain());
}

struct KeyCase {
    const char* name;
    Chain chain;
    std::vector<std::string> fields;
    int depth;
};

class GroupingKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(GroupingKeyTest, FieldsAndDepth) {
    // Task maps to the field Name and Date to RecordDate. Unknown words, wrongly cased words and
    // repeats are skipped, and the depth counts the fields the chain supplied.
    const GroupingKey key = buildGroupingKey(GetParam().chain);
    EXPECT_EQ(key.fields, GetParam().fields);
    EXPECT_EQ(key.depth, GetParam().depth);
}

// When the chain supplies fewer than five fields, the list is filled from TimeStart, TaskId,
// RecordDate, Name and TimeEnd in that order; a six-word chain keeps only its first five fields.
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
    // keyFieldCaption turns a field name back into the word shown to the user; a name without its
    // own caption comes back unchanged.
    EXPECT_EQ(keyFieldCaption("RecordDate"), "Date");
    EXPECT_EQ(keyFieldCaption("Name"), "Task");
    EXPECT_EQ(keyFieldCaption("Project"), "Project");
    EXPECT_EQ(keyFieldCaption("Month"), "Month");
}

} // namespace
} // namespace kn::testing
