#pragma once

#include <filesystem>

namespace kn {

// The library runs inside the tracker's process, so its files are those beside the tracker's
// executable.
std::filesystem::path trackerFolder();
std::filesystem::path trackerSettingsFile(); // "kestrin.ini" in trackerFolder()

// Puts trackerFolder() elsewhere (an empty path restores it). Only the testing build of the library
// exports a way to call it, so that tests and the stand-in host keep away from real settings.
void overrideTrackerFolder(std::filesystem::path folder);

} // namespace kn
