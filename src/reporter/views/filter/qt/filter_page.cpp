/*
 * The "Filter settings" page: three tick boxes that each enable one row of controls, a pick list
 * for project and task names, and "Apply". Apply builds a FilterExpression from the controls, runs
 * rebuildDisplaySet with an observer that forwards progress and tree changes to the window areas,
 * records the lists now in force, and handles an empty result. Chosen names are kept as
 * QStringLists next to the read-only edits that show them joined. restore ticks boxes before
 * setting names, because ticking clears the names.
 */
#include "reporter/views/filter/qt/filter_page.h"

#include "platform/qt/ansi_text.h"
#include "platform/qt/guarded_action.h"
#include "platform/qt/named_widget.h"
#include "platform/qt/qt_values.h"
#include "reporter/views/calendar/qt/calendar_area.h"
#include "reporter/views/common/view_helpers.h"
#include "reporter/views/filter/distinct_names.h"
#include "reporter/views/filter/qt/pick_list_dialog.h"
#include "reporter/views/grouping/qt/grouping_order_page.h"
#include "reporter/views/rebuild/display_rebuild.h"
#include "reporter/views/state/qt/view_state.h"
#include "reporter/views/status/qt/status_line.h"
#include "reporter/views/tree/data_tree_builder.h"
#include "reporter/views/tree/qt/data_tree_area.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kn {

namespace {

// Shows the pick list with the chosen names checked; "OK" chooses the checked ones.
void pickInto(TForm5& pickList, const QStringList& offered, QStringList& names, QLineEdit* edit) {
    // The offered names are listed with the current ones checked. names and the edit change only
    // on Accepted, so cancelling keeps the earlier choice.
    pickList.setItems(offered, names);
    if (pickList.exec() == QDialog::Accepted) {
        names = pickList.checkedItems();
        edit->setText(names.join(QStringLiteral(", ")));
    }
}

// The settings file holds the names joined; a name holding ", " cannot come back whole from there.
QStringList savedNames(const std::string& text) {
    return fromAnsiList(SplitList(text, ','));
}

// The box is fixed to its size hint, so the grid column holding it does not stretch.
QCheckBox* rowBox(const char* name, const QString& accessibleName, QWidget* parent) {
    auto* box = named(new QCheckBox(parent), name);
    box->setFixedSize(box->sizeHint());
    box->setAccessibleName(accessibleName);
    return box;
}

void setAllEnabled(std::initializer_list<QWidget*> widgets, bool enabled) {
    for (QWidget* widget : widgets) {
        widget->setEnabled(enabled);
    }
}

// The window's side of the rebuild: progress in the status line, the report's bands, the tree's
// model reset and the log grid.
class WindowRebuildObserver final : public RebuildObserver {
public:
    // Holds references to the state and areas; it lives only for one StartQueryButtonClick call.
    WindowRebuildObserver(ViewState& state, const FilterPage::Areas& areas) : state_(state), areas_(areas) {}

    void stepStarted(Step step) override { areas_.status.showProgress(stepText(step)); }
    void groupingKeyChanged() override {
        // relayReportBands may be unset, and it is called only when it is set.
        if (state_.relayReportBands) {
            state_.relayReportBands();
        }
    }
    void treeAboutToChange() override { areas_.tree.beginRebuild(); }
    void treeChanged(const DisplayLog& display) override {
        areas_.tree.endRebuild();
        // The log grid is refreshed only when the display set has rows.
        if (!display.table().isEmpty()) {
            state_.selectionViews->refreshLogGrid();
        }
    }

private:
    static QString stepText(Step step) {
        switch (step) {
        case Step::Filtering:
            return QStringLiteral("Filtering...");
        case Step::BuildingTree:
            return QStringLiteral("Building tree...");
        case Step::RebuildingIndexes:
            return QStringLiteral("Rebuild indexes...");
        }
        // Reached only for a Step value not listed above; the status line then shows empty text.
        return {};
    }

    ViewState& state_;
    const FilterPage::Areas& areas_;
};

} // namespace

// The page fits the opened "Data Handling" section (296 pixels with its header and tabs).
FilterPage::FilterPage(ViewState& state, Areas areas, QWidget* parent) : QWidget(parent), state_(state), areas_(areas) {
    // Form5 is a child of this page, so Qt deletes it with the page; it is shared by both "..."
    // buttons.
    Form5 = new TForm5(this);
    createControls();
    layOutControls();
    connectControls();
}

void FilterPage::createControls() {
    CheckerFromTo = rowBox("CheckerFromTo", QStringLiteral("Date range"), this);
    LabelFrom = named(new QLabel(QStringLiteral("From:"), this), "LabelFrom");
    LabelTo = named(new QLabel(QStringLiteral("To:"), this), "LabelTo");
    FilterFrom = named(new QDateEdit(this), "FilterFrom");
    FilterTo = named(new QDateEdit(this), "FilterTo");
    FilterFrom->setCalendarPopup(true);
    FilterTo->setCalendarPopup(true);

    CheckerProjects = rowBox("CheckerProjects", QStringLiteral("Projects"), this);
    LabelProjects = named(new QLabel(QStringLiteral("Projects:"), this), "LabelProjects");
    FilterProjects = named(new QLineEdit(QStringLiteral("All projects"), this), "FilterProjects");
    Button2 = named(new QPushButton(QStringLiteral("..."), this), "Button2");
    CheckerTasks = rowBox("CheckerTasks", QStringLiteral("Tasks"), this);
    LabelTasks = named(new QLabel(QStringLiteral("Tasks:"), this), "LabelTasks");
    FilterTasks = named(new QLineEdit(QStringLiteral("All tasks"), this), "FilterTasks");
    Button3 = named(new QPushButton(QStringLiteral("..."), this), "Button3");
    FilterProjects->setReadOnly(true);
    FilterTasks->setReadOnly(true);
    Button2->setFixedWidth(28);
    Button3->setFixedWidth(28);
    // Every row starts disabled, matching its unticked box.
    setAllEnabled({FilterFrom, FilterTo, LabelFrom, LabelTo, FilterProjects, LabelProjects, Button2, FilterTasks,
                   LabelTasks, Button3},
                  false);
    StartQueryButton = named(new QPushButton(QStringLiteral("Apply"), this), "StartQueryButton");
}

// Each box stands at the head of the row it enables.
void FilterPage::layOutControls() {
    // Passing this makes the grid the page's layout.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setVerticalSpacing(2);
    layout->addWidget(CheckerFromTo, 0, 0);
    layout->addWidget(LabelFrom, 0, 1);
    layout->addWidget(FilterFrom, 0, 2, 1, 2);
    layout->addWidget(LabelTo, 1, 1);
    layout->addWidget(FilterTo, 1, 2, 1, 2);
    layout->addWidget(CheckerProjects, 2, 0);
    layout->addWidget(LabelProjects, 2, 1);
    layout->addWidget(FilterProjects, 2, 2);
    layout->addWidget(Button2, 2, 3);
    layout->addWidget(CheckerTasks, 3, 0);
    layout->addWidget(LabelTasks, 3, 1);
    layout->addWidget(FilterTasks, 3, 2);
    layout->addWidget(Button3, 3, 3);
    // The empty stretching row 4 keeps Apply at the bottom, aligned right across all four columns.
    layout->setRowStretch(4, 1);
    layout->addWidget(StartQueryButton, 5, 0, 1, 4, Qt::AlignRight);
}

void FilterPage::connectControls() {
    // Apply and each box and button are routed through guarded before reaching their handlers.
    connect(StartQueryButton, &QPushButton::clicked, this, guarded(this, &FilterPage::StartQueryButtonClick));
    // Setting a box by program runs its handler as a click would.
    connect(CheckerFromTo, &QCheckBox::toggled, this, guarded(this, &FilterPage::CheckerFromToClick));
    connect(CheckerProjects, &QCheckBox::toggled, this, guarded(this, &FilterPage::CheckerProjectsClick));
    connect(CheckerTasks, &QCheckBox::toggled, this, guarded(this, &FilterPage::CheckerTasksClick));
    connect(Button2, &QPushButton::clicked, this, guarded(this, &FilterPage::Button2Click));
    connect(Button3, &QPushButton::clicked, this, guarded(this, &FilterPage::Button3Click));
}

void FilterPage::setDateRange(Date first, Date last) {
    FilterFrom->setDate(toQDate(first));
    FilterTo->setDate(toQDate(last));
}

// Each box is ticked before its names are set: ticking runs its handler, which clears the names,
// so the reverse order would lose them.
void FilterPage::restore(const SavedViewSettings& saved) {
    if (saved.filterDates) {
        CheckerFromTo->setChecked(true);
        setDateRange(saved.filterDates->first, saved.filterDates->last);
    }
    if (saved.filterProjects) {
        CheckerProjects->setChecked(true);
        setProjectNames(savedNames(*saved.filterProjects));
    }
    if (saved.filterTasks) {
        CheckerTasks->setChecked(true);
        setTaskNames(savedNames(*saved.filterTasks));
    }
}

// The list is the value used; the edit text is only its ", " join for display.
void FilterPage::setProjectNames(const QStringList& names) {
    projectNames_ = names;
    FilterProjects->setText(names.join(QStringLiteral(", ")));
}

void FilterPage::setTaskNames(const QStringList& names) {
    taskNames_ = names;
    FilterTasks->setText(names.join(QStringLiteral(", ")));
}

// An unticked box leaves its part unset; the names are converted to the stored encoding for
// comparison with the records.
FilterSettings FilterPage::filterSettings() const {
    FilterSettings settings;
    if (CheckerFromTo->isChecked()) {
        settings.dates = FilterSettings::DateRange{fromQDate(FilterFrom->date()), fromQDate(FilterTo->date())};
    }
    if (CheckerProjects->isChecked()) {
        settings.projects = toAnsiList(projectNames_);
    }
    if (CheckerTasks->isChecked()) {
        settings.tasks = toAnsiList(taskNames_);
    }
    return settings;
}

void FilterPage::StartQueryButtonClick() {
    // The filter is built from the controls as they stand when Apply is pressed.
    const FilterExpression filter(filterSettings());
    WindowRebuildObserver observer(state_, areas_);
    // The rebuild gets the store, the display set, the tree, the grouping chain, the filter,
    // initialBuildSwitch and the observer.
    const RebuildOutcome outcome =
        rebuildDisplaySet(state_.store, state_.display, areas_.tree.treeToRebuild(),
                          {areas_.grouping.chain(), filter, state_.initialBuildSwitch}, observer);
    // The lists in force are recorded only when records were copied; otherwise the previous ones
    // stay.
    if (outcome.recordsCopied) {
        state_.curFilter.projects = fromAnsiList(filter.projects());
        state_.curFilter.tasks = fromAnsiList(filter.tasks());
    }
    // After the views resume: the Gantt chart reads nothing from a suspended display set.
    areas_.tree.showRoot();
    areas_.status.clearProgress();
    // An empty tree means nothing passed, so the header and totals are reset by showEmptyResult.
    if (areas_.tree.tree().empty()) {
        showEmptyResult();
    }
    // rebuilt is emitted whether or not anything passed.
    emit rebuilt();
}

// Nothing passed the filter: the header and the status line must not go on showing the last
// selection. A calendar day is shown from the record store, so it is shown again.
void FilterPage::showEmptyResult() {
    // In calendar-day mode the calendar click redisplays the day, and the steps below are skipped.
    if (state_.logViewMode == LogViewMode::CalendarDay) {
        areas_.calendar.LogCalendarClick(); // gives the record store its index and day back
        return;
    }
    // The caption depends on whether the record store has a filter text in force.
    areas_.status.setHeader(QString::fromLatin1(rootCaption(!state_.store.table().filterText().empty())));
    // The task total becomes 0 and the total time is shown as none.
    state_.selectionViews->SetTasksTotal(0, std::nullopt);
    areas_.status.showTotalTime(std::nullopt);
    areas_.status.showTotalRate(state_.selectionViews->totalRate());
    state_.selectionViews->refreshGantt(); // its bars are of records that are gone
    areas_.status.ShowStatusInfo();
}

void FilterPage::CheckerFromToClick() {
    // Enables or disables the date row to follow the box.
    setAllEnabled({FilterFrom, FilterTo, LabelFrom, LabelTo}, CheckerFromTo->isChecked());
}

void FilterPage::CheckerProjectsClick() {
    const bool on = CheckerProjects->isChecked();
    setAllEnabled({FilterProjects, LabelProjects, Button2}, on);
    // Ticking or unticking clears the chosen names. A ticked box shows an empty edit until names
    // are picked; an unticked one shows "All projects".
    projectNames_.clear();
    FilterProjects->setText(on ? QString() : QStringLiteral("All projects"));
}

void FilterPage::CheckerTasksClick() {
    const bool on = CheckerTasks->isChecked();
    setAllEnabled({FilterTasks, LabelTasks, Button3}, on);
    taskNames_.clear();
    // Mirrors the projects box: the names are cleared, and the edit shows "All tasks" only while
    // the box is unticked.
    FilterTasks->setText(on ? QString() : QStringLiteral("All tasks"));
}

void FilterPage::Button2Click() {
    QStringList projects;
    FillProjects(projects);
    pickInto(*Form5, projects, projectNames_, FilterProjects);
}

void FilterPage::Button3Click() {
    // Tasks are offered only from the chosen projects while that box is ticked; an empty list
    // offers the tasks of all projects.
    const QStringList projects = CheckerProjects->isChecked() ? projectNames_ : QStringList();
    QStringList tasks;
    FillTasks(tasks, projects);
    pickInto(*Form5, tasks, taskNames_, FilterTasks);
}

void FilterPage::FillProjects(QStringList& list) {
    list = fromAnsiList(distinctProjects(state_.store));
    // After the distinct scan, the store is moved to its first record.
    state_.store.table().first();
}

void FilterPage::FillTasks(QStringList& list, const QStringList& projects) {
    list = fromAnsiList(distinctTasks(state_.store, toAnsiList(projects)));
}

// Offers the tasks of one project, through the same path as FillTasks.
void FilterPage::FillTasksOne(QStringList& list, const QString& project) {
    FillTasks(list, QStringList{project});
}

} // namespace kn
