#pragma once

#include <filesystem>

namespace kn {

// A new, empty, hidden folder with a name no other file has, inside the given folder, removed
// with everything in it when the object goes. Work files kept there sit on the same disk as the
// file they lead to, so a full disk or a size limit shows in them as it would in the file.
// Throws FileWriteError when the folder cannot be made.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::filesystem::path& parent);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace kn
