#pragma once

#include "reporter/report/quick_rep.h"

#include <array>
#include <string>
#include <vector>

namespace kn {

// Re-lays the ten grouping levels from the display set's five key fields: a plain field takes one
// level, the project six (its levels 1 to 6). With a grouping depth of 3 (the short date format)
// levels 9 and 10 are hidden, else shown.
void SetReportBands(QuickRep1& report, const std::vector<std::string>& keyFields, int groupingDepth);

// Gives the level's group header and subtotal band the height 20 when visible, 0 when not;
// levels outside 1 to 10 are ignored.
void SetReportGroup(QuickRep1& report, int level, bool visible);

// How one grouping level prints. The fonts are the design elements' own font objects, so a
// change through them changes the printed element at once; the rest reaches the design only
// through ApplyLevelSettings.
struct TLevelSettings {
    bool Shown = true;
    report::Font* TitleFont = nullptr;
    int TitleShift = 0;
    report::Color TitleColor = report::kWhite;
    report::Alignment TitleAlignment = report::Alignment::Left;
    report::Font* SubtotalFont = nullptr;
    int SubtotalShift = 0;
    report::Color SubtotalColor = report::kWhite;
    report::Alignment SubtotalAlignment = report::Alignment::Left;
    report::Font* TimeFont = nullptr;
    report::Alignment TimeAlignment = report::Alignment::Right;
    report::Font* RateFont = nullptr;
    report::Alignment RateAlignment = report::Alignment::Right;
    bool SubtotalOnly = false;
};

using LevelSettingsTable = std::array<TLevelSettings, QuickRep1::kLevelCount>;

// The design's level as its settings.
TLevelSettings ReadLevelSettings(QuickRep1& report, int level);

// Writes the settings into the level's elements; interval is added to the shown bands' content
// heights, the time and money elements leave the band when their column is not shown.
void ApplyLevelSettings(QuickRep1& report, int level, const TLevelSettings& settings, int interval, bool showTime,
                        bool showRate);

// The tab captions of the grouping levels in use: "n: " and the level's name, the project
// followed by its five sub-levels "Sub1" to "Sub5".
std::vector<std::string> levelTabCaptions(const std::vector<std::string>& keyFields, int groupingDepth);

} // namespace kn
