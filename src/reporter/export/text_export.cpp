#include "reporter/export/text_export.h"

#include "reporter/export/replace_file.h"

namespace kn {

namespace {

constexpr std::size_t kFlushBytes = 64 * 1024;

void flush(std::ostream& out, std::string& buffer) {
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    if (!out) {
        throw ExportError("I/O error: the text could not be written");
    }
    buffer.clear();
}

} // namespace

void WriteTextExport(std::ostream& out, const std::vector<ExportColumn>& columns, const ExportRows& rows,
                     const TextExportOptions& options) {
    std::vector<ColumnRole> roles;
    roles.reserve(columns.size());
    for (const ExportColumn& column : columns) {
        roles.push_back(columnRole(column.field));
    }
    ValueTextWriter texts(options.values);
    std::string buffer;
    buffer.reserve(kFlushBytes + 4096);
    if (options.titles) {
        for (const ExportColumn& column : columns) {
            if (column.visible) {
                buffer += column.title;
                buffer += options.delimiter;
            }
        }
        buffer += "\r\n";
    }
    const std::size_t last = columns.size() - 1;
    const std::size_t count = rows.rowCount();
    for (std::size_t row = 0; row < count; ++row) {
        for (std::size_t column = 0; column < columns.size(); ++column) {
            if (!columns[column].visible) {
                continue;
            }
            texts.append(buffer, rows.value(row, column), roles[column]);
            if (column != last) {
                buffer += options.delimiter;
            }
        }
        buffer += "\r\n";
        if (buffer.size() >= kFlushBytes) {
            flush(out, buffer);
        }
    }
    flush(out, buffer);
    out.flush();
    if (!out) {
        throw ExportError("I/O error: the text could not be written");
    }
}

void WriteTextExportFile(const std::filesystem::path& path, const std::vector<ExportColumn>& columns,
                         const ExportRows& rows, const TextExportOptions& options) {
    ReplaceFile(path, [&](std::ostream& out) { WriteTextExport(out, columns, rows, options); });
}

} // namespace kn
