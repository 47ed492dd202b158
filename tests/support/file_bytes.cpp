/*
 * Reads and writes whole files in binary mode for tests and turns any failure into an exception.
 */
#include "support/file_bytes.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kn::testing {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    std::ostringstream bytes;
    // Streaming the buffer copies every byte; an empty file gives an empty text.
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // This one check covers both a file that could not be opened and a write that failed.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace kn::testing
