/*
 * Runs one suite against both text storages, Shared and PerRow, to show they agree on order,
 * grouping, ranges, locate, truncating edits and reopen after a delete. Each test gets a table
 * with an 8-byte Name and an int32 Number, indexed by name then number. It holds seven rows, one
 * with a null name and one with an empty name. The helpers walk the cursor through the visible
 * rows, count group starts and report which row a text locate lands on.
 */
#include "toolkit/table/table.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace kn::testing {

using namespace table;
namespace {

using Texts = std::vector<std::string>;

// Whether equal texts are stored once or per row, orders, ranges, groups, locate and edits agree.
class TextStorageCases : public ::testing::TestWithParam<TextStorage> {
protected:
    void SetUp() override {
        t.addIndex({"ByName", {name, number}, 1});
        // Row i gets number i, so row 2 has the null name and row 6 the empty one.
        const std::vector<std::optional<std::string>> names = {"b", "a", std::nullopt, "b", "c", "a", ""};
        for (std::size_t i = 0; i < names.size(); ++i) {
            MutableRowView r = t.append();
            if (names[i]) {
                r.setText(name, *names[i]);
            }
            r.setInt32(number, static_cast<std::int32_t>(i));
            t.post();
        }
        t.selectIndex("ByName");
    }

    // "name/number" of every visible row in order; "-" for a null name.
    Texts visibleRows() {
        Texts seen;
        // The walk moves the cursor and leaves it at eof; a later locate positions it again.
        for (t.first(); !t.eof(); t.next()) {
            const RowView r = t.current();
            seen.push_back((r.isNull(name) ? std::string("-") : std::string(r.asText(name))) + "/" +
                           std::to_string(r.asInt32(number)));
        }
        return seen;
    }

    std::size_t groupCount() {
        std::size_t groups = 0;
        // Counts the positions that start a group. For the initial rows that is null, empty, a, b
        // and c, giving 5.
        for (std::size_t p = 0; p < t.recordCount(); ++p) {
            groups += t.isFirstInGroupAt(p, 1) ? 1 : 0;
        }
        return groups;
    }

    // The number of the row a text locate lands on; -1 when none.
    std::int32_t locatedNumber(std::string_view text) {
        // The bool from locateText decides between the landed row's number and -1.
        return t.locateText(name, text) ? t.current().asInt32(number) : -1;
    }

    const FieldId name = 0;
    const FieldId number = 1;
    Table t{{FieldDef::text("Name", 8).withTextStorage(GetParam()), FieldDef::int32("Number")}};
};

TEST_P(TextStorageCases, OrderAndGroupsTellEqualTexts) {
    // A null name sorts before the empty one, and equal names are ordered by number.
    EXPECT_EQ(visibleRows(), (Texts{"-/2", "/6", "a/1", "a/5", "b/0", "b/3", "c/4"}));
    EXPECT_EQ(groupCount(), 5U);
}

TEST_P(TextStorageCases, RangeAndLocateMatchTheWholeText) {
    t.setRange(Texts{"a"}, Texts{"b"});
    EXPECT_EQ(visibleRows(), (Texts{"a/1", "a/5", "b/0", "b/3"}));
    // "c" lies outside the a-to-b range, so it is not found. "bb" is not found even with no range,
    // since no name equals it.
    EXPECT_EQ(locatedNumber("b"), 0);
    EXPECT_EQ(locatedNumber("c"), -1); // outside the range
    t.cancelRange();
    EXPECT_EQ(locatedNumber("c"), 4);
    EXPECT_EQ(locatedNumber("bb"), -1);
}

// Row 4 becomes "a" and row 6 becomes "b-too-lo". That leaves groups null, a, b and b-too-lo, four
// in all, and no "c".
TEST_P(TextStorageCases, EditsRegroupAndTruncate) {
    ASSERT_TRUE(t.locateText(name, "c"));
    t.edit().setText(name, "a");
    t.post();
    ASSERT_TRUE(t.locateText(name, ""));
    t.edit().setText(name, "b-too-long"); // cut to 8 bytes
    t.post();
    EXPECT_EQ(visibleRows(), (Texts{"-/2", "a/1", "a/4", "a/5", "b/0", "b/3", "b-too-lo/6"}));
    EXPECT_EQ(groupCount(), 4U);
    EXPECT_EQ(locatedNumber("b-too-lo"), 6);
    EXPECT_EQ(locatedNumber("c"), -1);
}

// The locate lands on a/1, the first "a" in order, so after the delete and reopen only a/5 is
// left.
TEST_P(TextStorageCases, ReopenAfterDeleteKeepsTheTexts) {
    ASSERT_TRUE(t.locateText(name, "a"));
    t.deleteCurrent();
    t.reopen();
    EXPECT_EQ(visibleRows(), (Texts{"-/2", "/6", "a/5", "b/0", "b/3", "c/4"}));
    EXPECT_EQ(groupCount(), 5U);
    EXPECT_EQ(locatedNumber("a"), 5);
}

INSTANTIATE_TEST_SUITE_P(Storages, TextStorageCases, ::testing::Values(TextStorage::Shared, TextStorage::PerRow),
                         [](const ::testing::TestParamInfo<TextStorage>& info) {
                             return std::string(info.param == TextStorage::Shared ? "Shared" : "PerRow");
                         });

} // namespace
} // namespace kn::testing
