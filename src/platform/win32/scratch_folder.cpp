/*
 * Creates a hidden, freshly named folder under a parent, or under the current folder when the
 * parent is empty. The folder is deleted with all its contents when the object goes.
 */
#include "platform/scratch_folder.h"

#include "platform/atomic_file.h"
#include "platform/win32/system_text.h"

#include <system_error>

namespace kn {

ScratchFolder::ScratchFolder(const std::filesystem::path& parent) {
    const std::filesystem::path folder = parent.empty() ? std::filesystem::path(".") : parent;
    for (;;) {
        const std::filesystem::path made = folder / (L".kestrin-" + win32::freshNameCharacters());
        if (CreateDirectoryW(made.c_str(), nullptr)) {
            SetFileAttributesW(made.c_str(), FILE_ATTRIBUTE_HIDDEN);
            path_ = made;
            return;
        }
        // A name that is already taken just draws another; any other error throws.
        if (const DWORD error = GetLastError(); error != ERROR_ALREADY_EXISTS) {
            throw FileWriteError(cannotWriteText(folder, win32::errorText(error)));
        }
    }
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // Removal errors are ignored, so the destructor cannot throw.
    std::filesystem::remove_all(path_, ignored);
}

} // namespace kn
