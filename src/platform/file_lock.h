#pragma once

#include "platform/native_handle.h"

#include <filesystem>

namespace kn {

// Holds an exclusive lock (flock, LockFileEx) on a lock file (created when missing) for the object's life, so that
// processes which change one file by read-modify-write take turns. The kernel drops the lock when
// a holder dies. Throws FileWriteError (platform/atomic_file.h) naming `lockedFile`.
class ExclusiveFileLock {
public:
    ExclusiveFileLock(const std::filesystem::path& lockFile, const std::filesystem::path& lockedFile);
    ~ExclusiveFileLock();
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

private:
    NativeHandle file_ = kNoHandle;
};

} // namespace kn
