#include "library/tracker_folder.h"

#include "platform/program_dir.h"

#include <system_error>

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
    if (!overriddenFolder().empty()) {
        return overriddenFolder();
    }
    return programDirectory();
}

std::filesystem::path trackerSettingsFile() {
    return trackerFolder() / "kestrin.ini";
}

std::filesystem::path runningExecutable() {
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable;
}

} // namespace kn
