/*
 * Creates an empty file in a folder, named by the stem, a dash, six random characters and the
 * extension, and returns its path. It draws new characters while the name is taken.
 */
#include "platform/unique_file.h"

#include "platform/atomic_file.h"
#include "platform/win32/system_text.h"

#include <string>

namespace kn {

std::filesystem::path createUniqueFile(const std::filesystem::path& folder, std::string_view stem,
                                       std::string_view extension) {
    const std::wstring wideStem = win32::wideFromUtf8(stem) + L"-";
    const std::wstring wideExtension = win32::wideFromUtf8(extension);
    for (;;) {
        const std::filesystem::path path = folder / (wideStem + win32::freshNameCharacters() + wideExtension);
        const HANDLE file =
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return path;
        }
        if (const DWORD error = GetLastError(); error != ERROR_FILE_EXISTS) {
            // The error names a pattern with XXXXXX in place of the random part, e.g.
            // report-XXXXXX.csv.
            const std::filesystem::path pattern = folder / (wideStem + L"XXXXXX" + wideExtension);
            throw FileWriteError(cannotWriteText(pattern, win32::errorText(error)));
        }
    }
}

} // namespace kn
