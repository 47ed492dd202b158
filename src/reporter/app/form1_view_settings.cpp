/*
 * Prepares the main window's first view and builds it once. restoreViewSettings sets the filter's
 * date range from the loaded records, shows today on the calendar, restores the saved filter and
 * grouping, and loads the start-up template. It sets initialBuildSwitch for the first rebuild.
 * runFirstRebuild runs that query and clears the switch whether or not the query throws.
 */
#include "reporter/app/form1.h"
#include "reporter/app/startup_window.h"
#include "reporter/views/calendar/qt/calendar_area.h"
#include "reporter/views/filter/qt/filter_page.h"
#include "reporter/views/filter/saved_view_settings.h"
#include "reporter/views/grouping/qt/grouping_order_page.h"
#include "reporter/views/status/qt/status_line.h"

namespace kn {

void TForm1::restoreViewSettings() {
    table::Table& store = LogRecordsStore->table();
    store.selectIndex(LogRecords::kByTimeStart);
    // An empty store is skipped, because recordCount() - 1 would then give -1 as the last row.
    if (!store.isEmpty()) {
        const table::FieldId date = LogRecordsStore->fields().RecordDate;
        // With the time-start index selected, the first and last visible rows give the two ends of
        // the filter's date range.
        filterPage_->setDateRange(store.row(store.visibleRow(0)).asDate(date),
                                  store.row(store.visibleRow(store.recordCount() - 1)).asDate(date));
    }
    startupWindow_.setStatusText(QStringLiteral("Creating indexes..."));
    calendar_->setSelectedDay(clock_.today());
    calendar_->LogCalendarClick();
    calendar_->LogCalendarGetMonthInfo();
    statusLine_->setHeader(QStringLiteral("Today"));
    viewState_->initialBuildSwitch = true;

    const SavedViewSettings saved = readSavedViewSettings(settings(), viewState_->localeFormats);
    filterPage_->restore(saved);
    groupingPage_->setDateShort(saved.dateShort);
    groupingPage_->setChain(saved.chain);
    loadStartupTemplate();
}

void TForm1::runFirstRebuild() {
    try {
        filterPage_->StartQueryButtonClick();
    } catch (...) {
        viewState_->initialBuildSwitch = false;
        // The switch is cleared before the exception leaves, so later queries never run as the
        // first build.
        throw;
    }
    viewState_->initialBuildSwitch = false;
}

} // namespace kn
