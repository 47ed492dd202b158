#pragma once

#include "platform/date_time.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kn {

// One thing the walk of the folder "Log" met: a day log file, or a folder it could not list
// (fileName empty).
struct LogFolderEntry {
    std::filesystem::path folder;
    std::string fileName;
    std::optional<Date> date; // from the file name; nothing when the name is no date
};

// The ".tl" files below the log folder in walking order: for every sub-folder, its own files,
// then its sub-folders in the same way, at any depth. Files lying directly in the log folder are
// never taken. Entries of a folder are taken in name order; a folder reached twice through links
// is walked once. A missing log folder has no entries.
std::vector<LogFolderEntry> walkLogFolder(const std::filesystem::path& logFolder);

} // namespace kn
