#include "reporter/export/sheet_block.h"

#include "platform/code_page.h"

#include <algorithm>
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

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The workbook stores a character XML cannot carry as _xHHHH_, and a reader decodes every such
// form; so those characters are written in it, and a form the text holds itself gets its
// underscore escaped (_x005F_), which readers show as the text was typed.
void appendSheetText(std::string& out, std::string_view text) {
    static const char* const hex = "0123456789ABCDEF";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            out += "_x00";
            out += hex[byte >> 4];
            out += hex[byte & 15];
            out += '_';
        } else if (c == '_' && i + 6 < text.size() && text[i + 1] == 'x' &&
                   std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i) + 2,
                               text.begin() + static_cast<std::ptrdiff_t>(i) + 6, isHexDigit) &&
                   text[i + 6] == '_') {
            out += "_x005F_";
        } else {
            out += c;
        }
    }
}

} // namespace

SheetBlock::SheetBlock(const std::vector<ExportColumn>& columns, const ExportRows& rows,
                       const SheetBlockOptions& options, ExportProgress progress)
    : columns_(columns), rows_(rows), options_(options), progress_(std::move(progress)) {
    for (const ExportColumn& column : columns) {
        roles_.push_back(columnRole(column.field));
    }
}

void SheetBlock::forEachRow(const RowVisitor& visit) const {
    std::vector<SheetCell> cells(columns_.size());
    std::vector<std::string> texts(columns_.size());
    std::string ansi;
    std::string utf8;
    ValueTextWriter valueTexts(options_.values);
    const auto setText = [&](std::size_t slot, std::string_view text) {
        utf8.clear();
        appendUtf8FromAnsi(utf8, text.substr(0, kCellTextLimit)); // the spreadsheet refuses longer
        texts[slot].clear();
        appendSheetText(texts[slot], utf8);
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
    const ProgressTicker ticker(progress_, count);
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
        ticker.recordsDone(row + 1);
    }
}

} // namespace kn
