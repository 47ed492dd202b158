#pragma once

#include <array>
#include <cstdint>

namespace kn {

// An 80-bit extended-precision number as a template stores it, little-endian: the 64-bit
// significand with its explicit integer bit, then the 15-bit exponent and the sign. Converted with
// integer arithmetic on the bits, so the result never depends on what `long double` is.
using ExtendedBytes = std::array<std::uint8_t, 10>;

// The double exactly; every double has an extended equal to it.
ExtendedBytes extendedFromDouble(double value);

// The extended nearest to digits / 10^fractionDigits (fractionDigits 0 to 19), ties to even.
ExtendedBytes extendedFromDecimal(bool negative, std::uint64_t digits, int fractionDigits);

// The extended nearest to the value written with 16 significant digits: the design keeps its sizes
// in tenths of a millimetre to that precision, so 718 pixels store as 1899.708333333333. Values the
// decimal cannot hold in that form (beyond 10^19 or below 10^-4) are converted exactly.
ExtendedBytes extendedFromDesignValue(double value);

// The double nearest to the extended, ties to even; an infinity beyond the doubles' range, and NaN
// for a NaN or a bit pattern that is no number (an integer bit of 0 with an exponent that is not 0).
double doubleFromExtended(const ExtendedBytes& bytes);

} // namespace kn
