#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kn {

// A file that could not be written; what() names the file and carries the system's error text.
class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file a path finally names once every symbolic link on the way is followed; the path itself
// when it is no link. A link to a missing file gives that file's path. Throws FileWriteError for a
// loop of links.
std::filesystem::path followSymlinks(const std::filesystem::path& path);

// How long commit() waits for the disk. A file the user owns is flushed before its rename and its
// folder after it, so a crash keeps the old or the new file. A cache that the program checks and
// rebuilds when it finds it damaged (a compacted day file, the combined log file rebuilt at each
// start) only needs the rename: a crash may leave it torn, never half-written while the program runs.
enum class Durability { flushedToDisk, renameOnly };

// Writes a new version of a file so that a reader or a crash sees either the old or the new file,
// never a torn one: the bytes go to a temporary file in the target's folder, which is flushed to
// disk, renamed over the target on commit() and followed by a flush of the folder (with
// Durability::renameOnly only the rename). A symbolic link
// stays a link: its target is replaced. A replaced file keeps its permissions; a new one takes the
// user's umask. Without commit() the temporary file is removed and the old file stays.
// Every user file the programs write goes through here. Throws FileWriteError.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const std::filesystem::path& target, Durability durability = Durability::flushedToDisk);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void write(std::string_view bytes);
    std::uint64_t bytesWritten() const { return written_ + buffer_.size(); }
    void commit();

private:
    void flushBuffer();
    void writeThrough(std::string_view bytes);
    [[noreturn]] void fail(int error) const;

    std::filesystem::path shownPath_; // the path the caller named, for messages
    std::filesystem::path target_;    // the file that is replaced
    std::filesystem::path temporary_;
    Durability durability_;
    int fd_ = -1;
    std::string buffer_;
    std::uint64_t written_ = 0;
};

// The whole file in one go, through AtomicFileWriter.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         Durability durability = Durability::flushedToDisk);

} // namespace kn
