#include "platform/atomic_file.h"

#include "platform/win32/system_text.h"

#include <algorithm>

namespace kn {

namespace {

[[noreturn]] void failFor(const std::filesystem::path& path, DWORD error) {
    throw FileWriteError(cannotWriteText(path, win32::errorText(error)));
}

HANDLE handleOf(NativeHandle file) {
    return reinterpret_cast<HANDLE>(file);
}

bool isMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// The longest file name Windows' file systems take (NTFS, FAT with long names, exFAT).
constexpr std::size_t kNameLimit = 255;

// A new temporary file beside the target, opened for this process alone: a dot, as much of the
// target's name as fits, and a unique ending.
HANDLE createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    for (;;) {
        const std::wstring ending = L"." + win32::freshNameCharacters() + L".tmp";
        const std::wstring name = target.filename().wstring().substr(0, kNameLimit - 1 - ending.size());
        temporary = folderOf(target) / (L"." + name + ending);
        const HANDLE file =
            CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
            return file;
        }
    }
}

} // namespace

std::string cannotWriteText(const std::filesystem::path& file, int error) {
    return cannotWriteText(file, win32::errorText(static_cast<DWORD>(error)));
}

// A folder's read-only attribute does not keep new files out on Windows; the system's own refusal
// shows when the temporary file is made.
void checkFolderTakesFiles(const std::filesystem::path& target, const std::filesystem::path& shown) {
    const DWORD attributes = GetFileAttributesW(folderOf(target).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        failFor(shown, GetLastError());
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        failFor(shown, ERROR_DIRECTORY);
    }
}

void checkReplaceable(const std::filesystem::path& target, const std::filesystem::path& shown) {
    checkFolderTakesFiles(target, shown);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (isMissing(error)) {
            return; // a new file
        }
        failFor(shown, error);
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throw FileWriteError(cannotWriteText(shown, "it is a folder"));
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        throw FileWriteError(
            cannotWriteText(shown, win32::errorText(ERROR_ACCESS_DENIED) + " (the file is read-only)"));
    }
}

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& target, Durability durability)
    : shownPath_(target), target_(followSymlinks(target)), durability_(durability) {
    checkReplaceable(target_, shownPath_);
    const HANDLE file = createTemporary(target_, temporary_);
    if (file == INVALID_HANDLE_VALUE) {
        temporary_.clear();
        fail(static_cast<int>(GetLastError()));
    }
    file_ = reinterpret_cast<NativeHandle>(file);
    buffer_.reserve(kBufferSize);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (file_ != kNoHandle) {
        CloseHandle(handleOf(file_));
    }
    if (!temporary_.empty()) {
        DeleteFileW(temporary_.c_str());
    }
}

void AtomicFileWriter::writeThrough(std::string_view bytes) {
    constexpr std::size_t kLargestWrite = 1u << 30;
    written_ += bytes.size();
    while (!bytes.empty()) {
        DWORD done = 0;
        const auto size = static_cast<DWORD>(std::min(bytes.size(), kLargestWrite));
        if (!WriteFile(handleOf(file_), bytes.data(), size, &done, nullptr)) {
            fail(static_cast<int>(GetLastError()));
        }
        bytes.remove_prefix(done);
    }
}

// The new file takes the attributes of the one it replaces (hidden, archive…), as a POSIX file keeps
// its mode, and is renamed over it. ReplaceFileW is not used: where the old file cannot be removed it
// fails half way and leaves a file of its own behind in the folder.
void AtomicFileWriter::commit() {
    flushBuffer();
    const bool flushed = durability_ == Durability::flushedToDisk;
    if (flushed && !FlushFileBuffers(handleOf(file_))) {
        fail(static_cast<int>(GetLastError()));
    }
    const HANDLE file = handleOf(file_);
    file_ = kNoHandle;
    if (!CloseHandle(file)) {
        fail(static_cast<int>(GetLastError()));
    }
    if (const DWORD kept = GetFileAttributesW(target_.c_str()); kept != INVALID_FILE_ATTRIBUTES) {
        SetFileAttributesW(temporary_.c_str(), kept & ~FILE_ATTRIBUTE_READONLY);
    }
    const DWORD flags = MOVEFILE_REPLACE_EXISTING | (flushed ? MOVEFILE_WRITE_THROUGH : 0);
    if (!MoveFileExW(temporary_.c_str(), target_.c_str(), flags)) {
        fail(static_cast<int>(GetLastError()));
    }
    temporary_.clear();
}

void AtomicFileWriter::fail(int error) const {
    failFor(shownPath_, static_cast<DWORD>(error));
}

} // namespace kn
