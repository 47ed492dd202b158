#include "platform/file_read.h"

#include "platform/win32/system_text.h"

#include <algorithm>

namespace kn {

namespace {

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& cause) {
    throw FileReadError("Cannot read \"" + file.string() + "\": " + cause);
}

bool isFolder(const std::filesystem::path& file) {
    const DWORD attributes = GetFileAttributesW(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Others may go on reading, writing and replacing the file (the tracker writes today's day file).
HANDLE openForReading(const std::filesystem::path& file) {
    return CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

[[noreturn]] void failToOpen(const std::filesystem::path& file, DWORD error) {
    // Opening a folder as a file is refused as access denied; say what is really there.
    fail(file, isFolder(file) ? std::string("it is a folder") : win32::errorText(error));
}

std::string readOpenFile(const std::filesystem::path& file, HANDLE handle) {
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        fail(file, "It is no regular file");
    }
    LARGE_INTEGER size{};
    std::string content;
    // The size is a hint only: a file that grows while it is read (the tracker's today) is read to its end.
    content.resize(GetFileSizeEx(handle, &size) ? static_cast<std::size_t>(size.QuadPart) + 1 : 4096);
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size()) {
            content.resize(content.size() * 2 + 4096);
        }
        DWORD got = 0;
        const auto wanted = static_cast<DWORD>(std::min<std::size_t>(content.size() - filled, 1u << 30));
        if (!ReadFile(handle, content.data() + filled, wanted, &got, nullptr)) {
            fail(file, win32::errorText(GetLastError()));
        }
        if (got == 0) {
            break;
        }
        filled += got;
    }
    content.resize(filled);
    return content;
}

} // namespace

std::string readWholeFile(const std::filesystem::path& file) {
    const win32::OwnedHandle handle(openForReading(file));
    if (!handle.valid()) {
        failToOpen(file, GetLastError());
    }
    return readOpenFile(file, handle.get());
}

std::optional<std::string> readFileIfPresent(const std::filesystem::path& file) {
    const win32::OwnedHandle handle(openForReading(file));
    if (!handle.valid()) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return std::nullopt;
        }
        failToOpen(file, error);
    }
    return readOpenFile(file, handle.get());
}

} // namespace kn
