/*
 * Sets the window up at start-up and runs the first rebuild. restoreViewSettings seeds the filter
 * dates from the log's span and shows today on the calendar. It then lays the saved settings over
 * the page. runFirstRebuild runs the query and clears initialBuildSwitch whether the query
 * succeeds or fails.
 */
#include "reporter/app/form1.h"
#include "reporter/app/startup_window.h"
#include "reporter/views/qt_values.h"
#include "reporter/views/saved_view_settings.h"
#include "platform/qt/ansi_text.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace kn {

void TForm1::restoreViewSettings() {
    table::Table& store = recordStore().table();
    store.selectIndex(LogRecords::kByTimeStart);
    if (!store.isEmpty()) {
        const table::FieldId date = recordStore().fields().RecordDate;
        // Under the start-time index, the first and last visible rows give the earliest and latest
        // dates, so the date filter starts out spanning the whole log.
        FilterFrom->setDate(toQDate(store.row(store.visibleRow(0)).asDate(date)));
        FilterTo->setDate(toQDate(store.row(store.visibleRow(store.recordCount() - 1)).asDate(date)));
    }
    startupWindow_.setStatusText(QStringLiteral("Creating indexes..."));
    LogCalendar->setSelectedDate(toQDate(clock->today()));
    LogCalendarClick();
    LogCalendarGetMonthInfo();
    // Replaces the day caption that LogCalendarClick set.
    Label1->setText(QStringLiteral("Today"));
    initialBuildSwitch = true;

    const SavedViewSettings saved = ReadSavedViewSettings(settings(), localeFormats);
    if (saved.filterDates) {
        CheckerFromTo->setChecked(true);
        FilterFrom->setDate(toQDate(saved.filterDates->first));
        FilterTo->setDate(toQDate(saved.filterDates->last));
    }
    if (saved.filterProjects) {
        // Checking the box runs its handler, which empties the edit, so the saved text is set
        // after it.
        CheckerProjects->setChecked(true);
        FilterProjects->setText(fromAnsi(*saved.filterProjects));
    }
    if (saved.filterTasks) {
        CheckerTasks->setChecked(true);
        FilterTasks->setText(fromAnsi(*saved.filterTasks));
    }
    (saved.dateShort ? RadioDateShort : RadioDateExpanded)->setChecked(true);
    // The saved chain replaces whatever the radio button's handler made of the old one.
    setSortTreeChain(saved.chain, -1);
}

void TForm1::runFirstRebuild() {
    try {
        StartQueryButtonClick();
    } catch (...) {
        // The flag is cleared before the error goes on, so it is not left set.
        initialBuildSwitch = false;
        throw;
    }
    initialBuildSwitch = false;
}

} // namespace kn
