/*
 * Returns the executable's parent folder, or the current folder when the executable's path is
 * unknown.
 */
#include "platform/program_dir.h"

namespace kn {

std::filesystem::path programDirectory() {
    const std::filesystem::path executable = runningExecutable();
    return executable.empty() ? std::filesystem::current_path() : executable.parent_path();
}

} // namespace kn
