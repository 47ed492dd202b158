/*
 * Marks a named program as running by holding a shared flock on a per-user lock file. exists()
 * detects such a holder by trying to take an exclusive lock without waiting. Several holders of
 * one name can coexist, because shared locks do not exclude each other. When the lock cannot be
 * taken, the constructor closes the descriptor and holds nothing.
 */
#include "platform/named_mutex.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace kn {

namespace {

std::filesystem::path lockFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::filesystem::path base;
    if (runtime && *runtime) {
        base = runtime;
    } else {
        // Per user, so two users on one machine never see each other's programs.
        base = std::filesystem::temp_directory_path() / ("kestrin-" + std::to_string(getuid()));
    }
    return base / "kestrin";
}

std::filesystem::path lockPath(const std::string& name) {
    return lockFolder() / (name + ".lock");
}

} // namespace

NamedMutex::NamedMutex(const std::string& name) {
    std::error_code error;
    // Errors are ignored here; a folder that could not be made shows up as a failed open below.
    std::filesystem::create_directories(lockFolder(), error);
    const int fd = ::open(lockPath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0 && ::flock(fd, LOCK_SH) != 0) {
        ::close(fd);
        return;
    }
    handle_ = fd;
}

NamedMutex::~NamedMutex() {
    if (handle_ != kNoHandle) {
        ::close(static_cast<int>(handle_));
    }
}

bool NamedMutex::exists(const std::string& name) {
    const int fd = ::open(lockPath(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool held = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Only EWOULDBLOCK, meaning another process holds a lock, counts as held; any other flock
        // error reads as not held.
        held = errno == EWOULDBLOCK;
    }
    ::close(fd); // releases the probe lock if it was taken
    return held;
}

} // namespace kn
