#pragma once

#include "library/kngui.h"

#include <string>

namespace kn {

// Hands a text to one of the tracker's password routines the way it expects it: 0 for an empty
// text, else a zero-filled calloc() block holding the text, which the routine then owns.
// The routine's answer is copied at once; null counts as empty.
std::string callPasswordFunction(KnPasswordFunction function, const std::string& text);

} // namespace kn
