#pragma once

#include "platform/date_time.h"
#include "platform/ini_file.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace kn {

// The load range and compaction keys of section "Reporter", read again at every consolidation.
struct LoadSettings {
    bool allRecords = true;
    std::int64_t lastDays = 180;
    bool compactDisabled = false;
    std::int64_t compactAfterDays = 30;
};

// The reporter's settings file, "kestrin.ini" in the program folder, shared with the tracker.
std::filesystem::path settingsFilePath(const std::filesystem::path& programDirectory);

LoadSettings readLoadSettings(const IniFile& settings);

// The days a load takes: every day, or those after today minus LastDays.
class LoadRange {
public:
    LoadRange() = default;
    LoadRange(const LoadSettings& settings, Date today)
        : all_(settings.allRecords), after_(static_cast<std::int64_t>(today) - settings.lastDays) {}

    bool contains(Date day) const { return all_ || day > after_; }

private:
    bool all_ = true;
    std::int64_t after_ = 0;
};

// The same keys as the options dialog shows and stores them: the days as the user typed them.
struct LoadSettingsTexts {
    bool allRecords = true;
    std::string lastDays = "180";
    bool compactDisabled = false;
    std::string compactAfterDays = "30";
};

LoadSettingsTexts readLoadSettingsTexts(const IniFile& settings);
// Throws IniWriteError when the settings file cannot be written.
void writeLoadSettingsTexts(IniFile& settings, const LoadSettingsTexts& texts);

} // namespace kn
