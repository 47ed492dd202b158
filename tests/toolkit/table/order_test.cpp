/*
 * Checks the row order each index gives on the seven sample log rows, on hand-picked numeric
 * extremes and on random rows. After an index is selected, visibleRow(p) returns the row id at
 * position p in that order, with nulls first and ties kept in row order; selecting "" gives plain
 * row order. Other tests cover changing an index's fields, keeping the current row across a
 * switch, and rejected definitions. RandomOrder compares every index with a stable sort of the raw
 * values after bulk appends, a few edits, many edits and a reopen.
 */
#include "log_fixture.h"
#include "toolkit/table/table.h"
#include "toolkit/table/table_error.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

namespace kn::testing {

using namespace table;
namespace {

using testing::LogTable;
using testing::sampleRows;

class SampleOrders : public ::testing::Test {
protected:
    void SetUp() override { log.addAll(sampleRows()); }
    LogTable log;
};

struct OrderCase {
    const char* index;
    std::vector<RowId> expected;
};

TEST_F(SampleOrders, EachIndexOrdersOnItsFieldsWithTiesInRowOrder) {
    // TasksByProject puts r1 (Build) before r0 and r6 (Paint) on the 7th. ByTimeStart orders that
    // day by start time: 8:00 r1, 9:00 r0, 11:00 r2, 14:00 r6.
    const OrderCase cases[] = {
        {"TasksByProject", {1, 0, 6, 2, 3, 4, 5}},
        {"ByTimeStart", {1, 0, 2, 6, 3, 4, 5}},
        // "Garden\Shed" sorts before "Office"; rows 0 and 6 tie on the whole key.
        {"ProjectsByDate", {1, 0, 6, 3, 5, 2, 4}},
        {"", {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.index);
        log.table.selectIndex(c.index);
        EXPECT_EQ(log.visibleRows(), c.expected);
    }
}

TEST(TableOrder, NumbersOrderNumericallyWithNullsFirstAndExtremes) {
    Table t({FieldDef::int32("I"), FieldDef::real("D")});
    // Row 2 is null in both fields, so it leads both orders.
    const std::vector<std::pair<std::optional<int>, std::optional<double>>> rows = {
        {INT_MAX, 2.0}, {0, -0.0}, {std::nullopt, std::nullopt}, {INT_MIN, -1.5}, {-1, 0.0}, {7, 1e300}, {7, -1e300}};
    for (const auto& [i, d] : rows) {
        MutableRowView r = t.append();
        if (i) {
            r.setInt32(0, *i);
        }
        if (d) {
            r.setDouble(1, *d);
        }
        t.post();
    }
    // Indexes added after the rows were posted must still order the rows already there.
    t.addIndex({"ByInt", {0}, 1});
    t.addIndex({"ByDouble", {1}, 1});
    t.selectIndex("ByInt");
    // The expected order is null (r2), INT_MIN (r3), -1 (r4), 0 (r1), then the two 7s in row order
    // (r5, r6), and INT_MAX (r0) last.
    EXPECT_EQ((std::vector<RowId>{t.visibleRow(0), t.visibleRow(1), t.visibleRow(2), t.visibleRow(3), t.visibleRow(4),
                                  t.visibleRow(5), t.visibleRow(6)}),
              (std::vector<RowId>{2, 3, 4, 1, 5, 6, 0}));
    t.selectIndex("ByDouble");
    // -0 and 0 are one value, so rows 1 and 4 keep their row order.
    EXPECT_EQ((std::vector<RowId>{t.visibleRow(0), t.visibleRow(1), t.visibleRow(2), t.visibleRow(3), t.visibleRow(4),
                                  t.visibleRow(5), t.visibleRow(6)}),
              (std::vector<RowId>{2, 6, 3, 1, 4, 0, 5}));
}

TEST_F(SampleOrders, ChangedIndexFieldsReorderAndRegroup) {
    // Custom starts with the same key as TasksByProject and has its own level 1 sum.
    log.table.addIndex({"Custom", {log.f.year, log.f.month, log.f.day, log.f.project, log.f.name}, 5});
    log.table.addAggregate({"CustomTime1", "Custom", log.f.seconds, 1, 0});
    log.table.selectIndex("Custom");
    log.table.first();
    EXPECT_EQ(log.table.aggregate("CustomTime1"), 8400); // year 2004

    log.table.setRange(std::vector<std::string>{"2004"}, std::vector<std::string>{"2004"});
    // Changing the fields drops the range and reorders like ProjectsByDate. It also regroups, so
    // level 1 becomes the project: Garden\Shed is 1800+3600+900+1200 = 7500.
    log.table.setIndexFields("Custom", {log.f.project, log.f.name, log.f.year, log.f.month, log.f.day}, 5);
    EXPECT_FALSE(log.table.hasRange());
    EXPECT_EQ(log.visibleRows(), (std::vector<RowId>{1, 0, 6, 3, 5, 2, 4}));
    log.table.first();
    EXPECT_EQ(log.table.aggregate("CustomTime1"), 7500); // project Garden\Shed
    EXPECT_EQ(log.table.index("Custom").fields.front(), log.f.project);
}

// Row 3 sits at position 4 in TasksByProject and at position 3 in ProjectsByDate. The switch keeps
// the current row and the position follows it.
TEST_F(SampleOrders, SelectingAnIndexKeepsTheCurrentRow) {
    log.table.selectIndex("TasksByProject");
    ASSERT_TRUE(log.table.gotoRow(3));
    log.table.selectIndex("ProjectsByDate");
    EXPECT_EQ(log.table.currentRow(), 3U);
    EXPECT_EQ(log.table.position(), 3U);
}

TEST(TableOrder, IndexDefinitionsAreChecked) {
    Table t({FieldDef::int32("A"),
             FieldDef::computed("C", FieldType::Int32, [](const RowView& r) { return Value(r.asInt32(0) * 2); })});
    // Rejected in turn: an empty name, a key on computed field C, depth 2 over one field, field id
    // 5 on a two-field table, a duplicate name, and selecting an unknown index.
    EXPECT_THROW(t.addIndex({"", {0}, 1}), TableError);
    EXPECT_THROW(t.addIndex({"ByC", {1}, 1}), TableError);
    EXPECT_THROW(t.addIndex({"TooDeep", {0}, 2}), TableError);
    EXPECT_THROW(t.addIndex({"NoField", {5}, 1}), TableError);
    t.addIndex({"ByA", {0}, 1});
    EXPECT_THROW(t.addIndex({"ByA", {0}, 1}), TableError);
    EXPECT_THROW(t.selectIndex("Missing"), TableError);
}

// Random rows with few distinct values (many ties and nulls), compared with a plain sort of
// the values, before and after a few edits (moved into place) and many (rebuilt).
class RandomOrder : public ::testing::Test {
protected:
    // Wide1 and Wide2 hold multiples of 1e300 and 1e-300, and P compares as a path.
    RandomOrder()
        : t({FieldDef::int32("I"), FieldDef::real("D"), FieldDef::text("T", 8), FieldDef::boolean("B"),
             FieldDef::date("Dt"), FieldDef::real("Wide1"), FieldDef::real("Wide2"),
             FieldDef::text("P", 8).withCollation(TextCollation::Path)}) {
        t.addIndex({"ITB", {0, 2, 3}, 3});
        t.addIndex({"TDI", {2, 1, 0}, 3});
        t.addIndex({"Wide", {5, 6, 2, 0}, 4}); // needs more than 64 bits of key
        t.addIndex({"BDt", {3, 4}, 2});
        t.addIndex({"PI", {7, 0}, 2});
    }

    void fill(MutableRowView r) {
        // Each field is set with chance 9 in 10 and otherwise stays null.
        auto maybe = [&](auto set) {
            if (std::uniform_int_distribution<int>(0, 9)(rng) != 0) {
                set();
            }
        };
        maybe([&] { r.setInt32(0, std::uniform_int_distribution<int>(-3, 3)(rng)); });
        maybe([&] { r.setDouble(1, std::uniform_int_distribution<int>(-4, 4)(rng) * 0.5); });
        // One of five single-byte texts, with upper and lower case as distinct values.
        maybe([&] { r.setText(2, std::string(1, "aAbB\xE9"[std::uniform_int_distribution<int>(0, 4)(rng)])); });
        maybe([&] { r.setBool(3, std::uniform_int_distribution<int>(0, 1)(rng) == 1); });
        maybe([&] { r.setDate(4, std::uniform_int_distribution<int>(38000, 38005)(rng)); });
        maybe([&] { r.setDouble(5, std::uniform_int_distribution<int>(-2, 2)(rng) * 1e300); });
        maybe([&] { r.setDouble(6, std::uniform_int_distribution<int>(-2, 2)(rng) * 1e-300); });
        maybe([&] { // short paths, many of them prefixes of others
            std::string path;
            for (int n = std::uniform_int_distribution<int>(0, 3)(rng); n > 0; --n) {
                // Characters are drawn from a, backslash, space and B. The path collation must
                // place a backslash below both a space and the letters.
                path += "a\\ B"[std::uniform_int_distribution<int>(0, 3)(rng)];
            }
            r.setText(7, path);
        });
    }

    // Builds the expected order: row ids in row order, which selecting "" yields, stably sorted by
    // the index's fields so that ties keep row order.
    std::vector<RowId> expectedOrder(const IndexDef& def) {
        std::vector<RowId> rows;
        for (std::size_t p = 0; p < t.rowCount(); ++p) {
            rows.push_back(p); // filled below from the row order
        }
        t.selectIndex("");
        for (std::size_t p = 0; p < t.recordCount(); ++p) {
            rows[p] = t.visibleRow(p);
        }
        // A path compares like its bytes with the backslash turned into the lowest byte (the
        // texts here hold no zero byte).
        auto rank = [](const Value& v, TextCollation collation) -> std::tuple<int, double, std::string> {
            // Null ranks as (0, ...) before any value, so even an empty text sorts after null.
            // Texts compare by bytes, so 'A' < 'B' < 'a'. Bools become 0 or 1 and numbers compare
            // as doubles, so -0.0 equals 0.0 and the tie keeps row order.
            if (isNull(v)) {
                return {0, 0, ""};
            }
            if (const auto* s = std::get_if<std::string>(&v)) {
                std::string key = *s;
                if (collation == TextCollation::Path) {
                    std::replace(key.begin(), key.end(), '\\', '\0');
                }
                return {1, 0, key};
            }
            if (const auto* b = std::get_if<bool>(&v)) {
                return {1, *b ? 1 : 0, ""};
            }
            if (const auto* d = std::get_if<double>(&v)) {
                return {1, *d, ""};
            }
            return {1, std::get<std::int32_t>(v), ""};
        };
        // The first field that differs decides; rows equal on every field are not reordered.
        std::stable_sort(rows.begin(), rows.end(), [&](RowId a, RowId b) {
            for (const FieldId f : def.fields) {
                const auto ra = rank(t.row(a).value(f), t.field(f).collation);
                const auto rb = rank(t.row(b).value(f), t.field(f).collation);
                if (ra != rb) {
                    return ra < rb;
                }
            }
            return false;
        });
        return rows;
    }

    // expectedOrder selects "", so each index is selected again before its order is read.
    void expectAllOrdersMatch() {
        for (const std::string& name : t.indexNames()) {
            SCOPED_TRACE(name);
            const std::vector<RowId> expected = expectedOrder(t.index(name));
            t.selectIndex(name);
            std::vector<RowId> actual;
            for (std::size_t p = 0; p < t.recordCount(); ++p) {
                actual.push_back(t.visibleRow(p));
            }
            ASSERT_EQ(actual, expected);
        }
    }

    // Cycles the current index through all names so that edits happen under every order. Each step
    // appends, edits or deletes a random record, and it appends when the table is empty because
    // moveTo needs a position.
    void editRandomRows(int count) {
        for (int i = 0; i < count; ++i) {
            t.selectIndex(t.indexNames()[static_cast<std::size_t>(i) % t.indexNames().size()]);
            const auto action = std::uniform_int_distribution<int>(0, 2)(rng);
            if (action == 0 || t.recordCount() == 0) {
                fill(t.append());
                t.post();
                continue;
            }
            t.moveTo(std::uniform_int_distribution<std::size_t>(0, t.recordCount() - 1)(rng));
            if (action == 1) {
                fill(t.edit());
                t.post();
            } else {
                t.deleteCurrent();
            }
        }
    }

    Table t;
    // A fixed seed makes every run draw the same rows.
    std::mt19937 rng{20040307};
};

TEST_F(RandomOrder, OrdersMatchASortOfTheValuesThroughEditsAndReopen) {
    for (int i = 0; i < 3000; ++i) {
        fill(t.append());
        t.post();
    }
    expectAllOrdersMatch();
    editRandomRows(40); // few changes: rows move into place
    expectAllOrdersMatch();
    editRandomRows(400); // many changes: orders rebuilt
    expectAllOrdersMatch();
    // After reopen every row counts as a record, and all orders must still match the values.
    t.reopen();
    EXPECT_EQ(t.rowCount(), t.recordCount());
    expectAllOrdersMatch();
}

} // namespace
} // namespace kn::testing
