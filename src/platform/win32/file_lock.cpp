#include "platform/file_lock.h"

#include "platform/atomic_file.h"
#include "platform/win32/system_text.h"

namespace kn {

ExclusiveFileLock::ExclusiveFileLock(const std::filesystem::path& lockFile, const std::filesystem::path& lockedFile) {
    const HANDLE file = CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw FileWriteError(cannotWriteText(lockedFile, win32::errorText(GetLastError())));
    }
    OVERLAPPED from{}; // the whole file, from its first byte
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &from)) {
        const DWORD error = GetLastError();
        CloseHandle(file);
        throw FileWriteError(cannotWriteText(lockedFile, win32::errorText(error)));
    }
    file_ = reinterpret_cast<NativeHandle>(file);
}

// Closing the handle releases the lock, as the system does for a holder that dies.
ExclusiveFileLock::~ExclusiveFileLock() {
    CloseHandle(reinterpret_cast<HANDLE>(file_));
}

} // namespace kn
