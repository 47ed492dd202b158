/*
 * Tells one file or folder from another by its volume serial number and its 64-bit file index. The
 * handle is opened only to read that information and is closed on return. Any open or query
 * failure gives nullopt.
 */
#include "platform/file_identity.h"

#include "platform/win32/system_text.h"

namespace kn {

std::optional<FileIdentity> fileIdentity(const std::filesystem::path& path) {
    // FILE_FLAG_BACKUP_SEMANTICS opens folders too; no access is asked, so nothing is locked.
    const win32::OwnedHandle file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file.valid() || !GetFileInformationByHandle(file.get(), &information)) {
        return std::nullopt;
    }
    return FileIdentity{information.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

} // namespace kn
