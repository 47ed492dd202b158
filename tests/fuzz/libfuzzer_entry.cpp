#include "fuzz_entries.h"

// KN_FUZZ_ENTRY names the entry of this fuzzer executable (see CMakeLists.txt).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return kn::fuzz::KN_FUZZ_ENTRY(data, size);
}
