#pragma once

#include "reporter/report/component_image.h"
#include "reporter/report/extended_number.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kn::testing {

// The images one after another, as a template file holds them.
std::string templateBytes(const std::vector<ComponentImage>& images);

// An 80-bit extended number from its sign-and-exponent word and its significand.
ExtendedBytes extendedBytes(std::uint16_t signAndExponent, std::uint64_t significand);

} // namespace kn::testing
