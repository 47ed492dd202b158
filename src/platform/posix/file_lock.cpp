/*
 * Holds an exclusive flock on a separate lock file for the object's lifetime, and waits while
 * another holder has it. Closing the descriptor in the destructor releases the lock, and errors
 * name the locked file rather than the lock file.
 */
#include "platform/file_lock.h"

#include "platform/atomic_file.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace kn {

namespace {

[[noreturn]] void fail(const std::filesystem::path& lockedFile, int error) {
    throw FileWriteError(cannotWriteText(lockedFile, error));
}

} // namespace

ExclusiveFileLock::ExclusiveFileLock(const std::filesystem::path& lockFile, const std::filesystem::path& lockedFile) {
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        fail(lockedFile, errno);
    }
    // A signal can interrupt the wait, and the lock is then requested again.
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            const int error = errno;
            ::close(fd);
            fail(lockedFile, error);
        }
    }
    file_ = fd;
}

ExclusiveFileLock::~ExclusiveFileLock() {
    ::close(static_cast<int>(file_));
}

} // namespace kn
