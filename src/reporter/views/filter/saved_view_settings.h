#pragma once

#include "platform/ini_file.h"
#include "platform/locale_formats.h"
#include "reporter/views/filter/filter_expression.h"
#include "reporter/views/grouping/grouping_chain.h"

#include <optional>
#include <string>

namespace kn {

// The filter page, date format and grouping-order list as section "Reporter" of the settings
// file holds them. They are read at start-up only; nothing writes them.
struct SavedViewSettings {
    std::optional<FilterSettings::DateRange> filterDates; // FilterDateEnabled, FilterDateStart/End
    std::optional<std::string> filterProjects;            // FilterProjectsEnabled, FilterProjects
    std::optional<std::string> filterTasks;               // FilterTasksEnabled, FilterTasks
    bool dateShort = false;                               // DateShort
    GroupingChain chain;                                  // SortTreeItem0.. (five items, three with the short format)

    friend bool operator==(const SavedViewSettings&, const SavedViewSettings&) = default;
};

// Missing keys and dates that do not parse read as their defaults. An empty SortTreeItem
// value reads as the default item of its place, for an empty line in the list could be
// neither seen nor moved; other words are kept as they stand (they group by nothing).
SavedViewSettings readSavedViewSettings(const IniFile& settings, const LocaleFormats& formats);

} // namespace kn
