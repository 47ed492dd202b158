/*
 * Formats write-failure messages, follows chains of symbolic links to the file they end at, and
 * buffers AtomicFileWriter's output in blocks of up to 1 MiB before writing it through;
 * writeFileAtomically runs one write and one commit.
 */
#include "platform/atomic_file.h"

#include <system_error>

namespace kn {

namespace {

constexpr int kMaxSymlinkHops = 40; // as the Linux kernel allows when it resolves a path

[[noreturn]] void failFor(const std::filesystem::path& path, std::error_code error) {
    throw FileWriteError(cannotWriteText(path, error.message()));
}

} // namespace

std::string cannotWriteText(const std::filesystem::path& file, std::string_view reason) {
    return "Cannot write \"" + file.string() + "\": " + std::string(reason);
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

std::filesystem::path followSymlinks(const std::filesystem::path& path) {
    std::filesystem::path current = path;
    for (int hop = 0; hop < kMaxSymlinkHops; ++hop) {
        std::error_code error;
        // A path whose status cannot be read, such as a missing one, counts as no link and is
        // returned as reached.
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, error))) {
            return current;
        }
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error) {
            failFor(path, error);
        }
        // A relative link target is taken from the link's own folder, not from the working
        // directory; every error names the path the caller gave.
        current = target.is_absolute() ? target : folderOf(current) / target;
    }
    failFor(path, std::make_error_code(std::errc::too_many_symbolic_link_levels));
}

void AtomicFileWriter::write(std::string_view bytes) {
    // Bytes that fit stay buffered; otherwise the buffer goes out first so the order is kept. With
    // 900 KiB buffered, 200 KiB more flushes the 900 and buffers the 200, while a 2 MiB write goes
    // straight through.
    if (buffer_.size() + bytes.size() <= kBufferSize) {
        buffer_.append(bytes);
        return;
    }
    flushBuffer();
    if (bytes.size() >= kBufferSize) {
        writeThrough(bytes);
    } else {
        buffer_.append(bytes);
    }
}

void AtomicFileWriter::flushBuffer() {
    writeThrough(buffer_);
    buffer_.clear();
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, Durability durability) {
    AtomicFileWriter writer(path, durability);
    writer.write(bytes);
    writer.commit();
}

} // namespace kn
