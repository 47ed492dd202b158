#pragma once

#include <filesystem>

namespace kn {

// The library runs inside the tracker's process, so its files are those beside the tracker's
// executable. The environment variable KNGUI_PROGRAM_DIR, when set, names another folder: tests
// and the stand-in host use it to keep away from real settings.
std::filesystem::path trackerFolder();
std::filesystem::path trackerSettingsFile(); // "kestrin.ini" in trackerFolder()
std::filesystem::path runningExecutable();   // the tracker's executable itself

} // namespace kn
