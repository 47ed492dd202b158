/*
 * Builds raw byte strings for report tests: template images laid end to end in the given order,
 * and 80-bit extended numbers stored low byte first.
 */
#include "template_test_bytes.h"

namespace kn::testing {

std::string templateBytes(const std::vector<ComponentImage>& images) {
    std::string bytes;
    for (const ComponentImage& image : images) {
        appendImage(bytes, image);
    }
    return bytes;
}

ExtendedBytes extendedBytes(std::uint16_t signAndExponent, std::uint64_t significand) {
    ExtendedBytes bytes{};
    for (std::size_t i = 0; i < 8; ++i) {
        // Byte i holds bits 8i to 8i+7 of the significand, and the sign-and-exponent word follows
        // in bytes 8 and 9.
        bytes[i] = static_cast<std::uint8_t>(significand >> (8 * i));
    }
    bytes[8] = static_cast<std::uint8_t>(signAndExponent);
    bytes[9] = static_cast<std::uint8_t>(signAndExponent >> 8);
    return bytes;
}

} // namespace kn::testing
