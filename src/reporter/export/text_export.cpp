/*
 * Writes rows as delimited text, either to a stream or to a file that replaces its target only
 * once complete. Both entry points share writeText, which builds lines in a buffer and hands it to
 * an emit callback in chunks. The stream variant checks the stream after each write; the file
 * variant writes through an AtomicFileWriter and commits at the end.
 */
#include "reporter/export/text_export.h"

#include "platform/atomic_file.h"

#include <cerrno>
#include <functional>

namespace kn {

namespace {

constexpr std::size_t kFlushBytes = 64 * 1024;

// Builds the text and hands it on in chunks of about kFlushBytes.
void writeText(const std::function<void(std::string_view)>& emit, const std::vector<ExportColumn>& columns,
               const ExportRows& rows, const TextExportOptions& options, const ExportProgress& progress) {
    // Roles are worked out once per column instead of for every value.
    std::vector<ColumnRole> roles;
    roles.reserve(columns.size());
    for (const ExportColumn& column : columns) {
        roles.push_back(columnRole(column.field));
    }
    ValueTextWriter texts(options.values);
    std::string buffer;
    // The buffer is flushed only after a whole row, so the extra room holds the row that crosses
    // kFlushBytes without regrowing in the usual case.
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
    const ProgressTicker ticker(progress, count);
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
        // With rows of 1000 bytes, the 66th row takes the buffer to 66000 bytes, past 65536, and
        // all of it is emitted at once.
        if (buffer.size() >= kFlushBytes) {
            emit(buffer);
            buffer.clear();
        }
        ticker.recordsDone(row + 1);
    }
    // Hands on what is left after the last row, or just the title line when there are no rows.
    emit(buffer);
}

} // namespace

void writeTextExport(std::ostream& out, const std::vector<ExportColumn>& columns, const ExportRows& rows,
                     const TextExportOptions& options, const ExportProgress& progress) {
    const auto emit = [&out](std::string_view bytes) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw ExportError("I/O error: the text could not be written");
        }
    };
    writeText(emit, columns, rows, options, progress);
    out.flush();
    if (!out) {
        throw ExportError("I/O error: the text could not be written");
    }
}

void writeTextExportFile(const std::filesystem::path& path, const std::vector<ExportColumn>& columns,
                         const ExportRows& rows, const TextExportOptions& options, const ExportProgress& progress) {
    // A path such as "out/" names a folder, not a file; it is refused as not found before anything
    // is created.
    if (!path.has_filename()) {
        throw ExportError(cannotWriteText(path, ENOENT));
    }
    try {
        AtomicFileWriter file(path);
        writeText([&file](std::string_view bytes) { file.write(bytes); }, columns, rows, options, progress);
        file.commit();
    } catch (const FileWriteError& error) {
        throw ExportError(error.what());
    }
}

} // namespace kn
