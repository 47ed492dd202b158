#include "toolkit/table/table.h"
#include "toolkit/table/text_collation.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace kn::testing {

using namespace table;
namespace {

using Texts = std::vector<std::string>;

struct CollationCase {
    const char* name;
    TextCollation collation;
    Texts order;    // every row in the order on the field, "<null>" for null
    Texts underApp; // the range from "App" to the end of its sub-paths
};

void PrintTo(const CollationCase& c, std::ostream* os) {
    *os << c.name;
}

class CollationCases : public ::testing::TestWithParam<CollationCase> {
protected:
    static constexpr std::size_t kMaxLength = 20;

    void SetUp() override {
        t.addIndex({"ByName", {name}, 1});
        const std::vector<std::optional<std::string>> names = {"banana", "App\\le", "Apple",  std::nullopt, "\xC4hre",
                                                               "apple",  "App 2",   "Banana", "",           "App",
                                                               "\\",     "App\\",   "App 2",  "App\\le\\x"};
        for (const auto& n : names) {
            MutableRowView r = t.append();
            if (n) {
                r.setText(name, *n);
            }
            t.post();
        }
        t.selectIndex("ByName");
    }

    Texts visibleTexts() {
        Texts seen;
        for (t.first(); !t.eof(); t.next()) {
            seen.push_back(t.current().isNull(name) ? "<null>" : std::string(t.current().asText(name)));
        }
        return seen;
    }

    const FieldId name = 0;
    Table t{{FieldDef::text("Name", kMaxLength).withCollation(GetParam().collation)}};
};

TEST_P(CollationCases, OrderRangeAndGroupsFollowTheCollation) {
    const CollationCase& c = GetParam();
    EXPECT_EQ(visibleTexts(), c.order);

    // Equal texts are neighbours and form one group ("App 2" is there twice).
    std::size_t groups = 0;
    for (std::size_t p = 0; p < t.recordCount(); ++p) {
        groups += t.isFirstInGroupAt(p, 1) ? 1 : 0;
    }
    EXPECT_EQ(groups, std::set<std::string>(c.order.begin(), c.order.end()).size());

    t.setRange(Texts{"App"}, Texts{subPathsEnd("App", kMaxLength)});
    EXPECT_EQ(visibleTexts(), c.underApp);
    t.setRangeValues({std::string("App")}, {subPathsEnd("App", kMaxLength)});
    EXPECT_EQ(visibleTexts(), c.underApp);
}

INSTANTIATE_TEST_SUITE_P(Collations, CollationCases,
                         ::testing::Values(
                             // Bytes: letter case significant, the blank (0x20) below the backslash (0x5C), so "App 2"
                             // falls between "App" and its sub-paths.
                             CollationCase{"Bytes",
                                           TextCollation::Bytes,
                                           {"<null>", "", "App", "App 2", "App 2", "App\\", "App\\le", "App\\le\\x",
                                            "Apple", "Banana", "\\", "apple", "banana", "\xC4hre"},
                                           {"App", "App 2", "App 2", "App\\", "App\\le", "App\\le\\x"}},
                             // Path: the backslash before every byte, so each path is followed by its sub-paths.
                             CollationCase{"Path",
                                           TextCollation::Path,
                                           {"<null>", "", "\\", "App", "App\\", "App\\le", "App\\le\\x", "App 2",
                                            "App 2", "Apple", "Banana", "apple", "banana", "\xC4hre"},
                                           {"App", "App\\", "App\\le", "App\\le\\x"}}),
                         [](const ::testing::TestParamInfo<CollationCase>& info) {
                             return std::string(info.param.name);
                         });

struct CompareCase {
    const char* a;
    const char* b;
    int bytes; // sign of the comparison in each collation
    int path;
};

TEST(CompareTexts, SignPerCollation) {
    const CompareCase cases[] = {
        {"", "", 0, 0},
        {"A\\B", "A\\B", 0, 0},
        {"A", "A\\B", -1, -1},        // a path before its sub-paths
        {"A\\B", "A B", 1, -1},       // the backslash below the blank only in paths
        {"A\\B", "A\x01", 1, -1},     // ... and below every other byte
        {"A\\Z", "A\\a", -1, -1},     // letter case significant
        {"A\\\xFF", "A\\\x7F", 1, 1}, // bytes above 0x7F are unsigned
    };
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(sign(compareTexts(TextCollation::Bytes, c.a, c.b)), c.bytes);
        EXPECT_EQ(sign(compareTexts(TextCollation::Path, c.a, c.b)), c.path);
        EXPECT_EQ(sign(compareTexts(TextCollation::Path, c.b, c.a)), -c.path);
    }
}

} // namespace
} // namespace kn::testing
