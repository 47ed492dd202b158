/*
 * Keeps the nine column descriptions the totals grid shows and switches them between two layouts.
 * showTreeItem shows one item column with the hours text and titles it after the prefix.
 * showCalendarItems shows Project and Task with the time-of-day column. Both also set labelColumn,
 * and timeOfDay is read back from TotalTime's visibility; the constructor starts in the calendar
 * layout.
 */
#include "reporter/views/totals/totals_columns.h"

namespace kn {

namespace {

constexpr std::array<const char*, 5> kItemTitles = {"Year", "Month", "Day", "Project", "Task"};

} // namespace

TotalsColumns::TotalsColumns()
    : columns_{{
          {"Year", "Year", 200, TotalsLook::Plain, false},
          {"Month", "Month", 200, TotalsLook::Plain, false},
          {"Day", "Day", 200, TotalsLook::Plain, false},
          {"Project", "Project", 200, TotalsLook::Plain, false},
          {"Name", "Task", 200, TotalsLook::Plain, false},
          {"RecordDate", "RecordDate", 200, TotalsLook::Plain, false},
          {"TotalTime", "Spent time", 60, TotalsLook::SpentTime, false},
          {"TotalTimeS", "Spent time", 60, TotalsLook::SpentTime, false},
          {"Rate", "Rate", -1, TotalsLook::Money, true},
      }} {
    showCalendarItems();
}

void TotalsColumns::resetTitles() {
    // Only the first five titles are reset; RecordDate and the later columns keep theirs.
    for (std::size_t i = 0; i < kItemTitles.size(); ++i) {
        columns_[i].title = kItemTitles[i];
    }
}

void TotalsColumns::showTreeItem(int itemColumn, const std::optional<std::string>& prefix) {
    for (int i = Year; i <= RecordDate; ++i) {
        columns_[static_cast<std::size_t>(i)].visible = i == itemColumn;
    }
    columns_[TotalTime].visible = false;
    columns_[TotalTimeS].visible = true;
    labelColumn_ = itemColumn;

    resetTitles();
    std::string& title = columns_.at(static_cast<std::size_t>(itemColumn)).title;
    if (const std::size_t slash = title.find('/'); slash != std::string::npos) {
        title = title.substr(slash + 1);
    }
    // For itemColumn Task, prefix "*" gives "Project", "Work" gives "Project/Task", and no prefix
    // leaves "Task"; the Project column never gets the "Project/" form.
    if (prefix == "*") {
        title = "Project";
    } else if (prefix && title != "Project") {
        title = "Project/" + title;
    }
}

void TotalsColumns::showCalendarItems() {
    for (int i = Year; i <= RecordDate; ++i) {
        columns_[static_cast<std::size_t>(i)].visible = i == Project || i == Task;
    }
    columns_[TotalTime].visible = true;
    columns_[TotalTimeS].visible = false;
    labelColumn_ = Task;
}

} // namespace kn
