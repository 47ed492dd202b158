/*
 * Reads the four version numbers from an executable's version resource, either of a named file or
 * of the running program. A file without a resource, or one whose fixed block is missing or short,
 * gives nullopt.
 */
#include "platform/file_version.h"

#include "platform/program_dir.h"

#include <vector>
#include <windows.h>

namespace kn {

std::optional<VersionNumbers> fileVersionNumbers(const std::filesystem::path& executable) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(executable.c_str(), &ignored);
    if (size == 0) {
        return std::nullopt;
    }
    std::vector<unsigned char> block(size);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!GetFileVersionInfoW(executable.c_str(), 0, size, block.data()) ||
        !VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || fixed == nullptr ||
        length < sizeof(VS_FIXEDFILEINFO)) {
        return std::nullopt;
    }
    // Each 32-bit field holds two numbers: MS 0x00020003 and LS 0x00040005 give 2, 3, 4, 5.
    return VersionNumbers{HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                          HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS)};
}

std::optional<VersionNumbers> runningProgramVersion() {
    const std::filesystem::path executable = runningExecutable();
    return executable.empty() ? std::nullopt : fileVersionNumbers(executable);
}

} // namespace kn
