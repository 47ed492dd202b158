/*
 * Reads and writes the reporter's load and compaction keys in the "Reporter" section of the
 * settings file. readLoadSettings gives numbers for use, with day counts clamped. The Texts pair
 * reads and writes the two day counts as strings, as they stand in the file, so those values pass
 * through unconverted.
 */
#include "reporter/logstore/load_settings.h"

#include <algorithm>

namespace kn {

namespace {

constexpr std::string_view kSection = "Reporter";
constexpr std::string_view kAllRecords = "AllRecords";
constexpr std::string_view kLastDays = "LastDays";
constexpr std::string_view kCompactDisabled = "CompactDisabled";
constexpr std::string_view kCompactAfterDays = "CompactAfterDays";

// Every date lies within a few million days of day 0, so wider day counts change nothing; bounding
// them keeps the date arithmetic clear of overflow.
constexpr std::int64_t kDayCountBound = 100'000'000;

std::int64_t boundedDays(long long days) {
    // Example: a LastDays of 999999999999 becomes 100000000, and -5 stays -5; only the size of the
    // value is bounded.
    return std::clamp<long long>(days, -kDayCountBound, kDayCountBound);
}

} // namespace

std::filesystem::path settingsFilePath(const std::filesystem::path& programDirectory) {
    return programDirectory / "kestrin.ini";
}

LoadSettings readLoadSettings(const IniFile& settings) {
    // A default-built value supplies the fallback passed for each key.
    const LoadSettings defaults;
    // Braced initialization fills fields in declaration order, so these four values must stay in
    // the order in which LoadSettings declares its fields.
    return LoadSettings{
        settings.readNumberFlag(kSection, kAllRecords, defaults.allRecords),
        boundedDays(settings.readInteger(kSection, kLastDays, defaults.lastDays)),
        settings.readNumberFlag(kSection, kCompactDisabled, defaults.compactDisabled),
        boundedDays(settings.readInteger(kSection, kCompactAfterDays, defaults.compactAfterDays)),
    };
}

LoadSettingsTexts readLoadSettingsTexts(const IniFile& settings) {
    const LoadSettingsTexts defaults;
    return LoadSettingsTexts{
        settings.readNumberFlag(kSection, kAllRecords, defaults.allRecords),
        settings.readString(kSection, kLastDays, defaults.lastDays),
        settings.readNumberFlag(kSection, kCompactDisabled, defaults.compactDisabled),
        settings.readString(kSection, kCompactAfterDays, defaults.compactAfterDays),
    };
}

// Writes back the same four keys that readLoadSettingsTexts reads, with the same kinds of values.
void writeLoadSettingsTexts(IniFile& settings, const LoadSettingsTexts& texts) {
    settings.writeNumberFlag(kSection, kAllRecords, texts.allRecords);
    settings.writeString(kSection, kLastDays, texts.lastDays);
    settings.writeNumberFlag(kSection, kCompactDisabled, texts.compactDisabled);
    settings.writeString(kSection, kCompactAfterDays, texts.compactAfterDays);
}

} // namespace kn
