/*
 * Reads the Reporter section of the settings file into one SavedViewSettings value. Each enable
 * flag and its value key become one optional part, and the grouping chain is filled place by
 * place.
 */
#include "reporter/views/filter/saved_view_settings.h"

namespace kn {

namespace {

constexpr const char* kSection = "Reporter";

std::optional<std::string> enabledText(const IniFile& settings, const char* flag, const char* key) {
    // A text is given only when its flag is on; an enabled part with no value key reads as an
    // empty string, not as no part.
    if (!settings.readNumberFlag(kSection, flag, false)) {
        return std::nullopt;
    }
    return settings.readString(kSection, key, "");
}

} // namespace

SavedViewSettings readSavedViewSettings(const IniFile& settings, const LocaleFormats& formats) {
    SavedViewSettings saved;
    if (settings.readNumberFlag(kSection, "FilterDateEnabled", false)) {
        saved.filterDates = FilterSettings::DateRange{settings.readDate(kSection, "FilterDateStart", 0, formats),
                                                      settings.readDate(kSection, "FilterDateEnd", 0, formats)};
    }
    saved.filterProjects = enabledText(settings, "FilterProjectsEnabled", "FilterProjects");
    saved.filterTasks = enabledText(settings, "FilterTasksEnabled", "FilterTasks");
    saved.dateShort = settings.readNumberFlag(kSection, "DateShort", false);
    // Only the first three or five SortTreeItem keys are read, and any further ones are ignored.
    const std::size_t count = saved.dateShort ? 3 : 5;
    for (std::size_t i = 0; i < count; ++i) {
        // The fallback is the default chain's item at the same index, so a missing or empty
        // SortTreeItem1 reads as "Month".
        const std::string& fallback = defaultGroupingChain()[i];
        std::string item = settings.readString(kSection, "SortTreeItem" + std::to_string(i), fallback);
        saved.chain.push_back(item.empty() ? fallback : std::move(item));
    }
    return saved;
}

} // namespace kn
