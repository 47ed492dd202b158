/*
 * Reads and writes single values of a settings file in the private-profile layout. Each read loads
 * the whole file afresh and hands it to IniText for the lookup, and the typed readers then convert
 * the raw text with parseIniInteger or parseShortDate, falling back to the caller's default when
 * the key is missing or does not parse. Every write goes through writeString, which refuses line
 * breaks, resolves a symbolic link, holds an exclusive lock on a sibling ".lock" file, edits the
 * text in memory and replaces the file atomically. The typed writers only turn their value into
 * text before calling writeString.
 */
#include "platform/ini_file.h"

#include "platform/file_lock.h"
#include "platform/ini_text.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace kn {

namespace {

// Only space and tab count as blanks, so a trailing CR stays and "12\r" then fails the end check
// of the parse.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// A missing file reads as empty: every key then takes its default.
std::string readText(const std::filesystem::path& path) {
    return readFileIfPresent(path).value_or("");
}

// All three texts are checked, and the message names the key whichever of them holds the break.
void refuseLineBreaks(std::string_view section, std::string_view key, std::string_view value) {
    for (const std::string_view text : {section, key, value}) {
        if (text.find_first_of("\r\n") != std::string_view::npos) {
            throw IniWriteError("The settings value \"" + std::string(key) +
                                "\" cannot hold a line break: it would add lines of its own to the file");
        }
    }
}

} // namespace

// Worked example: " -0x1F " trims to "-0x1F", the sign sets negative, "0x" switches to base 16,
// from_chars reads 31, and the result is -31; the sign must come before "0x", since "0x-5" fails
// the digit check.
std::optional<long long> parseIniInteger(std::string_view text) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // Size above 2 keeps a bare "0x" in base 10, where from_chars stops at 'x' and the end check
    // rejects it.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // from_chars would take a second sign; only digits may follow.
    if (text.empty() || !std::isxdigit(static_cast<unsigned char>(text.front()))) {
        return std::nullopt;
    }
    unsigned long long magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt; // not all digits, or more than 64 bits
    }
    constexpr unsigned long long kLargest = std::numeric_limits<long long>::max();
    // A negative number may reach one past the largest long long: "-9223372036854775808" passes,
    // while "9223372036854775808" reads as nothing.
    if (magnitude > kLargest + (negative ? 1 : 0)) {
        return std::nullopt;
    }
    if (negative) {
        // -(magnitude - 1) - 1 reaches the smallest long long without overflow.
        return magnitude == 0 ? 0 : -static_cast<long long>(magnitude - 1) - 1;
    }
    return static_cast<long long>(magnitude);
}

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {}

// The file is read on every call, so a value another process wrote between two reads is seen.
std::optional<std::string> IniFile::readValue(std::string_view section, std::string_view key) const {
    return IniText(readText(path_)).value(section, key);
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view def) const {
    auto value = readValue(section, key);
    return value ? *value : std::string(def);
}

bool IniFile::readNumberFlag(std::string_view section, std::string_view key, bool def) const {
    const auto value = readValue(section, key);
    // A missing key and a value that is not an integer both give def: "2" reads true, "abc" reads
    // def.
    const auto number = value ? parseIniInteger(*value) : std::nullopt;
    return number ? *number != 0 : def;
}

bool IniFile::readWordFlag(std::string_view section, std::string_view key, bool def) const {
    const auto value = readValue(section, key);
    // The comparison is case-sensitive: "yes" and "" both read false, and only a missing key reads
    // as def.
    return value ? *value == "Yes" : def;
}

long long IniFile::readInteger(std::string_view section, std::string_view key, long long def) const {
    const auto value = readValue(section, key);
    const auto number = value ? parseIniInteger(*value) : std::nullopt;
    return number ? *number : def;
}

// A date stored in any layout other than the current short-date pattern reads as def.
Date IniFile::readDate(std::string_view section, std::string_view key, Date def, const LocaleFormats& formats) const {
    const auto value = readValue(section, key);
    const auto date = value ? parseShortDate(*value, formats) : std::nullopt;
    return date ? *date : def;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    refuseLineBreaks(section, key, value);
    // The lock file lies beside the file that is replaced, the target of a link.
    const std::filesystem::path file = followSymlinks(path_);
    checkFolderTakesFiles(file, path_); // before the lock file, which lies in the same folder
    std::filesystem::path lockFile = file;
    lockFile += ".lock"; // appended to the path, so that a name beyond ASCII survives on Windows
    // The lock lasts until this function returns, so the read below sees any write another holder
    // finished first and that write is not lost.
    const ExclusiveFileLock lock(lockFile, path_);
    // Reads the resolved target, the same file that is then replaced.
    IniText text(readText(file));
    text.setValue(section, key, value);
    writeFileAtomically(file, text.bytes());
}

void IniFile::writeNumberFlag(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

void IniFile::writeWordFlag(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "Yes" : "No");
}

void IniFile::writeWordFlagOrEmpty(std::string_view section, std::string_view key, bool value) {
    // The empty text for false is a present value, so readWordFlag reads it as false rather than
    // as the default.
    writeString(section, key, value ? "Yes" : "");
}

void IniFile::writeInteger(std::string_view section, std::string_view key, long long value) {
    // Decimal text from to_string reads back through parseIniInteger, also for the smallest long
    // long.
    writeString(section, key, std::to_string(value));
}

} // namespace kn
