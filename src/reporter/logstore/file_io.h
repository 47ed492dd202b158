#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kn {

class FileReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole content of a file. Throws FileReadError with the system's error text.
std::string readWholeFile(const std::filesystem::path& file);

// Writes a new version of a file as a temporary file beside it and renames it over the old one on
// commit(), so a reader never sees a half-written file. Without commit() the temporary file is
// removed and the old file stays. Throws FileWriteError (platform/atomic_file.h).
class ReplacingFileWriter {
public:
    explicit ReplacingFileWriter(std::filesystem::path target);
    ~ReplacingFileWriter();
    ReplacingFileWriter(const ReplacingFileWriter&) = delete;
    ReplacingFileWriter& operator=(const ReplacingFileWriter&) = delete;

    void write(std::string_view bytes);
    std::uint64_t bytesWritten() const { return written_ + buffer_.size(); }
    void commit();

private:
    void flushBuffer();
    void writeThrough(std::string_view bytes);
    [[noreturn]] void fail(int error);

    std::filesystem::path target_;
    std::string temporary_;
    int fd_ = -1;
    std::string buffer_;
    std::uint64_t written_ = 0;
};

} // namespace kn
