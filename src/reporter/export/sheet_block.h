#pragma once

#include "reporter/export/export_progress.h"
#include "reporter/export/export_source.h"
#include "reporter/export/start_cell.h"
#include "reporter/export/value_text.h"

#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace kn {

// A cell of the block a workbook receives; texts in UTF-8, as the workbook stores them (characters
// XML cannot carry, and the escape form itself, escaped as _xHHHH_).
struct SheetCell {
    enum class Type { Empty, Text, Number, Date };
    Type type = Type::Empty;
    std::string_view text;
    double number = 0; // Date: the day number, which is the spreadsheet's own date serial
};

struct SheetBlockOptions {
    StartCell start;
    bool titles = true;
    ValueTextRules values;
};

// The block is rows + 1 by columns.size() cells: the title row (empty when titles are off), then
// one row per record; the visible columns are packed from the left, the rest of a row is empty.
// Times of day and durations become texts, everything else keeps its type.
class SheetBlock {
public:
    using RowVisitor = std::function<void(std::size_t blockRow, std::span<const SheetCell> cells)>;

    // The progress is told as the block's records are visited.
    SheetBlock(const std::vector<ExportColumn>& columns, const ExportRows& rows, const SheetBlockOptions& options,
               ExportProgress progress = {});

    std::size_t rowCount() const { return rows_.rowCount() + 1; }
    std::size_t columnCount() const { return columns_.size(); }
    const SheetBlockOptions& options() const { return options_; }
    // Visits the block's rows top down; the cells stay valid during the call. Throws
    // ExportCancelled when the progress says stop.
    void forEachRow(const RowVisitor& visit) const;

private:
    const std::vector<ExportColumn>& columns_;
    const ExportRows& rows_;
    SheetBlockOptions options_;
    ExportProgress progress_;
    std::vector<ColumnRole> roles_;
};

} // namespace kn
