// Linked into each executable: the version that the about box and the splash screen show,
// as four little-endian 16-bit numbers (major, minor, release, build) in their own ELF section.
#include <cstdint>

extern "C" {
__attribute__((section(".knversion"), used))
const std::uint16_t knVersionStamp[4] = {KN_VERSION_MAJOR, KN_VERSION_MINOR, KN_VERSION_RELEASE, KN_VERSION_BUILD};
}
