/*
 * Builds the routine's argument, calls the routine and copies its answer.
 */
#include "library/password_functions.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace kn {

std::string callPasswordFunction(KnPasswordFunction function, const std::string& text) {
    uintptr_t block = 0;
    if (!text.empty()) {
        // The one extra zero-filled byte is the terminating zero; "abc" takes a four-byte block.
        void* memory = std::calloc(text.size() + 1, 1);
        if (!memory) {
            throw std::bad_alloc();
        }
        std::memcpy(memory, text.data(), text.size());
        block = reinterpret_cast<uintptr_t>(memory);
    }
    const char* answer = function(block);
    // Copied before returning, because the answer stays valid only until the routine's next call.
    return answer ? std::string(answer) : std::string();
}

} // namespace kn
