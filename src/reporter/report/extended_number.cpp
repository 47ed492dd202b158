/*
 * Converts between doubles and the 80-bit extended format stored as ten little-endian bytes: eight
 * for the explicit significand, then the sign and a 15-bit exponent. extendedFromDouble is exact.
 * extendedFromDecimal builds the extended nearest to a decimal by binary long division.
 * extendedFromDesignValue prints a double to 16 significant digits and converts that decimal.
 * doubleFromExtended rounds back to the nearest double, ties to even, including denormals and
 * overflow to infinity.
 */
#include "reporter/report/extended_number.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace kn {

namespace {

// An extended's true exponent is its field minus 16383; a double's is its field minus 1023.
constexpr int kExtendedBias = 16383;
constexpr int kDoubleBias = 1023;
constexpr std::uint16_t kExtendedMaxExponent = 0x7FFF;
// The extended's explicit integer bit; fromBits also uses it as the double's sign bit.
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

// Bytes 0 to 7 hold the significand, low byte first; bytes 8 and 9 hold the exponent with the sign
// in its top bit, also low byte first.
ExtendedBytes pack(bool negative, std::uint16_t exponent, std::uint64_t significand) {
    ExtendedBytes bytes{};
    for (std::size_t i = 0; i < 8; ++i) {
        bytes[i] = static_cast<std::uint8_t>(significand >> (8 * i));
    }
    const auto signAndExponent = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponent);
    bytes[8] = static_cast<std::uint8_t>(signAndExponent);
    bytes[9] = static_cast<std::uint8_t>(signAndExponent >> 8);
    return bytes;
}

double fromBits(bool negative, std::uint64_t bits) {
    return std::bit_cast<double>(bits | (negative ? kIntegerBit : 0));
}

// Rounds `kept` up when the dropped part is above half, or exactly half and `kept` is odd.
bool roundsUp(std::uint64_t kept, std::uint64_t dropped, std::uint64_t half) {
    return dropped > half || (dropped == half && (kept & 1) != 0);
}

// The double of significand / 2^63 * 2^exponent, the significand's top bit set.
double nearestDouble(bool negative, std::uint64_t significand, int exponent) {
    const double infinity = std::numeric_limits<double>::infinity();
    if (exponent > kDoubleBias) {
        return negative ? -infinity : infinity;
    }
    if (exponent >= 1 - kDoubleBias) {
        std::uint64_t kept = significand >> 11;
        if (roundsUp(kept, significand & 0x7FF, 0x400)) {
            ++kept;
        }
        if (kept == std::uint64_t{1} << 53) {
            kept >>= 1;
            ++exponent;
        }
        if (exponent > kDoubleBias) {
            return negative ? -infinity : infinity;
        }
        const auto biased = static_cast<std::uint64_t>(exponent + kDoubleBias);
        return fromBits(negative, (biased << 52) | (kept & ((std::uint64_t{1} << 52) - 1)));
    }
    // Below the normal doubles: the significand in units of 2^-1074.
    const int shift = -exponent - 1011;
    std::uint64_t kept = 0;
    // A shift above 64 leaves less than half a unit, giving zero. At exactly 64 the value lies
    // between 0 and 1 unit, with kIntegerBit as half: only above half rounds up, and exactly half
    // rounds to even zero.
    if (shift < 64) {
        kept = significand >> shift;
        if (roundsUp(kept, significand & ((std::uint64_t{1} << shift) - 1), std::uint64_t{1} << (shift - 1))) {
            ++kept;
        }
    } else if (shift == 64 && significand > kIntegerBit) {
        kept = 1;
    }
    return fromBits(negative, kept); // a carry into bit 52 is the smallest normal double
}

} // namespace

ExtendedBytes extendedFromDouble(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (exponent == 0x7FF) {
        // An infinity keeps only its integer bit; a NaN its payload and the quiet bit.
        return pack(negative, kExtendedMaxExponent, fraction == 0 ? kIntegerBit : kIntegerBit | (fraction << 11));
    }
    if (exponent == 0) {
        if (fraction == 0) {
            return pack(negative, 0, 0);
        }
        // The fraction's countl_zero is at least 12, so the shift moves its top bit to bit 63. The
        // value fraction * 2^-1074 then has exponent -1011 - shift; fraction 1 gives shift 63 and
        // exponent -1074.
        const int shift = std::countl_zero(fraction);
        return pack(negative, static_cast<std::uint16_t>(kExtendedBias - 1011 - shift), fraction << shift);
    }
    // Rebias the exponent and put the 52 fraction bits under the explicit integer bit.
    return pack(negative, static_cast<std::uint16_t>(exponent - kDoubleBias + kExtendedBias),
                kIntegerBit | (fraction << 11));
}

ExtendedBytes extendedFromDecimal(bool negative, std::uint64_t digits, int fractionDigits) {
    if (digits == 0) {
        return pack(negative, 0, 0);
    }
    // 10^fractionDigits must fit in 64 bits; the caller here passes at most 19.
    std::uint64_t divisor = 1;
    for (int i = 0; i < fractionDigits; ++i) {
        divisor *= 10;
    }
    // Long division, one bit at a time: the integer part first, then fraction bits until 64
    // significant bits, then one more bit and whether anything remains, for the rounding.
    std::uint64_t remainder = digits % divisor;
    const std::uint64_t whole = digits / divisor;
    // Decides whether 2*remainder >= divisor without overflow, by comparing remainder with divisor
    // - remainder. With divisor 10, remainder 7 gives bit 1 and remainder 4; remainder 4 gives bit
    // 0 and remainder 8.
    const auto nextBit = [&] {
        const bool bit = remainder >= divisor - remainder;
        remainder = bit ? remainder - (divisor - remainder) : remainder + remainder;
        return bit;
    };
    std::uint64_t significand = 0;
    int exponent = 0;
    int bits = 0;
    // An integer part's top bit goes to bit 63 and its bit count opens the 64 significant bits: 5
    // gives 3 bits and exponent 2.
    if (whole != 0) {
        bits = 64 - std::countl_zero(whole);
        exponent = bits - 1;
        significand = whole << (64 - bits);
    } else {
        // Leading zero fraction bits lower the exponent until the first 1, which becomes the
        // integer bit. Example: 25 with 2 fraction digits (0.25) reads 0, then 1, giving exponent
        // -2.
        exponent = -1;
        while (!nextBit()) {
            --exponent;
        }
        significand = kIntegerBit;
        bits = 1;
    }
    for (; bits < 64; ++bits) {
        if (nextBit()) {
            significand |= std::uint64_t{1} << (63 - bits);
        }
    }
    // Round half to even: the next bit marks at least half, and a nonzero remainder after it means
    // strictly above half.
    const bool half = nextBit();
    if (half && (remainder != 0 || (significand & 1) != 0)) {
        // A carry out of all 64 bits means the significand was all ones; it becomes the integer
        // bit alone, with the exponent one higher.
        if (++significand == 0) {
            significand = kIntegerBit;
            ++exponent;
        }
    }
    return pack(negative, static_cast<std::uint16_t>(exponent + kExtendedBias), significand);
}

// Example: 0.1 prints as 1.000000000000000e-01, giving digits 10^15, exponent -1 and 16 fraction
// digits. The result is the extended nearest to 0.1 itself, not to the double 0.1.
ExtendedBytes extendedFromDesignValue(double value) {
    constexpr int kSignificantDigits = 16;
    char text[40];
    const auto result =
        std::to_chars(std::begin(text), std::end(text), value, std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view written(text, static_cast<std::size_t>(result.ptr - text));
    const bool negative = written.front() == '-';
    const std::string_view unsigned_ = written.substr(negative ? 1 : 0);
    const std::size_t e = unsigned_.find('e');
    // Infinities and NaNs go through the bitwise conversion.
    if (!std::isfinite(value) || e == std::string_view::npos) {
        return extendedFromDouble(value);
    }
    std::uint64_t digits = 0;
    for (const char c : unsigned_.substr(0, e)) {
        if (c != '.') {
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        }
    }
    int exponent = 0;
    // std::from_chars rejects a leading '+', so it is skipped; a '-' is parsed with the number.
    std::from_chars(unsigned_.data() + e + 1 + (unsigned_[e + 1] == '+' ? 1 : 0), unsigned_.data() + unsigned_.size(),
                    exponent);
    const int fractionDigits = kSignificantDigits - 1 - exponent;
    // Above 19 fraction digits the divisor would overflow 64 bits. A negative count means a value
    // of 10^16 or more, which has no fraction. Both cases take the exact double path.
    if (fractionDigits < 0 || fractionDigits > 19) {
        return extendedFromDouble(value);
    }
    return extendedFromDecimal(negative, digits, fractionDigits);
}

double doubleFromExtended(const ExtendedBytes& bytes) {
    std::uint64_t significand = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        significand |= std::uint64_t{bytes[i]} << (8 * i);
    }
    const auto signAndExponent = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
    const bool negative = (signAndExponent & 0x8000) != 0;
    const int exponent = signAndExponent & kExtendedMaxExponent;
    const double infinity = std::numeric_limits<double>::infinity();
    // Only the exact infinity pattern gives infinity; any other significand at the top exponent
    // becomes a plain quiet NaN, dropping the payload.
    if (exponent == kExtendedMaxExponent) {
        if (significand == kIntegerBit) {
            return negative ? -infinity : infinity;
        }
        return std::numeric_limits<double>::quiet_NaN();
    }
    // A nonzero exponent with the integer bit clear reads as NaN.
    if (exponent != 0 && (significand & kIntegerBit) == 0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (significand == 0) {
        return negative ? -0.0 : 0.0;
    }
    // A denormal extended has the exponent of the smallest normal one.
    const int shift = std::countl_zero(significand);
    // Normalizes the top bit to 63 as nearestDouble needs, lowering the true exponent by the
    // shift. Example: field 16383 with significand 2^63 gives exponent 0, that is 1.0.
    return nearestDouble(negative, significand << shift, (exponent == 0 ? 1 : exponent) - kExtendedBias - shift);
}

} // namespace kn
