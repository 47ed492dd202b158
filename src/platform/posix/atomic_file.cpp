#include "platform/atomic_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace kn {

namespace {

constexpr long kDefaultNameMax = 255;

int fd(NativeHandle file) {
    return static_cast<int>(file);
}

[[noreturn]] void failFor(const std::filesystem::path& path, int error) {
    throw FileWriteError(cannotWriteText(path, error));
}

// Why the user may not write to what the status describes, 0 when they may: the system's answer,
// and for the superuser, whom the system lets write anything, the lack of every write bit.
int writeRefusal(const std::filesystem::path& path, const struct stat& status) {
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        return errno;
    }
    return (status.st_mode & 0222) != 0 ? 0 : EACCES;
}

// The temporary file's name: a dot, as much of the target's name as fits in `limit` characters,
// and a unique ending.
std::string temporaryName(const std::filesystem::path& target, unsigned number, std::size_t limit) {
    const std::string ending = "." + std::to_string(::getpid()) + "." + std::to_string(number) + ".tmp";
    std::string name = target.filename().string();
    name.resize(std::min(name.size(), limit - std::min(limit, ending.size() + 1)));
    return "." + name + ending;
}

// The longest file name the folder takes.
std::size_t nameLimit(const std::filesystem::path& folder) {
    const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return static_cast<std::size_t>(nameMax > 0 ? nameMax : kDefaultNameMax);
}

// A new temporary file beside the target. Created with mode 0666 so that the kernel applies the
// user's umask (and a default ACL of the folder), as for any file the user makes. The folder's
// name limit is asked only when a name turns out too long, so a usual write costs no extra call.
int createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    static std::atomic<unsigned> counter{0};
    std::size_t limit = std::numeric_limits<std::size_t>::max();
    for (;;) {
        temporary = folderOf(target) / temporaryName(target, counter++, limit);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == ENAMETOOLONG && limit == std::numeric_limits<std::size_t>::max()) {
            limit = nameLimit(folderOf(target));
            continue;
        }
        if (fd >= 0 || errno != EEXIST) {
            return fd; // EEXIST: a leftover of a crashed run with the same process id
        }
    }
}

void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::string cannotWriteText(const std::filesystem::path& file, int error) {
    return cannotWriteText(file, std::strerror(error));
}

void checkFolderTakesFiles(const std::filesystem::path& target, const std::filesystem::path& shown) {
    const std::filesystem::path folder = folderOf(target);
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        failFor(shown, errno);
    }
    if (!S_ISDIR(status.st_mode)) {
        failFor(shown, ENOTDIR);
    }
    if (const int error = writeRefusal(folder, status); error != 0) {
        throw FileWriteError(cannotWriteText(shown, std::string(std::strerror(error)) + " (the folder \"" +
                                                        folder.string() + "\" is read-only)"));
    }
}

void checkReplaceable(const std::filesystem::path& target, const std::filesystem::path& shown) {
    checkFolderTakesFiles(target, shown);
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) {
        if (errno == ENOENT) {
            return; // a new file
        }
        failFor(shown, errno);
    }
    if (S_ISDIR(status.st_mode)) {
        failFor(shown, EISDIR);
    }
    if (!S_ISREG(status.st_mode)) {
        throw FileWriteError(cannotWriteText(shown, "not a regular file"));
    }
    if (const int error = writeRefusal(target, status); error != 0) {
        failFor(shown, error);
    }
}

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& target, Durability durability)
    : shownPath_(target), target_(followSymlinks(target)), durability_(durability) {
    checkReplaceable(target_, shownPath_);
    file_ = createTemporary(target_, temporary_);
    if (file_ == kNoHandle) {
        temporary_.clear();
        fail(errno);
    }
    struct stat existing {};
    if (::stat(target_.c_str(), &existing) == 0 && ::fchmod(fd(file_), existing.st_mode & 07777) != 0) {
        const int error = errno;
        ::close(fd(file_));
        ::unlink(temporary_.c_str());
        fail(error); // the destructor does not run for a constructor that throws
    }
    buffer_.reserve(kBufferSize);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (file_ != kNoHandle) {
        ::close(fd(file_));
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
    }
}

void AtomicFileWriter::writeThrough(std::string_view bytes) {
    written_ += bytes.size();
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd(file_), bytes.data(), bytes.size());
        if (done < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
}

void AtomicFileWriter::commit() {
    flushBuffer();
    const bool flushed = durability_ == Durability::flushedToDisk;
    if (flushed && ::fsync(fd(file_)) != 0) {
        fail(errno);
    }
    const int descriptor = fd(file_);
    file_ = kNoHandle;
    if (::close(descriptor) != 0 || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        fail(errno);
    }
    temporary_.clear();
    if (flushed) {
        syncFolder(folderOf(target_));
    }
}

void AtomicFileWriter::fail(int error) const {
    failFor(shownPath_, error);
}

} // namespace kn
