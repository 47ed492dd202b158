/*
 * Takes a blocking exclusive flock on a lock file for the object's lifetime; closing the
 * descriptor in the destructor releases it.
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
    // O_CLOEXEC keeps programs started from here from inheriting the descriptor and, with it, the
    // lock; the umask reduces the mode 0666.
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        fail(lockedFile, errno);
    }
    // The call is retried on EINTR, so a signal does not end the wait. Any other error closes the
    // descriptor first, because no destructor runs for a constructor that throws.
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            const int error = errno;
            ::close(fd_);
            fail(lockedFile, error);
        }
    }
}

ExclusiveFileLock::~ExclusiveFileLock() {
    ::close(fd_);
}

} // namespace kn
