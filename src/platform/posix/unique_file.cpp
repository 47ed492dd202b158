/*
 * Creates a unique empty file through mkstemps, closes its descriptor at once, and returns its
 * name.
 */
#include "platform/unique_file.h"

#include "platform/atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace kn {

std::filesystem::path createUniqueFile(const std::filesystem::path& folder, std::string_view stem,
                                       std::string_view extension) {
    const std::string pattern = std::string(stem) + "-XXXXXX" + std::string(extension);
    std::string name = (folder / pattern).string();
    // The suffix length keeps mkstemps off the extension after the X characters; for example,
    // "log-XXXXXX.txt" is passed with a length of 4.
    const int fd = ::mkstemps(name.data(), static_cast<int>(extension.size()));
    if (fd < 0) {
        // The error names the pattern, because no file was created.
        throw FileWriteError(cannotWriteText(folder / pattern, errno));
    }
    ::close(fd);
    return name;
}

} // namespace kn
