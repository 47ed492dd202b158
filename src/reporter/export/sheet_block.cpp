#include "reporter/export/sheet_block.h"

#include "platform/code_page.h"

#include <cmath>
#include <string>

namespace kn {

namespace {

// The spreadsheet's date serials run from 1900-01-01 to 9999-12-31.
constexpr double kFirstSheetDate = 1;
constexpr double kLastSheetDate = 2958465;
// The most characters a sheet cell holds; every Windows-1252 byte is one character.
constexpr std::size_t kCellTextLimit = 32767;
// Day numbers the calendar can turn into a date text (with room to spare in Date).
constexpr double kNamedDays = 1e9;

// A sheet cell holds only finite numbers, and shows dates only within its own range; other values
// are written as their texts so that they neither break the workbook nor turn into wrong dates.
bool sheetCanHold(const ExportValue& value) {
    switch (value.type) {
    case ExportValue::Type::Number:
        return std::isfinite(value.number);
    case ExportValue::Type::Date:
        return value.number >= kFirstSheetDate && value.number <= kLastSheetDate;
    default:
        return false;
    }
}

} // namespace

SheetBlock::SheetBlock(const std::vector<ExportColumn>& columns, const ExportRows& rows,
                       const SheetBlockOptions& options)
    : columns_(columns), rows_(rows), options_(options) {
    for (const ExportColumn& column : columns) {
        roles_.push_back(columnRole(column.field));
    }
}

void SheetBlock::forEachRow(const RowVisitor& visit) const {
    std::vector<SheetCell> cells(columns_.size());
    std::vector<std::string> texts(columns_.size());
    std::string ansi;
    ValueTextWriter valueTexts(options_.values);
    const auto setText = [&](std::size_t slot, std::string_view text) {
        texts[slot].clear();
        appendUtf8FromAnsi(texts[slot], text.substr(0, kCellTextLimit)); // the spreadsheet refuses longer
        cells[slot] = {SheetCell::Type::Text, texts[slot], 0};
    };

    std::size_t packed = 0;
    if (options_.titles) {
        for (const ExportColumn& column : columns_) {
            if (column.visible) {
                setText(packed++, column.title);
            }
        }
    }
    visit(0, cells);

    const std::size_t count = rows_.rowCount();
    for (std::size_t row = 0; row < count; ++row) {
        cells.assign(columns_.size(), SheetCell{});
        packed = 0;
        for (std::size_t column = 0; column < columns_.size(); ++column) {
            if (!columns_[column].visible) {
                continue;
            }
            const std::size_t slot = packed++;
            ExportValue value = rows_.value(row, column);
            if (value.type == ExportValue::Type::Empty) {
                continue;
            }
            if (value.type == ExportValue::Type::Date && !(std::abs(value.number) < kNamedDays)) {
                value.type = ExportValue::Type::Number; // no day to name
            }
            if (sheetCanHold(value)) {
                const auto type =
                    value.type == ExportValue::Type::Date ? SheetCell::Type::Date : SheetCell::Type::Number;
                cells[slot] = {type, {}, value.number};
            } else {
                ansi.clear();
                valueTexts.append(ansi, value, roles_[column]);
                setText(slot, ansi);
            }
        }
        visit(row + 1, cells);
    }
}

} // namespace kn
