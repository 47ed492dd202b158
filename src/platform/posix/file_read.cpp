/*
 * Reads whole files through POSIX descriptors, throwing FileReadError with the system's error
 * text. Both entry points open the file and hand the descriptor to readOpenFile, which reads until
 * end of file. FileDescriptor closes the descriptor on every way out, including throws.
 * readFileIfPresent also returns nothing for a missing file and refuses FIFOs and device files.
 */
#include "platform/file_read.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kn {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& cause) {
    throw FileReadError("Cannot read \"" + file.string() + "\": " + cause);
}

[[noreturn]] void fail(const std::filesystem::path& file, int error) {
    fail(file, std::strerror(error));
}

std::string readOpenFile(const std::filesystem::path& file, int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        fail(file, errno);
    }
    // A directory can be opened for reading, so it is refused here with EISDIR as the cause.
    if (S_ISDIR(status.st_mode)) {
        fail(file, EISDIR);
    }
    std::string content;
    // The size is a hint only: a file that grows while it is read (the tracker's today) is read to its end.
    content.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size()) {
            // For example, a full 10-byte buffer grows to 10 * 2 + 4096 = 4116 bytes.
            content.resize(content.size() * 2 + 4096);
        }
        const ssize_t got = ::read(fd, content.data() + filled, content.size() - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(file, errno);
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    // Cuts off the unread tail of the buffer.
    content.resize(filled);
    return content;
}

} // namespace

std::string readWholeFile(const std::filesystem::path& file) {
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        fail(file, errno);
    }
    return readOpenFile(file, fd.get());
}

std::optional<std::string> readFileIfPresent(const std::filesystem::path& file) {
    // O_NONBLOCK: a FIFO in the file's place must not stall the program until someone writes to it.
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        // Only a missing file means absent; any other open error throws.
        if (errno == ENOENT) {
            return std::nullopt;
        }
        fail(file, errno);
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        fail(file, errno);
    }
    // A directory passes this check and then fails in readOpenFile with EISDIR.
    if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        fail(file, "It is no regular file");
    }
    return readOpenFile(file, fd.get());
}

} // namespace kn
