#pragma once

#include "library/kngui.h"

#include <filesystem>

namespace kn {

// What one showing of the options dialog works on.
struct OptionsContext {
    std::filesystem::path settingsFile;   // the tracker's "kestrin.ini"
    std::filesystem::path trackerFolder;  // where "lnbridge.dll" is looked for
    std::filesystem::path setupNotesFile; // "firsttime.txt" for the first-start mode
    std::filesystem::path executable;     // the tracker, started with the desktop session
    bool firstStart = false;
    KnPasswordFunction decodePassword = nullptr;
    KnPasswordFunction encodePassword = nullptr;
};

} // namespace kn
