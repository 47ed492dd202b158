#pragma once

#include <filesystem>

namespace kn::testing {

// A fresh folder below the system's temporary folder, removed with everything in it, so that
// tests never touch the user's real folders.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace kn::testing
