/*
 * Checks the filter page of the main window: the check boxes that enable the date, project and
 * task controls, the pick-list dialog that fills the project and task fields, and the apply button
 * that copies the records the filter passes into the display log and rebuilds the tree. The pick
 * helper opens the dialog with a button and, while it is up, records the offered and checked names
 * into two lists that the tests compare afterwards. Several tests enter calendar mode first, to
 * check that the filter work gives the record store its chosen day back.
 */
#include "reporter/views/filter/qt/pick_list_dialog.h"
#include "views_window_fixture.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

namespace kn::testing {
namespace {

// Four records over 12 to 14 March 2004: Clients\\Acme is one project name with a backslash,
// Design appears under two projects, and Garden's only record lies on the 14th, so a date filter
// ending on the 13th drops it.
std::vector<Rec> projectsAndTasks() {
    return {{2004, 3, 12, 9 * 60, 60, "Clients\\Acme", "Design", 4000},
            {2004, 3, 12, 10 * 60, 30, "Internal", "Design", 0},
            {2004, 3, 13, 8 * 60, 90, "Internal", "Planning", 0},
            {2004, 3, 14, 8 * 60, 15, "Garden", "Digging", 0}};
}

// Adds the pick-list helpers to the shared fixture; offered_ and checked_ hold the names seen in
// the dialog's latest showing.
class FilterPageTest : public ViewsWindowTest {
protected:
    // Opens the pick list with the button; while it shows, reads its items and acts on it.
    void pick(QPushButton* button, const std::function<void(TForm5&)>& act) {
        TForm5* dialog = child<TForm5>(*form_, "Form5");
        bool shown = false;
        // The timer is queued before the click so it fires from the event loop that runs while the
        // dialog is up, and shown records whether the dialog really was visible then.
        QTimer::singleShot(0, dialog, [&] {
            shown = dialog->isVisible();
            // Both lists are cleared on each showing, so a test only ever compares the names of
            // the latest one.
            offered_.clear();
            checked_.clear();
            for (int row = 0; row < dialog->CheckListBox1->count(); ++row) {
                offered_ << dialog->CheckListBox1->item(row)->text();
                if (dialog->CheckListBox1->item(row)->checkState() == Qt::Checked) {
                    checked_ << dialog->CheckListBox1->item(row)->text();
                }
            }
            // act runs after the names are read, so what it checks does not show in checked_; each
            // act in these tests ends by pressing OK or Cancel.
            act(*dialog);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(shown);
    }

    static void check(TForm5& dialog, const QStringList& texts) {
        for (int row = 0; row < dialog.CheckListBox1->count(); ++row) {
            QListWidgetItem* item = dialog.CheckListBox1->item(row);
            // Every row is set, so names missing from texts are unchecked and an empty list clears
            // the whole dialog.
            item->setCheckState(texts.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
        }
    }

    // Row texts of the dialog in display order, duplicates kept.
    QStringList offered_;
    // The part of offered_ that was already checked when the dialog appeared.
    QStringList checked_;
};

TEST_F(FilterPageTest, BoxesEnableTheirControls) {
    TForm1& form = open(projectsAndTasks());
    // The date controls start disabled; ticking CheckerFromTo enables both dates and their labels
    // together.
    EXPECT_FALSE(child<QDateEdit>(form, "FilterFrom")->isEnabled());
    QTest::mouseClick(child<QCheckBox>(form, "CheckerFromTo"), Qt::LeftButton);
    EXPECT_TRUE(child<QDateEdit>(form, "FilterFrom")->isEnabled());
    EXPECT_TRUE(child<QDateEdit>(form, "FilterTo")->isEnabled());
    EXPECT_TRUE(child<QLabel>(form, "LabelFrom")->isEnabled());
    EXPECT_TRUE(child<QLabel>(form, "LabelTo")->isEnabled());

    EXPECT_EQ(child<QLineEdit>(form, "FilterProjects")->text(), QStringLiteral("All projects"));
    // Ticking a list box enables its field and button and empties the field for picking, while
    // unticking disables the button and puts back the All projects or All tasks text.
    QTest::mouseClick(child<QCheckBox>(form, "CheckerProjects"), Qt::LeftButton);
    EXPECT_TRUE(child<QLineEdit>(form, "FilterProjects")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(form, "Button2")->isEnabled());
    EXPECT_TRUE(child<QLabel>(form, "LabelProjects")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(form, "FilterProjects")->text(), QString());
    QTest::mouseClick(child<QCheckBox>(form, "CheckerProjects"), Qt::LeftButton);
    EXPECT_FALSE(child<QPushButton>(form, "Button2")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(form, "FilterProjects")->text(), QStringLiteral("All projects"));

    QTest::mouseClick(child<QCheckBox>(form, "CheckerTasks"), Qt::LeftButton);
    EXPECT_TRUE(child<QPushButton>(form, "Button3")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(form, "FilterTasks")->text(), QString());
    QTest::mouseClick(child<QCheckBox>(form, "CheckerTasks"), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(form, "FilterTasks")->text(), QStringLiteral("All tasks"));
}

TEST_F(FilterPageTest, FilterDatesStartAsTheLoadedRange) {
    TForm1& form = open(projectsAndTasks());
    // With the date box off the dates still start at the first and last record days, 12 and 14
    // March.
    EXPECT_EQ(child<QDateEdit>(form, "FilterFrom")->date(), QDate(2004, 3, 12));
    EXPECT_EQ(child<QDateEdit>(form, "FilterTo")->date(), QDate(2004, 3, 14));
}

TEST_F(FilterPageTest, ProjectPickListOffersEachProjectOnceAndWritesTheChecked) {
    TForm1& form = open(projectsAndTasks());
    QTest::mouseClick(child<QCheckBox>(form, "CheckerProjects"), Qt::LeftButton);
    pick(child<QPushButton>(form, "Button2"), [](TForm5& dialog) {
        check(dialog, {QStringLiteral("Internal"), QStringLiteral("Clients\\Acme")});
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    // Each project is offered once, in name order, and nothing is checked while the field is still
    // empty.
    EXPECT_EQ(offered_,
              (QStringList{QStringLiteral("Clients\\Acme"), QStringLiteral("Garden"), QStringLiteral("Internal")}));
    EXPECT_TRUE(checked_.isEmpty());
    // The field lists the checked names in the dialog's order joined by comma and space, not in
    // the order they were checked.
    EXPECT_EQ(child<QLineEdit>(form, "FilterProjects")->text(), QStringLiteral("Clients\\Acme, Internal"));
    // The picker gets its own title while the main window's title is untouched.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Kestrin Reporter"));
    EXPECT_EQ(child<TForm5>(form, "Form5")->windowTitle(), QStringLiteral("Select projects"));

    // Shown again, it starts with the current names checked; Cancel changes nothing.
    pick(child<QPushButton>(form, "Button2"), [](TForm5& dialog) {
        check(dialog, {});
        QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
    });
    // Reopening checks the names already in the field before act clears them, and Cancel then
    // keeps the field as it was.
    EXPECT_EQ(checked_, (QStringList{QStringLiteral("Clients\\Acme"), QStringLiteral("Internal")}));
    EXPECT_EQ(child<QLineEdit>(form, "FilterProjects")->text(), QStringLiteral("Clients\\Acme, Internal"));

    // OK with nothing checked empties the text.
    pick(child<QPushButton>(form, "Button2"), [](TForm5& dialog) {
        check(dialog, {});
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    EXPECT_EQ(child<QLineEdit>(form, "FilterProjects")->text(), QString());
}

TEST_F(FilterPageTest, TaskPickListFollowsTheProjectBox) {
    TForm1& form = open(projectsAndTasks());
    QTest::mouseClick(child<QCheckBox>(form, "CheckerTasks"), Qt::LeftButton);
    // With every project allowed the list reads project by project in name order: Design of
    // Clients\\Acme, Digging of Garden, then Design and Planning of Internal.
    pick(child<QPushButton>(form, "Button3"),
         [](TForm5& dialog) { QTest::mouseClick(dialog.CancelButton, Qt::LeftButton); });
    // All projects: a task of two projects comes twice.
    EXPECT_EQ(offered_, (QStringList{QStringLiteral("Design"), QStringLiteral("Digging"), QStringLiteral("Design"),
                                     QStringLiteral("Planning")}));

    QTest::mouseClick(child<QCheckBox>(form, "CheckerProjects"), Qt::LeftButton);
    // The project names are set directly rather than through the picker, and then only Internal's
    // two tasks are offered.
    form.filterPage().setProjectNames({QStringLiteral("Internal")});
    pick(child<QPushButton>(form, "Button3"), [](TForm5& dialog) {
        check(dialog, {QStringLiteral("Planning")});
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    EXPECT_EQ(offered_, (QStringList{QStringLiteral("Design"), QStringLiteral("Planning")}));
    // Only the checked task is written to the field.
    EXPECT_EQ(child<QLineEdit>(form, "FilterTasks")->text(), QStringLiteral("Planning"));
}

TEST_F(FilterPageTest, PickListInCalendarModeGivesTheStoreItsDayBack) {
    TForm1& form = open(projectsAndTasks());
    child<QCalendarWidget>(form, "LogCalendar")->setSelectedDate(QDate(2004, 3, 12));
    form.calendar().LogCalendarClick();
    QStringList projects;
    // The fill calls walk the store yet must restore it: still the start-time index and the two
    // records of the 12th.
    form.filterPage().FillProjects(projects);
    EXPECT_EQ(form.LogRecordsStore->table().currentIndex().name, LogRecords::kByTimeStart);
    EXPECT_EQ(form.LogRecordsStore->table().recordCount(), 2U);
    QStringList tasks;
    // FillTasksOne lists the tasks of one named project across all dates, Planning on the 13th
    // included, while the store stays on the 12th.
    form.filterPage().FillTasksOne(tasks, QStringLiteral("Internal"));
    EXPECT_EQ(tasks, (QStringList{QStringLiteral("Design"), QStringLiteral("Planning")}));
    EXPECT_EQ(form.LogRecordsStore->table().recordCount(), 2U);
}

TEST_F(FilterPageTest, ApplyCopiesOnlyWhatTheFilterLetsThrough) {
    TForm1& form = open(projectsAndTasks());
    QTest::mouseClick(child<QCheckBox>(form, "CheckerProjects"), Qt::LeftButton);
    form.filterPage().setProjectNames({QStringLiteral("Internal"), QStringLiteral("Garden")});
    QTest::mouseClick(child<QCheckBox>(form, "CheckerFromTo"), Qt::LeftButton);
    child<QDateEdit>(form, "FilterFrom")->setDate(QDate(2004, 3, 12));
    child<QDateEdit>(form, "FilterTo")->setDate(QDate(2004, 3, 13));
    // From 12 to 13 March with only Internal or Garden, Internal's two records pass; Garden's lies
    // on the 14th and Clients\\Acme is not named.
    QTest::mouseClick(child<QPushButton>(form, "StartQueryButton"), Qt::LeftButton);

    // A filtered load captions the root Filtered instead of All records.
    EXPECT_EQ(node({}).data().toString(), QStringLiteral("Filtered"));
    EXPECT_EQ(form.displayLog->table().rowCount(), 2U);
    EXPECT_EQ(form.viewState().curFilter.projects, (QStringList{QStringLiteral("Internal"), QStringLiteral("Garden")}));
    EXPECT_TRUE(form.viewState().curFilter.tasks.isEmpty());
    EXPECT_FALSE(form.LogRecordsStore->table().isFiltered()); // the text stays, the filtering goes
    // The filter text joins the date bounds in ISO form and a project list in the order the names
    // were given; with the task box off there is no task clause.
    EXPECT_EQ(form.LogRecordsStore->table().filterText(),
              "RecordDate >= '2004-03-12' and RecordDate <= '2004-03-13' and Project in ('Internal', 'Garden')");

    QTest::mouseClick(child<QCheckBox>(form, "CheckerProjects"), Qt::LeftButton);
    QTest::mouseClick(child<QCheckBox>(form, "CheckerFromTo"), Qt::LeftButton);
    // With both boxes off again the apply copies all four records and clears the kept project
    // list.
    QTest::mouseClick(child<QPushButton>(form, "StartQueryButton"), Qt::LeftButton);
    EXPECT_EQ(node({}).data().toString(), QStringLiteral("All records"));
    EXPECT_EQ(form.displayLog->table().rowCount(), 4U);
    EXPECT_TRUE(form.viewState().curFilter.projects.isEmpty());
}

TEST_F(FilterPageTest, SecondApplyWithoutChangesDoesNotCopyButRebuildsTheTree) {
    TForm1& form = open(projectsAndTasks());
    table::Table& display = form.displayLog->table();
    display.selectIndex(DisplayLog::kCustom);
    display.first();
    display.deleteCurrent(); // stands for a change the record editor made to the display set
    ASSERT_EQ(display.rowCount(), 3U);
    // The tree is collapsed first so that a rebuild shows as the root being expanded again.
    child<QTreeView>(form, "CustomLogTree")->collapseAll();
    QTest::mouseClick(child<QPushButton>(form, "StartQueryButton"), Qt::LeftButton);
    EXPECT_EQ(display.rowCount(), 3U);                                          // not copied again
    EXPECT_TRUE(child<QTreeView>(form, "CustomLogTree")->isExpanded(node({}))); // but the tree is new
    // The rebuilt tree comes from the edited display set, which lost the only Clients record of
    // the 12th, so that node is gone.
    EXPECT_FALSE(
        node({QStringLiteral("2004"), QStringLiteral("March"), QStringLiteral("12"), QStringLiteral("Clients")})
            .isValid());
    // The rebuild ends with an empty progress panel.
    EXPECT_EQ(child<QLabel>(form, "StatusPanel0")->text(), QString());
}

TEST_F(FilterPageTest, NamesWithCommasAndBlanksArePickedAndFilteredAsTheyAre) {
    // Project names with a comma, with blanks around them, and the two halves of the comma name,
    // so any split or trim of a name would match the wrong records.
    TForm1& form = open({{2004, 3, 12, 9 * 60, 60, "Acme, Inc", "Design"},
                         {2004, 3, 12, 10 * 60, 30, " Padded ", "Design"},
                         {2004, 3, 12, 11 * 60, 30, "Acme", "Design"},
                         {2004, 3, 12, 12 * 60, 30, "Inc", "Design"}});
    QTest::mouseClick(child<QCheckBox>(form, "CheckerProjects"), Qt::LeftButton);
    pick(child<QPushButton>(form, "Button2"), [](TForm5& dialog) {
        check(dialog, {QStringLiteral("Acme, Inc"), QStringLiteral(" Padded ")});
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    // The leading blank sorts Padded first, and the field joins the names as they are, leaving the
    // comma inside Acme, Inc.
    const QStringList picked{QStringLiteral(" Padded "), QStringLiteral("Acme, Inc")};
    EXPECT_EQ(child<QLineEdit>(form, "FilterProjects")->text(), QStringLiteral(" Padded , Acme, Inc"));

    // Shown again, exactly the picked names are checked.
    pick(child<QPushButton>(form, "Button2"),
         [](TForm5& dialog) { QTest::mouseClick(dialog.CancelButton, Qt::LeftButton); });
    // The dialog checks exactly the two picked names with blanks and comma intact, and neither
    // Acme nor Inc.
    EXPECT_EQ(checked_, picked);

    QTest::mouseClick(child<QPushButton>(form, "StartQueryButton"), Qt::LeftButton);
    // Applying matches only the two picked names, so the records of Acme and of Inc are left out.
    EXPECT_EQ(form.displayLog->table().rowCount(), 2U);
    EXPECT_EQ(form.viewState().curFilter.projects, picked);

    // The task list offers the tasks of exactly the picked projects.
    QTest::mouseClick(child<QCheckBox>(form, "CheckerTasks"), Qt::LeftButton);
    pick(child<QPushButton>(form, "Button3"),
         [](TForm5& dialog) { QTest::mouseClick(dialog.CancelButton, Qt::LeftButton); });
    // Each of the two picked projects has one Design task, listed once per project.
    EXPECT_EQ(offered_, (QStringList{QStringLiteral("Design"), QStringLiteral("Design")}));
}

TEST_F(FilterPageTest, ApplyThatMatchesNothingShowsTheEmptyState) {
    TForm1& form = open(projectsAndTasks());
    // A day node is current before the apply, so the test also sees that selection give way to the
    // empty state.
    select({QStringLiteral("2004"), QStringLiteral("March"), QStringLiteral("12")});
    ASSERT_EQ(child<QLabel>(form, "Label1")->text(), QStringLiteral("All records: 2004: March: 12"));
    QTest::mouseClick(child<QCheckBox>(form, "CheckerFromTo"), Qt::LeftButton);
    child<QDateEdit>(form, "FilterFrom")->setDate(QDate(2004, 1, 1));
    child<QDateEdit>(form, "FilterTo")->setDate(QDate(2004, 1, 2));
    QTest::mouseClick(child<QPushButton>(form, "StartQueryButton"), Qt::LeftButton);

    // Nothing falls in early January, so the tree has no root and the captions fall back to
    // Filtered with zero time, zero records and a blank period panel.
    EXPECT_EQ(child<QTreeView>(form, "CustomLogTree")->model()->rowCount(), 0);
    EXPECT_EQ(child<QLabel>(form, "Label1")->text(), QStringLiteral("Filtered"));
    EXPECT_EQ(child<QLabel>(form, "Label2")->text(), QStringLiteral("0:00:00"));
    EXPECT_EQ(child<QLabel>(form, "StatusPanel0")->text(), QStringLiteral(" Number of records: 0"));
    EXPECT_EQ(child<QLabel>(form, "StatusPanel1")->text(), QStringLiteral(" "));
}

TEST_F(FilterPageTest, ApplyThatMatchesNothingInCalendarModeKeepsTheDay) {
    TForm1& form = open(projectsAndTasks());
    // In calendar mode an apply that matches nothing still leaves the store on the chosen 12th
    // with its two records.
    form.calendar().setSelectedDay(makeDate(2004, 3, 12));
    form.calendar().LogCalendarClick();
    QTest::mouseClick(child<QCheckBox>(form, "CheckerFromTo"), Qt::LeftButton);
    child<QDateEdit>(form, "FilterFrom")->setDate(QDate(2004, 1, 1));
    child<QDateEdit>(form, "FilterTo")->setDate(QDate(2004, 1, 2));
    QTest::mouseClick(child<QPushButton>(form, "StartQueryButton"), Qt::LeftButton);

    EXPECT_EQ(form.viewState().logViewMode, LogViewMode::CalendarDay);
    const table::Table& store = form.LogRecordsStore->table();
    EXPECT_EQ(store.currentIndex().name, LogRecords::kByTimeStart);
    EXPECT_EQ(store.recordCount(), 2U);
    EXPECT_EQ(child<QLabel>(form, "Label1")->text(), QStringLiteral("Yesterday"));
    EXPECT_EQ(child<QLabel>(form, "StatusPanel0")->text(), QStringLiteral(" Number of records: 2"));
}

} // namespace
} // namespace kn::testing
