/*
 * Runs the filter page. The three check boxes enable their fields. The two pick buttons read
 * distinct names from the record store into the shared pick list and put the ticked ones into an
 * edit. filterSettingsFromPage turns the page into a FilterSettings value for the rebuild. Reading
 * names disturbs the record store, so in calendar-day mode the day view is rebuilt afterwards.
 */
#include "reporter/app/form1.h"
#include "platform/qt/ansi_text.h"
#include "reporter/views/distinct_names.h"
#include "reporter/views/pick_list_dialog.h"
#include "reporter/views/qt_values.h"
#include "reporter/views/view_helpers.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kn {

namespace {

// The names of a filter edit: its text split at commas.
QStringList editNames(const QLineEdit* edit) { return fromAnsiList(SplitList(toAnsiReplacing(edit->text()), ',')); }

// Shows the pick list with the names of the edit checked; "OK" puts the checked ones back.
void pickInto(TForm5& pickList, const QStringList& offered, QLineEdit* edit) {
    // Names already in the edit come up ticked; a typed name that is not offered is lost once OK
    // is pressed, since only offered rows come back.
    pickList.setItems(offered, editNames(edit));
    if (pickList.exec() == QDialog::Accepted) {
        // Cancel leaves the edit as it was.
        edit->setText(pickList.checkedItems().join(QStringLiteral(", ")));
    }
}

} // namespace

void TForm1::CheckerFromToClick() {
    const bool on = CheckerFromTo->isChecked();
    for (QWidget* widget : {static_cast<QWidget*>(FilterFrom), static_cast<QWidget*>(FilterTo),
                            static_cast<QWidget*>(LabelFrom), static_cast<QWidget*>(LabelTo)}) {
        widget->setEnabled(on);
    }
}

void TForm1::CheckerProjectsClick() {
    const bool on = CheckerProjects->isChecked();
    FilterProjects->setEnabled(on);
    LabelProjects->setEnabled(on);
    Button2->setEnabled(on);
    // Turning the filter on empties the edit, and turning it off replaces any names with the
    // placeholder text.
    FilterProjects->setText(on ? QString() : QStringLiteral("All projects"));
}

void TForm1::CheckerTasksClick() {
    const bool on = CheckerTasks->isChecked();
    FilterTasks->setEnabled(on);
    LabelTasks->setEnabled(on);
    Button3->setEnabled(on);
    FilterTasks->setText(on ? QString() : QStringLiteral("All tasks"));
}

void TForm1::Button2Click() {
    QStringList projects;
    FillProjects(projects);
    pickInto(*Form5, projects, FilterProjects);
}

void TForm1::Button3Click() {
    // Tasks are offered only for the projects named in the project edit while that filter is on;
    // otherwise an empty project list is passed.
    const QStringList projects = CheckerProjects->isChecked() ? editNames(FilterProjects) : QStringList();
    QStringList tasks;
    FillTasks(tasks, projects);
    pickInto(*Form5, tasks, FilterTasks);
}

void TForm1::FillProjects(QStringList& list) {
    list = fromAnsiList(DistinctProjects(recordStore()));
    if (logViewMode == LogViewMode::CalendarDay) {
        LogCalendarClick(); // gives the record store its index and day back
    }
    recordStore().table().first();
}

void TForm1::FillTasks(QStringList& list, const QStringList& projects) {
    list = fromAnsiList(DistinctTasks(recordStore(), toAnsiList(projects)));
    if (logViewMode == LogViewMode::CalendarDay) {
        LogCalendarClick();
    }
}

void TForm1::FillTasksOne(QStringList& list, const QString& project) { FillTasks(list, QStringList{project}); }

FilterSettings TForm1::filterSettingsFromPage() const {
    FilterSettings settings;
    // Each part is set only when its box is checked, and an unset part means no filtering on it.
    if (CheckerFromTo->isChecked()) {
        settings.dates = FilterSettings::DateRange{fromQDate(FilterFrom->date()), fromQDate(FilterTo->date())};
    }
    if (CheckerProjects->isChecked()) {
        settings.projects = SplitList(toAnsiReplacing(FilterProjects->text()), ',');
    }
    if (CheckerTasks->isChecked()) {
        settings.tasks = SplitList(toAnsiReplacing(FilterTasks->text()), ',');
    }
    return settings;
}

} // namespace kn
