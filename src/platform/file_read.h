#pragma once

#include <filesystem>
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

} // namespace kn
