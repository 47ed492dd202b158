#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace kn {

// A file that exists but cannot be read; what() names the file and carries the system's error text.
class FileReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole content of a file. Throws FileReadError, also when the file is missing.
std::string readWholeFile(const std::filesystem::path& file);

// The whole content of a file, or nothing when there is no file. A file that exists but cannot be
// read (a folder, a socket, no permission, an I/O error) throws FileReadError: it must never pass
// for an empty one.
std::optional<std::string> readFileIfPresent(const std::filesystem::path& file);

} // namespace kn
