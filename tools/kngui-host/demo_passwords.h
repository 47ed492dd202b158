#pragma once

#include <cstdint>

namespace kn {

// The stand-in tracker's password routines: the stored form is the text's bytes, each mixed with a
// running key and written as two hexadecimal digits. Only a demonstration of the interface, not a
// protection. Each frees the block it is given and answers from its own buffer.
const char* demoDecodePassword(std::uintptr_t block);
const char* demoEncodePassword(std::uintptr_t block);

} // namespace kn
