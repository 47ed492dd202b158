#include "platform/folder_chain.h"

#include "platform/atomic_file.h"

#include <system_error>

namespace kn {

// Creates every missing folder on the path; a folder that already exists is no error, and any
// other failure throws FileWriteError.
void createFolderChain(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw FileWriteError("Cannot create folder " + folder.string() + ".\n" + error.message());
    }
}

} // namespace kn
