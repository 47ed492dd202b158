#pragma once

namespace kn {

enum class StandardStream { Output, Error };

// Whether the stream goes to a terminal (rather than a file or a pipe).
bool isTerminal(StandardStream stream);

} // namespace kn
