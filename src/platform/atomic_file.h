#pragma once

#include "platform/native_handle.h"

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

// The one wording of every failed write of a user file, whichever writer failed:
// Cannot write "<file>": <reason>.
std::string cannotWriteText(const std::filesystem::path& file, std::string_view reason);
// The same with the system's text of an error number (errno, or a Windows error code).
std::string cannotWriteText(const std::filesystem::path& file, int error);

// Throws FileWriteError, naming `shown`, unless the folder of `target` takes new files. The mode
// bits are checked besides the system's own check, so a read-only folder is refused for the
// superuser too, and the error says that the folder is read-only.
void checkFolderTakesFiles(const std::filesystem::path& target, const std::filesystem::path& shown);

// Throws FileWriteError, naming `shown`, unless `target` may be replaced by a new file beside it:
// its folder must take new files, and an existing target must be a regular file that is not
// write-protected (checked as for the folder).
void checkReplaceable(const std::filesystem::path& target, const std::filesystem::path& shown);

// The folder a file lies in: "." for a bare file name.
std::filesystem::path folderOf(const std::filesystem::path& file);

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
// user's umask. Without commit() the temporary file is removed and the old file stays. A target
// that checkReplaceable refuses is left as it is.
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
    static constexpr std::size_t kBufferSize = 1 << 20;

    void flushBuffer();
    void writeThrough(std::string_view bytes);
    [[noreturn]] void fail(int error) const;

    std::filesystem::path shownPath_; // the path the caller named, for messages
    std::filesystem::path target_;    // the file that is replaced
    std::filesystem::path temporary_;
    Durability durability_;
    NativeHandle file_ = kNoHandle;
    std::string buffer_;
    std::uint64_t written_ = 0;
};

// The whole file in one go, through AtomicFileWriter.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         Durability durability = Durability::flushedToDisk);

} // namespace kn
