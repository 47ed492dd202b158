#include "platform/ini_file.h"

#include "platform/ini_text.h"

#include <cctype>

namespace kn {

namespace {

// A missing file reads as empty: every key then takes its default.
std::string readText(const std::filesystem::path& path) { return readFileIfPresent(path).value_or(""); }

void refuseLineBreaks(std::string_view section, std::string_view key, std::string_view value) {
    for (const std::string_view text : {section, key, value}) {
        if (text.find_first_of("\r\n") != std::string_view::npos) {
            throw IniWriteError("The settings value \"" + std::string(key) +
                                "\" cannot hold a line break: it would add lines of its own to the file");
        }
    }
}

} // namespace

std::optional<long long> parseIniInteger(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty() || text.size() > 18) {
        return std::nullopt;
    }
    long long value = 0;
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        int digit = 0;
        if (std::isdigit(u)) {
            digit = c - '0';
        } else if (base == 16 && std::isxdigit(u)) {
            digit = std::tolower(u) - 'a' + 10;
        } else {
            return std::nullopt;
        }
        value = value * base + digit;
    }
    return negative ? -value : value;
}

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {}

std::optional<std::string> IniFile::readValue(std::string_view section, std::string_view key) const {
    return IniText(readText(path_)).value(section, key);
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view def) const {
    auto value = readValue(section, key);
    return value ? *value : std::string(def);
}

bool IniFile::readNumberFlag(std::string_view section, std::string_view key, bool def) const {
    const auto value = readValue(section, key);
    const auto number = value ? parseIniInteger(*value) : std::nullopt;
    return number ? *number != 0 : def;
}

bool IniFile::readWordFlag(std::string_view section, std::string_view key, bool def) const {
    const auto value = readValue(section, key);
    return value ? *value == "Yes" : def;
}

long long IniFile::readInteger(std::string_view section, std::string_view key, long long def) const {
    const auto value = readValue(section, key);
    const auto number = value ? parseIniInteger(*value) : std::nullopt;
    return number ? *number : def;
}

Date IniFile::readDate(std::string_view section, std::string_view key, Date def,
                       const LocaleFormats& formats) const {
    const auto value = readValue(section, key);
    const auto date = value ? parseShortDate(*value, formats) : std::nullopt;
    return date ? *date : def;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    refuseLineBreaks(section, key, value);
    IniText text(readText(path_));
    text.setValue(section, key, value);
    writeFileAtomically(path_, text.bytes());
}

void IniFile::writeNumberFlag(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

void IniFile::writeWordFlag(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "Yes" : "No");
}

void IniFile::writeWordFlagOrEmpty(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "Yes" : "");
}

void IniFile::writeInteger(std::string_view section, std::string_view key, long long value) {
    writeString(section, key, std::to_string(value));
}

} // namespace kn
