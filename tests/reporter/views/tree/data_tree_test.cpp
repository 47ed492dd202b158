/*
 * Tests how the data tree is built from the display set under different grouping chains. It covers
 * how project paths split into segment nodes, node key ranges, and which records a node selects
 * after `restrictToNode`. It also covers locale-formatted dates, filtered roots, cut values and
 * node removal. The fixture fills a store, runs the shared rebuild, finds nodes by caption path,
 * and reads the selected task ids back sorted.
 */
#include "reporter/views/support/view_test_records.h"
#include "reporter/views/tree/data_tree_builder.h"
#include "reporter/views/tree/node_range.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

using testing::Rec;

// The tree as one line per node, indented by two blanks per depth.
std::string outline(const DataTree& tree) {
    std::string text;
    // The lambda gets itself as an argument so it can recurse without a named function. The
    // children are visited in their stored order.
    const auto add = [&](const auto& self, DataTree::NodeId id) -> void {
        const DataTree::Node& n = tree.node(id);
        text += std::string(static_cast<std::size_t>(2 * n.depth), ' ') + n.caption + "\n";
        for (const DataTree::NodeId child : n.children) {
            self(self, child);
        }
    };
    // An empty tree has no root node to visit, so the outline stays empty.
    if (!tree.empty()) {
        add(add, DataTree::kRoot);
    }
    return text;
}

class DataTreeTest : public ::testing::Test {
protected:
    void build(const std::vector<Rec>& records, const GroupingChain& chain = defaultGroupingChain()) {
        testing::fill(store_, records);
        rebuild(chain);
    }

    // Rebuilds from whatever is already in the store, so a test can fill once and rebuild under
    // several chains.
    void rebuild(const GroupingChain& chain) { testing::rebuild(store_, display_, tree_, chain); }

    DataTree::NodeId find(const std::vector<std::string>& captions) const {
        DataTree::NodeId node = DataTree::kRoot;
        for (const std::string& caption : captions) {
            node = tree_.childWithCaption(node, caption);
            // On a missing caption, the failure is recorded and the root is returned so that later
            // lookups stay valid.
            if (node == DataTree::kNone) {
                ADD_FAILURE() << "no node " << caption;
                return DataTree::kRoot;
            }
        }
        return node;
    }

    // The task ids the display set shows after restricting it to the node.
    std::vector<std::string> idsUnder(const std::vector<std::string>& captions) {
        auto& t = display_.table();
        // The restriction works on the custom index, so that index is selected first.
        t.selectIndex(DisplayLog::kCustom);
        restrictToNode(display_, tree_, find(captions));
        std::vector<std::string> ids;
        for (std::size_t p = 0; p < t.recordCount(); ++p) {
            ids.emplace_back(t.row(t.visibleRow(p)).asText(display_.fields().TaskId));
        }
        // Sorted so the result doesn't depend on the index's row order.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    bool calculation_ = true;
    LogRecords store_{calculation_};
    DisplayLog display_{calculation_};
    DataTree tree_;
};

TEST_F(DataTreeTest, ProjectsBecomePathsOfSegmentNodes) {
    build(testing::clientsExample());
    EXPECT_EQ(outline(tree_), "All records\n"
                              "  2004\n"
                              "    March\n"
                              "      12\n"
                              "        Clients\n"
                              "          Acme\n"
                              "          Beta\n"
                              "      13\n"
                              "        Internal\n");
    const DataTree::Node& acme = tree_.node(find({"2004", "March", "12", "Clients", "Acme"}));
    // Project segments sit at the project's grouping level, 4, below year, month and day.
    EXPECT_EQ(acme.level, 4);
    // A segment node's value is the whole path down to it, while its caption is just the segment.
    EXPECT_EQ(acme.value, "Clients\\Acme");
    EXPECT_TRUE(acme.projectPath);
    const DataTree::Node& march = tree_.node(find({"2004", "March"}));
    EXPECT_EQ(march.level, 2);
    EXPECT_EQ(march.value, "March");
    EXPECT_FALSE(march.projectPath);
    EXPECT_EQ(tree_.node(DataTree::kRoot).value, "All records");
}

TEST_F(DataTreeTest, NodeRangesOfTheClientsExample) {
    build(testing::clientsExample());
    const auto range = [&](const std::vector<std::string>& captions) {
        return nodeKeyRange(tree_, find(captions), display_);
    };
    // A project's range ends past its sub-paths: a backslash, then as many highest bytes as a
    // project may have.
    const std::string pastSubPaths = "\\" + std::string(256, '\xFF');
    // The root has no range, because it selects everything.
    EXPECT_FALSE(range({}));
    using Text = std::string;
    // March's range keys on the month number, not on the caption.
    EXPECT_EQ(range({"2004", "March"}), (KeyRange{{2004, 3}, {2004, 3}})); // the month by its number
    EXPECT_EQ(range({"2004", "March", "12", "Clients"}),
              (KeyRange{{2004, 3, 12, Text("Clients")}, {2004, 3, 12, "Clients" + pastSubPaths}}));
    EXPECT_EQ(range({"2004", "March", "12", "Clients", "Acme"}),
              (KeyRange{{2004, 3, 12, Text("Clients\\Acme")}, {2004, 3, 12, "Clients\\Acme" + pastSubPaths}}));

    // The root and March select all four records.
    EXPECT_EQ(idsUnder({}), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(idsUnder({"2004", "March"}), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(idsUnder({"2004", "March", "12"}), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(idsUnder({"2004", "March", "12", "Clients"}), (std::vector<std::string>{"1", "2", "3"}));
    // Acme's range includes records 1 and 3 but not Beta's 2.
    EXPECT_EQ(idsUnder({"2004", "March", "12", "Clients", "Acme"}), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(idsUnder({"2004", "March", "13", "Internal"}), (std::vector<std::string>{"4"}));
}

TEST_F(DataTreeTest, DeepSubProjectsFallInTheRangeOfEachProjectAbove) {
    build({{2004, 3, 12, 0, 10, "Clients", "Calls"},
           {2004, 3, 12, 1, 10, "Clients\\Acme\\Web", "Design"},
           {2004, 3, 12, 2, 10, "Clients\\Beta\\Mobile\\App", "Coding"},
           {2004, 3, 12, 3, 10, "Clients\\Beta", "Support"},
           {2004, 3, 12, 4, 10, "Zoo", "Feeding"}});
    // Clients' range reaches down through every depth of sub-path, while Zoo stays outside.
    EXPECT_EQ(idsUnder({"2004", "March", "12", "Clients"}), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(idsUnder({"2004", "March", "12", "Clients", "Beta"}), (std::vector<std::string>{"3", "4"}));
    const DataTree::NodeId app = find({"2004", "March", "12", "Clients", "Beta", "Mobile", "App"});
    // The first argument counts grouping levels, not parent steps. App sits at level 4, so one
    // level up, past all its project segments, is the day, three is the year, and four is the
    // root.
    EXPECT_EQ(tree_.AncestorAtLevel(1, app), find({"2004", "March", "12"}));
    EXPECT_EQ(tree_.AncestorAtLevel(3, app), find({"2004"}));
    EXPECT_EQ(tree_.AncestorAtLevel(4, app), DataTree::kRoot);
    EXPECT_EQ(tree_.breadcrumb(app), "All records: 2004: March: 12: Clients: Beta: Mobile: App");
}

// A blank sorts below the backslash in bytes, so "Clients 2" must not land between "Clients"
// and its sub-projects.
TEST_F(DataTreeTest, AProjectsRangeHoldsItsSubProjectsButNoLongerName) {
    testing::fill(store_, {{2004, 3, 12, 0, 10, "Clients", "Calls"},
                           {2004, 3, 12, 1, 10, "Clients\\Acme", "Design"},
                           {2004, 3, 12, 2, 10, "Clients 2", "Support"}});
    struct ChainCase {
        GroupingChain chain;
        std::vector<std::string> aboveProjects; // the captions down to the project level
    };
    // The same records under a project-first chain, where projects hang from the root, and under
    // the default chain, where they hang below the day.
    const ChainCase cases[] = {{{"Project", "Task"}, {}}, {defaultGroupingChain(), {"2004", "March", "12"}}};
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.chain.front());
        rebuild(c.chain);
        const auto under = [&](const std::vector<std::string>& captions) {
            std::vector<std::string> path = c.aboveProjects;
            path.insert(path.end(), captions.begin(), captions.end());
            return path;
        };
        // "Clients 2" must stay out of Clients' range even though its bytes sort between "Clients"
        // and "Clients\Acme".
        EXPECT_EQ(idsUnder(under({"Clients"})), (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(idsUnder(under({"Clients", "Acme"})), (std::vector<std::string>{"2"}));
        EXPECT_EQ(idsUnder(under({"Clients 2"})), (std::vector<std::string>{"3"}));
        const DataTree::NodeId projectsParent = c.aboveProjects.empty() ? DataTree::kRoot : find(c.aboveProjects);
        // "Clients 2" is a sibling of Clients, not a child of it.
        EXPECT_EQ(tree_.node(find(under({"Clients 2"}))).parent, projectsParent);
    }
    // After the loop the tree is the one from the last case, the default chain.
    EXPECT_EQ(outline(tree_), "All records\n"
                              "  2004\n"
                              "    March\n"
                              "      12\n"
                              "        Clients\n"
                              "          Acme\n"
                              "        Clients 2\n");
}

TEST_F(DataTreeTest, ProjectFirstOrderHangsLaterLevelsUnderTheDeepestSegment) {
    build(testing::clientsExample(), {"Project", "Task", "Year", "Month", "Day"});
    // Each level after the project segments hangs under the deepest segment. The chain's last
    // item, Day, forms no nodes here, so each branch stops at March.
    EXPECT_EQ(outline(tree_), "All records\n"
                              "  Clients\n"
                              "    Acme\n"
                              "      Coding\n"
                              "        2004\n"
                              "          March\n"
                              "      Design\n"
                              "        2004\n"
                              "          March\n"
                              "    Beta\n"
                              "      Support\n"
                              "        2004\n"
                              "          March\n"
                              "  Internal\n"
                              "    Planning\n"
                              "      2004\n"
                              "        March\n");
    // The range of a node below the project keys on the project path, the task and the year, with
    // equal bounds.
    EXPECT_EQ(nodeKeyRange(tree_, find({"Clients", "Acme", "Design", "2004"}), display_),
              (KeyRange{{std::string("Clients\\Acme"), std::string("Design"), 2004},
                        {std::string("Clients\\Acme"), std::string("Design"), 2004}}));
    EXPECT_EQ(idsUnder({"Clients"}), (std::vector<std::string>{"1", "2", "3"}));
    // Record 1 is Acme's Design. Coding, record 3, lies under a separate Design sibling.
    EXPECT_EQ(idsUnder({"Clients", "Acme", "Design", "2004", "March"}), (std::vector<std::string>{"1"}));
}

TEST_F(DataTreeTest, ShortDateFormatGroupsByDate) {
    // Set before the build, since date captions are formatted with the table's locale formats.
    display_.table().setLocaleFormats(LocaleFormats{"dd.MM.yyyy"});
    build(testing::clientsExample(), {"Date", "Project", "Task"});
    EXPECT_EQ(outline(tree_), "All records\n"
                              "  12.03.2004\n"
                              "    Clients\n"
                              "      Acme\n"
                              "      Beta\n"
                              "  13.03.2004\n"
                              "    Internal\n");
    EXPECT_EQ(idsUnder({"12.03.2004"}), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(idsUnder({"12.03.2004", "Clients", "Beta"}), (std::vector<std::string>{"2"}));
}

TEST_F(DataTreeTest, DepthThreeWithYearAndMonthLeavesOnlyTheRoot) {
    build(testing::clientsExample(), {"Year", "Month", "Day"});
    // With this chain the tree has no level below the root.
    EXPECT_EQ(outline(tree_), "All records\n");
}

TEST_F(DataTreeTest, UnknownItemsAddNoLevel) {
    // Weekday is not a grouping item the tree knows, so it is skipped. The levels close up as
    // Year, Month, Project.
    build(testing::clientsExample(), {"Year", "Weekday", "Month", "Project", "Task"});
    EXPECT_EQ(outline(tree_), "All records\n"
                              "  2004\n"
                              "    March\n"
                              "      Clients\n"
                              "        Acme\n"
                              "        Beta\n"
                              "      Internal\n");
}

TEST_F(DataTreeTest, EmptyDisplaySetGivesNoNodesAndFilteredRootIsNamedSo) {
    build({});
    EXPECT_TRUE(tree_.empty());
    FilterSettings acme;
    acme.projects = std::vector<std::string>{"Clients\\Acme"};
    // The store was empty when it was first built, so filling it now gives exactly the example's
    // records.
    testing::fill(store_, testing::clientsExample());
    testing::rebuild(store_, display_, tree_, defaultGroupingChain(), acme);
    EXPECT_EQ(tree_.node(DataTree::kRoot).caption, "Filtered");
    EXPECT_EQ(tree_.node(DataTree::kRoot).value, "Filtered");
    // Only records matching the project filter reach the display set, so only Acme's branch
    // appears.
    EXPECT_EQ(outline(tree_), "Filtered\n  2004\n    March\n      12\n        Clients\n          Acme\n");
}

TEST_F(DataTreeTest, LongValuesAreCutButCaptionsStayWhole) {
    const std::string longName(256, 'x'); // the longest task name the field holds
    build({{2004, 3, 12, 0, 10, "Internal", longName}}, {"Task", "Project", "Year", "Month", "Day"});
    const DataTree::Node& task = tree_.node(find({longName}));
    // The caption keeps the whole text, while the value is cut to `kMaxValueLength`.
    EXPECT_EQ(task.caption, longName);
    EXPECT_EQ(task.value.size(), DataTree::kMaxValueLength);
}

TEST_F(DataTreeTest, SubProjectSegmentsMergeOnlyIntoProjectNodes) {
    // The task "Acme" of the project Clients must not swallow the sub-project Clients\Acme.
    build({{2004, 3, 12, 0, 10, "Clients", "Acme"}, {2004, 3, 12, 60, 10, "Clients\\Acme", "Web"}},
          {"Project", "Task", "Year", "Month", "Day"});
    EXPECT_EQ(outline(tree_), "All records\n"
                              "  Clients\n"
                              "    Acme\n"
                              "      2004\n"
                              "        March\n"
                              "    Acme\n"
                              "      Web\n"
                              "        2004\n"
                              "          March\n");
    const DataTree::Node& clients = tree_.node(find({"Clients"}));
    ASSERT_EQ(clients.children.size(), 2U);
    // The task "Acme" and the sub-project segment "Acme" are separate children of Clients, told
    // apart by `projectPath`.
    EXPECT_FALSE(tree_.node(clients.children[0]).projectPath);
    EXPECT_TRUE(tree_.node(clients.children[1]).projectPath);
    EXPECT_EQ(tree_.node(clients.children[1]).value, "Clients\\Acme");
}

TEST_F(DataTreeTest, NodesWithCutValuesStillSelectTheirRecords) {
    // Names and project paths hold 256 characters; node values keep 255 of them.
    const std::string task(256, 'x');
    // Same first 255 characters as `task`, so their cut node values are equal.
    const std::string twin = std::string(255, 'x') + "y";
    // "Clients\" plus 248 characters makes a path of 256.
    const std::string segment(248, 'a');
    build({{2004, 3, 12, 0, 10, "Internal", task},
           {2004, 3, 12, 60, 10, "Internal", twin},
           {2004, 3, 12, 120, 10, "Clients\\" + segment, "Web"}},
          {"Project", "Task", "Year", "Month", "Day"});
    // Each of the two nodes with equal cut values selects only its own record.
    EXPECT_EQ(idsUnder({"Internal", task}), (std::vector<std::string>{"1"}));
    EXPECT_EQ(idsUnder({"Internal", twin}), (std::vector<std::string>{"2"}));
    EXPECT_EQ(idsUnder({"Internal", task, "2004", "March"}), (std::vector<std::string>{"1"}));
    EXPECT_EQ(idsUnder({"Clients", segment}), (std::vector<std::string>{"3"}));
    EXPECT_EQ(idsUnder({"Clients", segment, "Web"}), (std::vector<std::string>{"3"}));
}

TEST_F(DataTreeTest, ShortDatesWithTwoDigitYearsSelectTheirDay) {
    // "31" reads back as 1931 in the two-digit window; the node must still select 2031.
    display_.table().setLocaleFormats(LocaleFormats{"dd.MM.yy"});
    build({{2031, 3, 12, 0, 10, "Internal", "Plan"}, {2031, 3, 13, 0, 10, "Internal", "Plan"}},
          {"Date", "Project", "Task"});
    // Captions use the two-digit format.
    EXPECT_EQ(outline(tree_), "All records\n  12.03.31\n    Internal\n  13.03.31\n    Internal\n");
    // Record 1 is dated 2031, so the day's range has to use 2031 rather than the year read back
    // from the caption.
    EXPECT_EQ(idsUnder({"12.03.31"}), (std::vector<std::string>{"1"}));
    EXPECT_EQ(idsUnder({"13.03.31", "Internal"}), (std::vector<std::string>{"2"}));
}

TEST_F(DataTreeTest, ARemovedNodeLeavesItsParentAndItsSiblingsMoveUp) {
    build({{2004, 3, 12, 0, 10, "Clients", "Acme"},
           {2004, 3, 12, 60, 10, "Internal", "Mail"},
           {2004, 3, 12, 120, 10, "Office", "Call"}},
          {"Project", "Task", "Year", "Month", "Day"});
    const DataTree::NodeId internal = find({"Internal"});
    const DataTree::NodeId office = find({"Office"});
    const std::string before = outline(tree_);
    tree_.removeNode(internal);
    std::vector<std::string> captions;
    for (const DataTree::NodeId child : tree_.node(DataTree::kRoot).children) {
        captions.push_back(tree_.node(child).caption);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Clients", "Office"}));
    EXPECT_EQ(outline(tree_).find("Mail"), std::string::npos);
    EXPECT_NE(outline(tree_).find("Call"), std::string::npos);
    // Office moves from row 2 to row 1 once the row before it is gone.
    EXPECT_EQ(tree_.node(office).row, 1);
    EXPECT_EQ(tree_.childWithCaption(DataTree::kRoot, "Internal"), DataTree::kNone);
    const std::string after = outline(tree_);
    // Removing the root changes nothing, so the outline matches the one taken just before.
    tree_.removeNode(DataTree::kRoot); // the root stays
    EXPECT_EQ(outline(tree_), after);
    EXPECT_NE(after, before);
}

} // namespace
} // namespace kn::testing
