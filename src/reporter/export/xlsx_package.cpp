#include "reporter/export/xlsx_package.h"

#include "platform/atomic_file.h"
#include "reporter/export/export_source.h"

#include <zip.h>

namespace kn {

XlsxPackage::XlsxPackage(const std::filesystem::path& path) : path_(path) {
    int error = 0;
    archive_ = zip_open(path.c_str(), 0, &error);
    if (archive_ == nullptr) {
        zip_error_t details;
        zip_error_init_with_code(&details, error);
        const std::string text = zip_error_strerror(&details);
        zip_error_fini(&details);
        throw ExportError("\"" + path.string() + "\" is not an .xlsx workbook that can be read: " + text);
    }
}

XlsxPackage::~XlsxPackage() {
    if (archive_ != nullptr) {
        zip_discard(archive_);
    }
}

void XlsxPackage::fail(const std::string& what) const {
    throw ExportError("The workbook \"" + path_.string() + "\" could not be " + what + ": " + zip_strerror(archive_));
}

std::optional<std::string> XlsxPackage::read(const std::string& part) const {
    zip_stat_t stat;
    if (zip_stat(archive_, part.c_str(), 0, &stat) != 0) {
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(archive_, stat.index, 0);
    if (file == nullptr) {
        fail("read");
    }
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t got = zip_fread(file, bytes.data(), bytes.size());
    zip_fclose(file);
    if (got < 0 || static_cast<std::size_t>(got) != bytes.size()) {
        fail("read");
    }
    return bytes;
}

std::string XlsxPackage::readRequired(const std::string& part) const {
    std::optional<std::string> bytes = read(part);
    if (!bytes) {
        throw ExportError("The workbook \"" + path_.string() + "\" has no part \"" + part + "\"");
    }
    return std::move(*bytes);
}

void XlsxPackage::write(const std::string& part, std::string bytes) {
    const std::string& kept = pending_.emplace_back(std::move(bytes));
    zip_source_t* source = zip_source_buffer(archive_, kept.data(), kept.size(), 0);
    if (source == nullptr) {
        fail("changed");
    }
    if (zip_file_add(archive_, part.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        fail("changed");
    }
}

void XlsxPackage::remove(const std::string& part) {
    const zip_int64_t index = zip_name_locate(archive_, part.c_str(), 0);
    if (index >= 0 && zip_delete(archive_, static_cast<zip_uint64_t>(index)) != 0) {
        fail("changed");
    }
}

void XlsxPackage::commit() {
    if (zip_close(archive_) != 0) {
        throw ExportError(cannotWriteText(path_, zip_strerror(archive_)));
    }
    archive_ = nullptr;
    pending_.clear();
}

} // namespace kn
