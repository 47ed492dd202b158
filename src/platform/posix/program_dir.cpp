/*
 * Resolves the /proc/self/exe link to find the running executable, returning an empty path when
 * the link cannot be read.
 */
#include "platform/program_dir.h"

#include <system_error>

namespace kn {

std::filesystem::path runningExecutable() {
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable;
}

} // namespace kn
