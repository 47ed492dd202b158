/*
 * Ties the format samples to what they edit. A fixed table sends most samples to one named band,
 * and the level samples go to the selected level's group header or subtotal band. Fixed groups
 * list the samples that share one colour, and CopyFrame copies a frame field by field.
 */
#include "reporter/report/sample_targets.h"

#include <algorithm>
#include <array>

namespace kn {

namespace {

struct SampleBand {
    const char* sample;
    const char* band;
};

// Several samples share one band, so setting the frame on any of the three detail samples edits
// the single Details band; samples found here ignore the selected level.
constexpr std::array<SampleBand, 12> kSampleBands{{
    {"PanelTitle", "TitleBand1"},
    {"PanelInfo", "Info"},
    {"PanelDescription", "Description"},
    {"PanelHeader", "PageHeaderBand1"},
    {"PanelFooter", "PageFooterBand1"},
    {"PanelColummns", "QRColummnHeader"},
    {"PanelDetailsTitle", "Details"},
    {"PanelDetailsTime", "Details"},
    {"PanelDetailsRate", "Details"},
    {"PanelSummary", "Summary"},
    {"PanelSummaryTime", "Summary"},
    {"PanelSummaryRate", "Summary"},
}};

// The order matters because isLevelColourGroup takes the third group as the level samples.
const std::vector<std::vector<std::string>>& colourGroups() {
    static const std::vector<std::vector<std::string>> groups{
        {"PanelDetailsTitle", "PanelDetailsTime", "PanelDetailsRate"},
        {"PanelSummary", "PanelSummaryTime", "PanelSummaryRate"},
        {"PanelDataTotal", "PanelDataTime", "PanelDataRate"},
    };
    return groups;
}

} // namespace

report::ReportBand* bandOfSample(QuickRep1& report, std::string_view sample, int selectedLevel) {
    const auto fixed = std::find_if(kSampleBands.begin(), kSampleBands.end(),
                                    [&](const SampleBand& entry) { return sample == entry.sample; });
    if (fixed != kSampleBands.end()) {
        return &report.band(fixed->band);
    }
    // The level is checked only for samples missing from the fixed table, so "PanelSummary" with
    // level 0 still yields the Summary band, while "PanelDataTitle" with level 0 yields null.
    if (selectedLevel < 1 || selectedLevel > QuickRep1::kLevelCount) {
        return nullptr;
    }
    if (sample == "PanelDataTitle") {
        return report.level(selectedLevel).header;
    }
    if (sample == "PanelDataTotal" || sample == "PanelDataTime" || sample == "PanelDataRate") {
        return report.level(selectedLevel).subtotal;
    }
    return nullptr;
}

const std::vector<std::string>& colourGroupOf(std::string_view sample) {
    // A static empty group, so the returned reference stays valid for a sample that belongs to no
    // group.
    static const std::vector<std::string> none;
    for (const std::vector<std::string>& group : colourGroups()) {
        if (std::find(group.begin(), group.end(), sample) != group.end()) {
            return group;
        }
    }
    return none;
}

bool isLevelColourGroup(std::string_view sample) {
    // Compares addresses, not contents. colourGroupOf returns the very vector held in
    // colourGroups, and a sample of no group gets the separate empty vector, which never matches.
    return &colourGroupOf(sample) == &colourGroups()[2];
}

// Assigns exactly these seven fields and nothing else of the destination.
void CopyFrame(const report::Frame& source, report::Frame& destination) {
    destination.color = source.color;
    destination.style = source.style;
    destination.top = source.top;
    destination.bottom = source.bottom;
    destination.left = source.left;
    destination.right = source.right;
    destination.width = source.width;
}

} // namespace kn
