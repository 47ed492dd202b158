#include "library/tracker_folder.h"

#include "platform/program_dir.h"

#include <cstdlib>
#include <system_error>

namespace kn {

std::filesystem::path trackerFolder() {
    const char* overridden = std::getenv("KNGUI_PROGRAM_DIR");
    if (overridden && *overridden) {
        return overridden;
    }
    return programDirectory();
}

std::filesystem::path trackerSettingsFile() { return trackerFolder() / "kestrin.ini"; }

std::filesystem::path runningExecutable() {
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable;
}

} // namespace kn
