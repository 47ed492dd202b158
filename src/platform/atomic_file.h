#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace kn {

class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Replaces the file with the given bytes so that a reader or a crash sees either the old or the new
// file, never a torn one: write a temporary file beside it, flush it to disk, rename it over the old
// one, flush the folder. Throws FileWriteError with the system's error text.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace kn
