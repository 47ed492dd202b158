/*
 * Wraps a libzip archive as an .xlsx package whose parts are read whole and changed in place.
 * Reads stat each part and refuse sizes no sound workbook has before filling memory. Writes hand
 * libzip buffers kept in pending_, and removals mark entries deleted, but nothing reaches the file
 * until commit closes the archive; destruction without commit discards every change.
 * checkPackageComplete reads a finished file back to see that every part is intact and each XML
 * part ends with its root's closing tag.
 */
#include "reporter/export/xlsx_package.h"

#include "platform/atomic_file.h"
#include "reporter/export/export_source.h"

#include <algorithm>
#include <array>
#include <memory>
#include <zip.h>

namespace kn {

namespace {

constexpr std::size_t kChunkSize = 1 << 16;

// The parts of a package that are XML, which a reader parses whole.
bool isXmlPart(std::string_view name) {
    return name.ends_with(".xml") || name.ends_with(".rels");
}

// The name of the document's root element, from its first bytes.
std::string_view rootName(std::string_view head) {
    // Skips "<?" declarations and "<!" comments or doctypes: "<?xml version="1.0"?><worksheet
    // xmlns=...>" gives "worksheet". A name that runs to the end of the head gives an empty view,
    // which the caller treats as cut short.
    for (std::size_t at = head.find('<'); at != std::string_view::npos; at = head.find('<', at + 1)) {
        if (at + 1 < head.size() && head[at + 1] != '?' && head[at + 1] != '!') {
            const std::size_t end = head.find_first_of(" \t\r\n/>", at + 1);
            return end == std::string_view::npos ? std::string_view() : head.substr(at + 1, end - at - 1);
        }
    }
    return {};
}

// A workbook's parts are read whole into memory; no sound workbook comes near these bounds, a
// damaged or hostile one may claim any size.
constexpr zip_uint64_t kMaxPartSize = 256ull << 20;
constexpr zip_uint64_t kMaxInflation = 200;             // unpacked size over packed size
constexpr zip_uint64_t kInflationCheckedFrom = 1 << 20; // small parts may pack as well as they can

std::string megabytes(zip_uint64_t bytes) {
    // Rounds up to whole megabytes, so 1 byte reads "1 MB" and kMaxPartSize reads "256 MB".
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
}

void refuseUnsaneSize(const zip_stat_t& stat, const std::string& part) {
    if (!(stat.valid & ZIP_STAT_SIZE)) {
        throw ExportError("its part \"" + part + "\" has no size in the package's directory");
    }
    if (stat.size > kMaxPartSize) {
        throw ExportError("its part \"" + part + "\" unpacks to " + megabytes(stat.size) + ", more than the " +
                          megabytes(kMaxPartSize) + " a part may hold");
    }
    // A packed size of zero counts as one, so the ratio never divides by zero; 10 MB packed into
    // 40 KB is 256 times, over 200, and refused, while parts under 1 MB are not checked.
    if ((stat.valid & ZIP_STAT_COMP_SIZE) && stat.size >= kInflationCheckedFrom &&
        stat.size / std::max<zip_uint64_t>(stat.comp_size, 1) > kMaxInflation) {
        throw ExportError("its part \"" + part + "\" unpacks to " +
                          std::to_string(stat.size / std::max<zip_uint64_t>(stat.comp_size, 1)) +
                          " times its packed size, more than the " + std::to_string(kMaxInflation) +
                          " times a sound workbook has");
    }
}

// libzip's text for an error; a failure it left unexplained is told as damage, never as its
// "No error".
std::string errorText(zip_error_t* error) {
    return zip_error_code_zip(error) == ZIP_ER_OK ? std::string("the package is damaged") : zip_error_strerror(error);
}

// The text of an error code zip_open gave.
std::string openErrorText(int code) {
    // The code from zip_open goes into a zip_error_t so it reads the same as other libzip errors,
    // and is released afterwards.
    zip_error_t details;
    zip_error_init_with_code(&details, code);
    std::string text = errorText(&details);
    zip_error_fini(&details);
    return text;
}

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Reads an entry chunk by chunk, handing each chunk to the sink; returns what libzip reports,
// never its "No error".
template <typename Sink> void readEntry(zip_t* archive, zip_uint64_t index, const std::string& part, Sink sink) {
    // The unique_ptr closes the entry on every way out, including when the sink throws.
    const std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive, index, 0));
    if (!file) {
        throw ExportError("its part \"" + part + "\" cannot be read: " + errorText(zip_get_error(archive)));
    }
    std::array<char, kChunkSize> chunk;
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), chunk.data(), chunk.size());
        if (got < 0) {
            throw ExportError("its part \"" + part + "\" cannot be read: " + errorText(zip_file_get_error(file.get())));
        }
        if (got == 0) {
            return;
        }
        sink(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
    }
}

} // namespace

XlsxPackage::XlsxPackage(const std::filesystem::path& path) : path_(path) {
    int error = 0;
    archive_ = zip_open(path.c_str(), 0, &error);
    if (archive_ == nullptr) {
        throw ExportError("it cannot be opened as a zip archive: " + openErrorText(error));
    }
}

XlsxPackage::~XlsxPackage() {
    if (archive_ != nullptr) {
        zip_discard(archive_);
    }
}

void XlsxPackage::fail(const std::string& what) const {
    throw ExportError("The workbook \"" + path_.string() + "\" could not be " + what + ": " +
                      errorText(zip_get_error(archive_)));
}

std::optional<std::string> XlsxPackage::read(const std::string& part) const {
    zip_stat_t stat;
    // A missing part is no error here; readRequired turns it into one.
    if (zip_stat(archive_, part.c_str(), 0, &stat) != 0) {
        return std::nullopt;
    }
    refuseUnsaneSize(stat, part);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(stat.size));
    readEntry(archive_, stat.index, part, [&](std::string_view chunk) {
        // The directory's size is checked as the data arrives, so a part that unpacks to more than
        // it claims fails before growing past that size.
        if (bytes.size() + chunk.size() > stat.size) {
            throw ExportError("its part \"" + part + "\" holds more than the package's directory says");
        }
        bytes.append(chunk);
    });
    if (bytes.size() != stat.size) {
        throw ExportError("its part \"" + part + "\" holds less than the package's directory says");
    }
    return bytes;
}

std::string XlsxPackage::readRequired(const std::string& part) const {
    std::optional<std::string> bytes = read(part);
    if (!bytes) {
        throw ExportError("it has no part \"" + part + "\"");
    }
    return std::move(*bytes);
}

void XlsxPackage::write(const std::string& part, std::string bytes) {
    // zip_source_buffer does not copy the bytes, and libzip reads them only when the archive is
    // closed, so pending_ keeps them alive until commit.
    const std::string& kept = pending_.emplace_back(std::move(bytes));
    zip_source_t* source = zip_source_buffer(archive_, kept.data(), kept.size(), 0);
    if (source == nullptr) {
        fail("changed");
    }
    // ZIP_FL_OVERWRITE replaces an existing part of the same name instead of failing; on failure
    // the source still belongs to the caller and is freed here.
    if (zip_file_add(archive_, part.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        fail("changed");
    }
}

void XlsxPackage::remove(const std::string& part) {
    const zip_int64_t index = zip_name_locate(archive_, part.c_str(), 0);
    // A part that is not in the package is left alone without error.
    if (index >= 0 && zip_delete(archive_, static_cast<zip_uint64_t>(index)) != 0) {
        fail("changed");
    }
}

void XlsxPackage::commit() {
    // zip_close writes every staged change to the file; archive_ is cleared afterwards so the
    // destructor does not discard the closed archive, and the buffers can go.
    if (zip_close(archive_) != 0) {
        throw ExportError(cannotWriteText(path_, errorText(zip_get_error(archive_))));
    }
    archive_ = nullptr;
    pending_.clear();
}

void checkPackageComplete(const std::filesystem::path& path) {
    int error = 0;
    // ZIP_RDONLY opens the file only to read it; zip_discard closes it without writing.
    const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(path.c_str(), ZIP_RDONLY, &error),
                                                                 &zip_discard);
    if (!archive) {
        throw ExportError("it is no complete zip archive: " + openErrorText(error));
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const auto entry = static_cast<zip_uint64_t>(index);
        const std::string part = zip_get_name(archive.get(), entry, 0);
        // The root's name from the first bytes, the last bytes to see that it is closed; reading
        // every byte also checks the part's checksum.
        std::string head;
        std::string tail;
        readEntry(archive.get(), entry, part, [&](std::string_view chunk) {
            // head keeps the first 512 bytes of the part and tail the last 512, however many
            // chunks they span.
            if (head.size() < 512) {
                head.append(chunk.substr(0, 512 - head.size()));
            }
            tail.append(chunk);
            if (tail.size() > 512) {
                tail.erase(0, tail.size() - 512);
            }
        });
        // Parts that are not XML are still read whole above, for their checksum, but have no
        // closing tag to look for.
        if (!isXmlPart(part)) {
            continue;
        }
        const std::string_view root = rootName(head);
        const std::string closing = "</" + std::string(root) + ">";
        // Trailing whitespace after the root's closing tag is allowed; a worksheet part, for
        // example, must otherwise end in "</worksheet>".
        const std::size_t end = tail.find_last_not_of(" \t\r\n");
        if (root.empty() || end == std::string::npos || !std::string_view(tail).substr(0, end + 1).ends_with(closing)) {
            throw ExportError("its part \"" + part + "\" is cut short");
        }
    }
}

} // namespace kn
