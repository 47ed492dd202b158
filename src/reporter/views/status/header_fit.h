#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kn {

// The header line's text fitted into `available` pixels, as measured by `width`: leading
// breadcrumb levels (up to and including the first ':') go first, then whole words from the
// end. "..." goes in front when a level was dropped and behind when a word was cut. The header
// keeps 300 pixels free right of the label: available = strip width - 300 - the label's left.
// Only ':' and ' ' are looked for, so any ASCII-based encoding of the text will do.
std::string fitHeaderText(std::string_view fullText, const std::function<int(std::string_view)>& width, int available);

} // namespace kn
