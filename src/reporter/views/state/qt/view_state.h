#pragma once

#include "platform/clock.h"
#include "platform/locale_formats.h"
#include "reporter/logstore/record_store.h"
#include "reporter/views/display/display_log.h"
#include "reporter/views/state/selection_views.h"
#include "reporter/views/status/status_texts.h"

#include <QStringList>
#include <functional>

namespace kn {

// The projects and tasks of the filter in force, named by the status line.
struct TCurFilter {
    QStringList projects;
    QStringList tasks;
};

// What the calendar last showed: a day of the record store, or a node of the data tree.
enum class LogViewMode { CalendarDay, Tree };

// What the areas of the main window share. The window owns the record store and the display
// set; the areas read and move them through this one place.
struct ViewState {
    ViewState(LogRecords& store, DisplayLog& display, const Clock& clock, LocaleFormats localeFormats)
        : store(store), display(display), clock(clock), localeFormats(std::move(localeFormats)) {}

    LogRecords& store;
    DisplayLog& display;
    const Clock& clock;
    const LocaleFormats localeFormats;
    // The totals, log grid and Gantt chart as selections reach them.
    SelectionViews* selectionViews = nullptr;
    LogViewMode logViewMode = LogViewMode::CalendarDay;
    Period period;
    TCurFilter curFilter;
    // On while the start-up builds the display set the first time.
    bool initialBuildSwitch = false;
    // Set by the report: re-lays its grouping bands when the grouping key changes.
    std::function<void()> relayReportBands;
};

} // namespace kn
