/*
 * Checks that the main window restores its view settings from the settings file in the program
 * folder before the first rebuild. With no file, the filters are off and the grouping chain holds
 * five defaults. Saved date, project and task filters and the short date format are shown and
 * applied. An unreadable date falls back to a fixed day, and odd grouping words still give a chain
 * that the tree and key fields follow. Each test writes the settings text before calling open,
 * because open restores the settings.
 */
#include "views_window_fixture.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeView>

namespace kn::testing {
namespace {

using ViewSettingsWindowTest = ViewsWindowTest;

// Splits on single spaces, so "Year Month Day" gives three entries and a doubled space would give
// an empty one.
QStringList words(const char* text) {
    return QString::fromLatin1(text).split(QLatin1Char(' '));
}

TEST_F(ViewSettingsWindowTest, NoSettingsFileGivesTheDefaults) {
    TForm1& form = open(clientsExample());
    EXPECT_FALSE(child<QCheckBox>(form, "CheckerFromTo")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(form, "CheckerProjects")->isChecked());
    EXPECT_EQ(child<QLineEdit>(form, "FilterProjects")->text(), QStringLiteral("All projects"));
    EXPECT_TRUE(child<QRadioButton>(form, "RadioDateExpanded")->isChecked());
    EXPECT_EQ(sortChain(), words("Year Month Day Project Task"));
    // Restoring only reads the settings, so opening the window without a file creates none.
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "kestrin.ini"));
}

TEST_F(ViewSettingsWindowTest, SavedFilterAndShortOrderAreRestoredAndApplied) {
    // This text uses CRLF line ends and the later tests use LF, so both are read. The dates follow
    // the "dd.MM.yyyy" format that the fixture passes to the window, and the project filter keeps
    // its backslash and comma as written.
    writeSettings("[Reporter]\r\n"
                  "FilterDateEnabled=1\r\nFilterDateStart=12.03.2004\r\nFilterDateEnd=31.03.2004\r\n"
                  "FilterProjectsEnabled=1\r\nFilterProjects=Clients\\Acme, Internal\r\n"
                  "FilterTasksEnabled=0\r\nFilterTasks=Design\r\n"
                  "DateShort=1\r\n");
    TForm1& form = open(clientsExample());
    EXPECT_TRUE(child<QCheckBox>(form, "CheckerFromTo")->isChecked());
    EXPECT_TRUE(child<QDateEdit>(form, "FilterFrom")->isEnabled());
    EXPECT_EQ(child<QDateEdit>(form, "FilterFrom")->date(), QDate(2004, 3, 12));
    EXPECT_EQ(child<QDateEdit>(form, "FilterTo")->date(), QDate(2004, 3, 31));
    EXPECT_TRUE(child<QCheckBox>(form, "CheckerProjects")->isChecked());
    EXPECT_EQ(child<QLineEdit>(form, "FilterProjects")->text(), QStringLiteral("Clients\\Acme, Internal"));
    EXPECT_FALSE(child<QCheckBox>(form, "CheckerTasks")->isChecked());
    // FilterTasksEnabled=0 hides the saved "Design", and the field shows "All tasks" instead.
    EXPECT_EQ(child<QLineEdit>(form, "FilterTasks")->text(), QStringLiteral("All tasks"));
    EXPECT_TRUE(child<QRadioButton>(form, "RadioDateShort")->isChecked());
    EXPECT_EQ(sortChain(), words("Year Month Day")); // short format, no items saved: the first three defaults

    // The root caption reads "Filtered" while a filter is active.
    EXPECT_EQ(node({}).data().toString(), QStringLiteral("Filtered"));
    EXPECT_EQ(form.displayLog->table().rowCount(), 3U);
    EXPECT_EQ(child<QTreeView>(form, "CustomLogTree")->model()->rowCount(node({})),
              0); // Year and Month add no nodes at depth 3
}

TEST_F(ViewSettingsWindowTest, UnreadableDatesReadAsDayZero) {
    writeSettings("[Reporter]\nFilterDateEnabled=1\nFilterDateStart=the ides of March\n");
    TForm1& form = open(clientsExample());
    // "the ides of March" cannot be read as a date and gives the day the test name calls day zero.
    // The end date, absent from the file, shows that same day.
    EXPECT_EQ(child<QDateEdit>(form, "FilterFrom")->date(), QDate(1899, 12, 30));
    EXPECT_EQ(child<QDateEdit>(form, "FilterTo")->date(), QDate(1899, 12, 30));
    EXPECT_EQ(child<QTreeView>(form, "CustomLogTree")->model()->rowCount(), 0); // nothing lies in that range
}

TEST_F(ViewSettingsWindowTest, OddGroupingWordsStillGiveAUsableChain) {
    writeSettings("[Reporter]\nSortTreeItem0=Project\nSortTreeItem1=Weekday\nSortTreeItem2=\n"
                  "SortTreeItem3=Project\nSortTreeItem4=Month\n");
    TForm1& form = open(clientsExample());
    // Project, Weekday and the repeated Project and Month stay as written, while the empty third
    // entry becomes Day.
    EXPECT_EQ(sortChain(), words("Project Weekday Day Project Month"));
    EXPECT_EQ(form.displayLog->groupingDepth(), 3);
    // Only Project, Day and Month reach the key fields, in chain order, followed by TimeStart and
    // TaskId. Weekday and the second Project are left out, which matches a grouping depth of
    // three.
    EXPECT_EQ(form.displayLog->keyFieldNames(),
              (std::vector<std::string>{"Project", "Day", "Month", "TimeStart", "TaskId"}));
    // The path runs through project Clients, its sub-project Acme and day 12.
    EXPECT_TRUE(node({QStringLiteral("Clients"), QStringLiteral("Acme"), QStringLiteral("12")}).isValid());
    select({QStringLiteral("Clients"), QStringLiteral("Acme"), QStringLiteral("12")});
    EXPECT_EQ(child<QLabel>(form, "Label2")->text(), QStringLiteral("1:15:00"));
}

} // namespace
} // namespace kn::testing
