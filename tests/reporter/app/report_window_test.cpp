/*
 * Checks the report the main window generates from the current selection, using the shared
 * views-window fixture's open and select. generateFirstPage clicks Generate, reads the texts of
 * the first laid-out page from the modal preview, then rejects the preview. The tests look for
 * task, project, title and data-scope texts among those page texts. A last test changes the
 * grouping order and checks that the report's levels and level tabs follow it.
 */
#include "reporter/report/qt/report_page.h"
#include "toolkit/report/qt/report_preview.h"
#include "views_window_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace kn::testing {
namespace {

using ReportWindowTest = ViewsWindowTest;

// Clicks "Generate" and gives the texts of the preview's first page, closing the preview.
std::vector<std::string> generateFirstPage(TForm1& form) {
    // Both locals are captured by reference. The lambda runs inside mouseClick while the preview's
    // modal loop processes events, so they are filled before mouseClick returns.
    std::vector<std::string> texts;
    bool previewOpened = false;
    // A zero-delay shot fires on the first pass of the preview's event loop, once the preview is
    // the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<report::ReportPreview*>(QApplication::activeModalWidget());
        // If no preview is up, previewOpened stays false and the expectation below fails.
        if (preview == nullptr) {
            return;
        }
        previewOpened = true;
        if (const report::PageLayout* page = preview->pages().laidOutPage(0)) {
            for (const report::PageItem& item : page->items) {
                // Only items bound to a report element are collected, so other drawn items do not
                // add texts.
                if (item.element != nullptr) {
                    texts.push_back(item.text);
                }
            }
        }
        // Rejecting the preview ends its modal loop, which lets the click and this helper return.
        preview->reject();
    });
    QTest::mouseClick(child<QPushButton>(form, "GenerateReport"), Qt::LeftButton);
    EXPECT_TRUE(previewOpened);
    return texts;
}

// Only whole texts count: "Clients" does not match "Clients\Acme".
bool holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(ReportWindowTest, GenerateShowsTheSelectedNodesRecords) {
    TForm1& form = open(clientsExample());
    select({QStringLiteral("2004"), QStringLiteral("March"), QStringLiteral("12"), QStringLiteral("Clients"),
            QStringLiteral("Acme")});
    const std::vector<std::string> before = displayedIds();

    const std::vector<std::string> texts = generateFirstPage(form);
    // Only the Acme records of 12 March reach the report, so Beta's and the Internal project's
    // tasks are absent.
    EXPECT_TRUE(holds(texts, "Clients\\Acme")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(holds(texts, "Design"));
    EXPECT_TRUE(holds(texts, "Coding"));
    EXPECT_TRUE(holds(texts, "Task subtotal:"));
    EXPECT_FALSE(holds(texts, "Support"));
    EXPECT_FALSE(holds(texts, "Internal"));
    EXPECT_TRUE(holds(texts, form.dataTree().GetDataScopeStr().toStdString())) << "the data-scope line";
    // The views keep what they showed.
    EXPECT_EQ(form.displayLog->table().currentIndex().name, DisplayLog::kByTimeStart);
    // Generating works on its own copy of the selection; the display log's index and rows stay as
    // they were.
    EXPECT_EQ(displayedIds(), before);
}

TEST_F(ReportWindowTest, GenerateOnTheRootShowsEveryRecord) {
    TForm1& form = open(clientsExample());
    const std::vector<std::string> texts = generateFirstPage(form);
    for (const char* task : {"Design", "Support", "Coding", "Planning"}) {
        EXPECT_TRUE(holds(texts, task)) << task;
    }
    EXPECT_TRUE(holds(texts, "Kestrin Report"));
}

// Names beyond ASCII print as the tree shows them, and the project levels cut between characters.
TEST_F(ReportWindowTest, NamesBeyondAsciiPrintAsTheTreeShowsThem) {
    // The record's names are given one byte per character, while the expected texts are Unicode
    // literals. The string is split after \xDC because a hex escape would otherwise also take the
    // hex digits "be" of "bersee".
    TForm1& form = open({{2004, 3, 12, 9 * 60, 60,
                          "Caf\xE9\\\xDC"
                          "bersee\\Str\xF6m",
                          "F\xE4hre", 0}});
    const QString project = QStringLiteral("Caf\u00E9\\\u00DC"
                                           "bersee\\Str\u00F6m");
    select({QStringLiteral("2004"), QStringLiteral("March"), QStringLiteral("12"), QStringLiteral("Caf\u00E9")});
    const std::vector<std::string> texts = generateFirstPage(form);
    // Each project level prints as the path cut after that level: "Café", then "Café\Übersee",
    // then the whole path, with the cuts counted in characters.
    EXPECT_TRUE(holds(texts, QStringLiteral("Caf\u00E9").toStdString())) << ::testing::PrintToString(texts);
    EXPECT_TRUE(holds(texts, QStringLiteral("Caf\u00E9\\\u00DC"
                                            "bersee")
                                 .toStdString()));
    EXPECT_TRUE(holds(texts, project.toStdString()));
    EXPECT_TRUE(holds(texts, QStringLiteral("F\u00E4hre").toStdString()));
}

// "Apply" with another grouping order re-lays the report's levels and its level tabs.
TEST_F(ReportWindowTest, RebuildRelaysTheGroupingLevels) {
    TForm1& form = open(clientsExample());
    EXPECT_EQ(form.report().level(1).header->groupExpression().text(), "DisplayLog.Year");
    auto* tabs = child<QTabBar>(form, "ReportDataTabs");
    // Before the change there are ten levels, and the last tab names level 10, the task.
    EXPECT_EQ(tabs->count(), 10);
    EXPECT_EQ(tabs->tabText(9), QStringLiteral("10: Task"));
    // Moving Project one step up and pressing Apply makes it the third grouping level.
    selectSortItem(QStringLiteral("Project"));
    QTest::mouseClick(child<QPushButton>(form, "SortUp"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(form, "StartQueryButton"), Qt::LeftButton);
    // A project level groups by the project path cut to that level's length.
    EXPECT_EQ(form.report().level(3).header->groupExpression().text(),
              "Copy(DisplayLog.Project,1,DisplayLog.ProjectLevel1)");
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("3: Project"));
}

} // namespace
} // namespace kn::testing
