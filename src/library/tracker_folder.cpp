/*
 * Resolves the tracker's folder, preferring a path set through overrideTrackerFolder over
 * programDirectory(), and names the settings file inside whichever folder wins.
 */
#include "library/tracker_folder.h"

#include "platform/program_dir.h"

namespace kn {

namespace {

std::filesystem::path& overriddenFolder() {
    static std::filesystem::path folder;
    return folder;
}

} // namespace

void overrideTrackerFolder(std::filesystem::path folder) {
    overriddenFolder() = std::move(folder);
}

std::filesystem::path trackerFolder() {
    // An empty stored path means no override, which is why passing an empty path restores the
    // default.
    if (!overriddenFolder().empty()) {
        return overriddenFolder();
    }
    return programDirectory();
}

std::filesystem::path trackerSettingsFile() {
    return trackerFolder() / "kestrin.ini";
}

} // namespace kn
