#include "reporter/export/sheet_block.h"

#include "reporter/export/ansi_utf8.h"

#include <string>

namespace kn {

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
        appendUtf8FromAnsi(texts[slot], text);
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
            const ExportValue value = rows_.value(row, column);
            switch (value.type) {
            case ExportValue::Type::Empty:
                break;
            case ExportValue::Type::Number:
                cells[slot] = {SheetCell::Type::Number, {}, value.number};
                break;
            case ExportValue::Type::Date:
                cells[slot] = {SheetCell::Type::Date, {}, value.number};
                break;
            case ExportValue::Type::Text:
            case ExportValue::Type::Time:
                ansi.clear();
                valueTexts.append(ansi, value, roles_[column]);
                setText(slot, ansi);
                break;
            }
        }
        visit(row + 1, cells);
    }
}

} // namespace kn
