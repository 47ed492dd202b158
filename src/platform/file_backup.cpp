#include "platform/file_backup.h"

#include "platform/atomic_file.h"
#include "platform/file_read.h"
#include "platform/folder_chain.h"

#include <string>
#include <system_error>

namespace kn {

namespace {

std::filesystem::path version(const std::filesystem::path& backup, int number) {
    std::filesystem::path numbered = backup;
    numbered += "." + std::to_string(number);
    return numbered;
}

} // namespace

void keepBackup(const std::filesystem::path& file, const std::filesystem::path& backup, int versions) {
    std::optional<std::string> bytes;
    try {
        bytes = readFileIfPresent(file);
    } catch (const FileReadError& error) {
        throw FileWriteError(error.what());
    }
    if (!bytes || versions < 1) {
        return;
    }
    createFolderChain(backup.parent_path());
    std::error_code ignored;
    std::filesystem::remove(version(backup, versions), ignored);
    for (int n = versions - 1; n >= 1; --n) {
        // Missing versions are skipped before the rename: the error a rename gives for a missing file
        // is not "no such file" on every system (MinGW's library reports an I/O error).
        std::error_code error;
        if (!std::filesystem::exists(version(backup, n), error) && !error) {
            continue;
        }
        std::filesystem::rename(version(backup, n), version(backup, n + 1), error);
        if (error) {
            throw FileWriteError("Cannot keep the backup " + version(backup, n).string() + ".\n" + error.message());
        }
    }
    writeFileAtomically(version(backup, 1), *bytes);
}

} // namespace kn
