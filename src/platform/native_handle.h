#pragma once

#include <cstdint>

namespace kn {

// An open file or system object, as one integer type on every system: a file descriptor, or a
// Windows handle. kNoHandle is none.
using NativeHandle = std::intptr_t;
inline constexpr NativeHandle kNoHandle = -1;

} // namespace kn
