#pragma once

#include "reporter/report/quick_rep.h"

#include <string>
#include <vector>

namespace kn::testing {

// Every setting of the design, one line per band, element and page, for comparing two designs with
// a readable difference: sizes, positions, fonts, colours, frames, tags, texts and, unless left out,
// the expressions.
enum class Expressions { included, leftOut };
std::vector<std::string> designSnapshot(const QuickRep1& report, Expressions expressions = Expressions::included);

} // namespace kn::testing
