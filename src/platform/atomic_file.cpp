#include "platform/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kn {

namespace {

constexpr std::size_t kWriteBufferSize = 1 << 20;
constexpr int kMaxSymlinkHops = 40; // as the kernel allows when it resolves a path

[[noreturn]] void failFor(const std::filesystem::path& path, int error) {
    throw FileWriteError("Cannot write \"" + path.string() + "\": " + std::strerror(error));
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// A new temporary file beside the target. Created with mode 0666 so that the kernel applies the
// user's umask (and a default ACL of the folder), as for any file the user makes.
int createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    static std::atomic<unsigned> counter{0};
    const std::string prefix = "." + target.filename().string() + "." + std::to_string(::getpid()) + ".";
    for (;;) {
        temporary = folderOf(target) / (prefix + std::to_string(counter++) + ".tmp");
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

std::filesystem::path followSymlinks(const std::filesystem::path& path) {
    std::filesystem::path current = path;
    for (int hop = 0; hop < kMaxSymlinkHops; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, error))) {
            return current;
        }
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error) {
            failFor(path, error.value());
        }
        current = target.is_absolute() ? target : folderOf(current) / target;
    }
    failFor(path, ELOOP);
}

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& target, Durability durability)
    : shownPath_(target), target_(followSymlinks(target)), durability_(durability) {
    fd_ = createTemporary(target_, temporary_);
    if (fd_ < 0) {
        temporary_.clear();
        fail(errno);
    }
    struct stat existing {};
    if (::stat(target_.c_str(), &existing) == 0 && ::fchmod(fd_, existing.st_mode & 07777) != 0) {
        const int error = errno;
        ::close(fd_);
        ::unlink(temporary_.c_str());
        fail(error); // the destructor does not run for a constructor that throws
    }
    buffer_.reserve(kWriteBufferSize);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
    }
}

void AtomicFileWriter::write(std::string_view bytes) {
    if (buffer_.size() + bytes.size() <= kWriteBufferSize) {
        buffer_.append(bytes);
        return;
    }
    flushBuffer();
    if (bytes.size() >= kWriteBufferSize) {
        writeThrough(bytes);
    } else {
        buffer_.append(bytes);
    }
}

void AtomicFileWriter::flushBuffer() {
    writeThrough(buffer_);
    buffer_.clear();
}

void AtomicFileWriter::writeThrough(std::string_view bytes) {
    written_ += bytes.size();
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd_, bytes.data(), bytes.size());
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
    if (flushed && ::fsync(fd_) != 0) {
        fail(errno);
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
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

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, Durability durability) {
    AtomicFileWriter writer(path, durability);
    writer.write(bytes);
    writer.commit();
}

} // namespace kn
