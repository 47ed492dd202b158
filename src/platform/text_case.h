#pragma once

#include <string_view>

namespace kn {

// Names in settings files and time suffixes match without regard to letter case (ASCII letters).
bool equalsIgnoringCase(std::string_view a, std::string_view b);

} // namespace kn
