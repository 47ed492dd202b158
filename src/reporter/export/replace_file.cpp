/*
 * Replaces a file by writing a complete copy first. reserveTemporary makes a uniquely named hidden
 * file beside the target and gives it the target's mode or the umask default. ReplaceFile streams
 * the content into that file and renames it over the target; on any failure it removes the
 * temporary file and rethrows.
 */
#include "reporter/export/replace_file.h"

#include "reporter/export/export_source.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kn {

namespace {

[[noreturn]] void fail(const std::filesystem::path& path, int error) {
    throw ExportError("I/O error: cannot write \"" + path.string() + "\": " + std::strerror(error));
}

// Reserves a fresh name beside the target that no one else can take meanwhile.
std::filesystem::path reserveTemporary(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // For the target /data/out.csv this gives /data/.out.csv.XXXXXX, and mkstemp replaces the six
    // X's in place.
    std::string name = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        fail(path, errno);
    }
    // mkstemp makes the file private; it takes the old file's mode, or the user's default.
    struct stat existing {};
    mode_t mode = 0;
    if (::stat(path.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        // umask can be read only by setting it, so it is set to 0 and then restored at once.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    ::close(fd);
    return name;
}

} // namespace

void ReplaceFile(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write) {
    // A path such as "dir/" has no file name to put a temporary file beside, so it is refused as
    // ENOENT.
    if (path.empty() || !path.has_filename()) {
        fail(path, ENOENT);
    }
    const std::filesystem::path temporary = reserveTemporary(path);
    try {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            fail(path, errno);
        }
        write(out);
        out.close();
        if (!out) {
            // close can fail without setting errno; EIO is reported then.
            fail(path, errno != 0 ? errno : EIO);
        }
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            fail(path, errno);
        }
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw;
    }
}

} // namespace kn
