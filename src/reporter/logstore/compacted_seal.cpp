/*
 * Appends and checks the seal line of a compacted day file. sealLine puts the byte length of the
 * lines in decimal and their checksum in hexadecimal between fixed markers. unsealCompacted builds
 * that exact line again over everything before the last seal marker, and accepts the file only
 * when its tail is equal byte for byte.
 */
#include "reporter/logstore/compacted_seal.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace kn {

namespace {

constexpr std::string_view kSealStart = "<!-- kn-compacted ";
constexpr std::string_view kSealEnd = " -->\r\n";

// FNV-1a over 8-byte words: fast enough to check every file at each start, and any torn write
// (zeros, a cut, a stray block) changes it.
std::uint64_t checkSum(std::string_view bytes) {
    constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    std::uint64_t sum = 0xcbf29ce484222325ULL;
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + at, 8);
        sum = (sum ^ word) * kPrime;
    }
    // The one to seven bytes after the last whole word are folded in one at a time.
    for (; at < bytes.size(); ++at) {
        sum = (sum ^ static_cast<unsigned char>(bytes[at])) * kPrime;
    }
    return sum;
}

std::string sealLine(std::string_view lines) {
    char sum[16]; // 64 bits in hex
    char* sumEnd = std::to_chars(sum, sum + sizeof sum, checkSum(lines), 16).ptr;
    std::string seal(kSealStart);
    seal.append(std::to_string(lines.size()))
        .append(" ")
        .append(std::string_view(sum, static_cast<std::size_t>(sumEnd - sum)))
        .append(kSealEnd);
    return seal;
}

} // namespace

std::string sealCompacted(std::string_view lines) {
    std::string sealed(lines);
    sealed += sealLine(lines);
    return sealed;
}

std::optional<std::string> unsealCompacted(std::string sealed) {
    const std::string_view text(sealed);
    if (!text.ends_with(kSealEnd)) {
        return std::nullopt;
    }
    // The last marker is taken, so marker-like text inside the lines does not hide the real seal
    // at the end.
    const std::size_t sealStart = text.rfind(kSealStart);
    if (sealStart == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view lines = text.substr(0, sealStart);
    if (text.substr(sealStart) != sealLine(lines)) {
        return std::nullopt;
    }
    // Cutting the string in place keeps its buffer, so the lines are returned without building a
    // new string.
    sealed.resize(sealStart);
    return sealed;
}

} // namespace kn
