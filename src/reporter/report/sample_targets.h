#pragma once

#include "reporter/report/quick_rep.h"

#include <string>
#include <string_view>
#include <vector>

namespace kn {

// The band whose frame "Set frame" on a format sample edits: the level samples stand for the
// selected level's group header (the title sample) or subtotal band (the others). Null for a name
// that is no format sample or a level outside 1 to 10.
report::ReportBand* bandOfSample(QuickRep1& report, std::string_view sample, int selectedLevel);

// The samples that stand for elements of one band and so always carry one colour: the given
// sample's group, itself included; empty for a sample of no group.
const std::vector<std::string>& colourGroupOf(std::string_view sample);
// Whether the group is that of the level samples, whose colour is the level's subtotal colour.
bool isLevelColourGroup(std::string_view sample);

// Colour, line style, the four sides and the width of a frame, in this order.
void CopyFrame(const report::Frame& source, report::Frame& destination);

} // namespace kn
