/*
 * Reads files and replaces them through POSIX calls. readWholeFile reads a file through one
 * descriptor into a string that grows as needed. ReplacingFileWriter buffers its writes into a
 * temporary file that mkstemp creates in the target's folder, then closes it and renames it over
 * the target on commit(). Read failures throw FileReadError and write failures throw
 * FileWriteError, each with strerror's text. A writer that was never committed removes its
 * temporary file in its destructor.
 */
#include "reporter/logstore/file_io.h"

#include "platform/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kn {

namespace {

constexpr std::size_t kWriteBufferSize = 1 << 20;

// Closes the descriptor when the read ends, on every path, including the throws from failRead.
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

[[noreturn]] void failRead(const std::filesystem::path& file, int error) {
    throw FileReadError("Cannot read \"" + file.string() + "\": " + std::strerror(error));
}

} // namespace

std::string readWholeFile(const std::filesystem::path& file) {
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        failRead(file, errno);
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        failRead(file, errno);
    }
    if (S_ISDIR(status.st_mode)) {
        // open can succeed on a folder, so a folder is refused here with the folder error text.
        failRead(file, EISDIR);
    }
    std::string content;
    // The size is a hint only: a file that grows while it is read (the tracker's today) is read to its end.
    content.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size()) {
            // Doubling plus 4096 keeps the growth geometric even from a size of 1, as with an
            // empty file.
            content.resize(content.size() * 2 + 4096);
        }
        const ssize_t got = ::read(fd.get(), content.data() + filled, content.size() - filled);
        if (got < 0) {
            // A read interrupted by a signal is retried rather than reported.
            if (errno == EINTR) {
                continue;
            }
            failRead(file, errno);
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    content.resize(filled);
    return content;
}

ReplacingFileWriter::ReplacingFileWriter(std::filesystem::path target) : target_(std::move(target)) {
    const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
    // Example: the target "/data/orvtotal.xml" gives "/data/.orvtotal.xml.XXXXXX", and mkstemp
    // replaces the X's in place. Keeping the file in the same folder keeps the later rename within
    // one file system.
    temporary_ = (folder / ("." + target_.filename().string() + ".XXXXXX")).string();
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0) {
        temporary_.clear();
        fail(errno);
    }
    ::fchmod(fd_, 0644);
    buffer_.reserve(kWriteBufferSize);
}

ReplacingFileWriter::~ReplacingFileWriter() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
    }
}

void ReplacingFileWriter::write(std::string_view bytes) {
    // Small writes gather in the buffer. Example: with 900 KiB buffered, a 200 KiB write first
    // flushes the 900 KiB and then is buffered. A write of a whole buffer or more goes straight to
    // the file.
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

void ReplacingFileWriter::flushBuffer() {
    writeThrough(buffer_);
    buffer_.clear();
}

void ReplacingFileWriter::writeThrough(std::string_view bytes) {
    // Counted before writing, so bytesWritten() gives the total handed in; a failure throws in any
    // case.
    written_ += bytes.size();
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd_, bytes.data(), bytes.size());
        if (done < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(errno);
        }
        // write may take fewer bytes than it is given; the loop writes the rest.
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
}

void ReplacingFileWriter::commit() {
    flushBuffer();
    const int fd = fd_;
    // fd_ is cleared before close, so the destructor never closes the descriptor a second time,
    // even when close fails.
    fd_ = -1;
    // close is checked because it can report a delayed write error; rename replaces the target in
    // one step.
    if (::close(fd) != 0 || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        fail(errno);
    }
    // Cleared so the destructor does not unlink the path that was renamed away.
    temporary_.clear();
}

void ReplacingFileWriter::fail(int error) {
    throw FileWriteError("Cannot write \"" + target_.string() + "\": " + std::strerror(error));
}

} // namespace kn
