/*
 * Creates a uniquely named hidden folder with mkdtemp and removes it, with everything in it, when
 * the object goes.
 */
#include "platform/scratch_folder.h"

#include "platform/atomic_file.h"

#include <cerrno>
#include <stdlib.h>
#include <string>
#include <system_error>

namespace kn {

ScratchFolder::ScratchFolder(const std::filesystem::path& parent) {
    // An empty parent means the current folder.
    const std::filesystem::path folder = parent.empty() ? std::filesystem::path(".") : parent;
    std::string pattern = (folder / ".kestrin-XXXXXX").string();
    // mkdtemp replaces the six X characters in the buffer in place, so pattern then holds the name
    // of the created folder.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw FileWriteError(cannotWriteText(folder, errno));
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace kn
