/*
 * Writes a SheetBlock into an existing worksheet's XML in place of the cells the block covers,
 * keeping the rest of the template. fillTemplateSheet gives every row and cell an explicit
 * position in sheet order and removes merges that overlap the block. SheetFiller then replaces the
 * block's cells row by row as forEachRow visits them. Afterwards, shared formula definitions the
 * block overwrote move to a remaining cell, and cached formula results are dropped. Styles of
 * replaced cells are kept, and dates get a date style from DateStyles.
 */
#include "reporter/export/template_sheet.h"

#include "reporter/export/cell_reference.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <map>
#include <vector>

namespace kn {

namespace {

std::string numberText(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return {buffer, result.ptr};
}

// Puts the parent's children of that name in the order of their keys, where the first of them
// stood. The filler walks rows and cells in sheet order, and the spreadsheet requires it.
template <typename Key> void sortChildren(pugi::xml_node parent, const char* name, Key key) {
    std::vector<std::pair<long, pugi::xml_node>> nodes;
    for (const pugi::xml_node node : parent.children(name)) {
        nodes.emplace_back(key(node), node);
    }
    const auto byKey = [](const auto& entry) { return entry.first; };
    // An empty list counts as sorted, so nodes.back() below always has an element; an ordered list
    // leaves the XML untouched.
    if (std::ranges::is_sorted(nodes, {}, byKey)) {
        return;
    }
    // The nodes are moved back in before the sibling that followed the last of them, or appended.
    // Other children that stood among them end up before them.
    const pugi::xml_node end = nodes.back().second.next_sibling();
    std::ranges::stable_sort(nodes, {}, byKey);
    for (const auto& [position, node] : nodes) {
        if (end) {
            parent.insert_move_before(node, end);
        } else {
            parent.append_move(node);
        }
    }
}

// Gives every row its number and every cell its reference, so cells can be inserted and
// removed without shifting the positions the file leaves implicit, and puts both in order.
void makePositionsExplicit(pugi::xml_node sheetData) {
    long rowNumber = 0;
    for (pugi::xml_node row : sheetData.children("row")) {
        // A row without r follows the one before it: a row 3 followed by an unnumbered row gives
        // rows 3 and 4.
        rowNumber = row.attribute("r") ? row.attribute("r").as_llong() : rowNumber + 1;
        if (!row.attribute("r")) {
            row.append_attribute("r") = rowNumber;
        }
        long column = 0;
        for (pugi::xml_node cell : row.children("c")) {
            const pugi::xml_attribute reference = cell.attribute("r");
            // Cells follow the same rule: after C5, an unnumbered cell in row 5 becomes D5.
            column = reference ? parseReference(reference.value()).column : column + 1;
            if (!reference) {
                cell.prepend_attribute("r") = makeReference(rowNumber, column).c_str();
            }
        }
        sortChildren(row, "c", [](pugi::xml_node cell) { return parseReference(cell.attribute("r").value()).column; });
    }
    sortChildren(sheetData, "row", [](pugi::xml_node row) { return static_cast<long>(row.attribute("r").as_llong()); });
}

// The rectangle of cells the block covers.
struct BlockArea {
    long firstRow, lastRow, firstColumn, lastColumn;

    // Both rectangles include their edges; they overlap unless one lies wholly above, below, left
    // or right of the other.
    bool overlaps(CellPosition from, CellPosition to) const {
        return from.row <= lastRow && to.row >= firstRow && from.column <= lastColumn && to.column >= firstColumn;
    }
};

// A merged range shows only its first cell: ranges the block overlaps are split up again, so that
// every value of the block shows.
void unmergeBlock(pugi::xml_node worksheet, const BlockArea& area) {
    pugi::xml_node merged = worksheet.child("mergeCells");
    for (pugi::xml_node range = merged.child("mergeCell"); range;) {
        const pugi::xml_node next = range.next_sibling("mergeCell");
        const std::string_view reference = range.attribute("ref").value();
        const std::size_t colon = reference.find(':');
        const CellPosition from = parseReference(reference.substr(0, colon));
        // A reference without a colon names a single cell.
        const CellPosition to = colon == std::string_view::npos ? from : parseReference(reference.substr(colon + 1));
        if (area.overlaps(from, to)) {
            merged.remove_child(range);
        }
        range = next;
    }
    // An emptied mergeCells element is removed; otherwise its count is rewritten to the number of
    // ranges left.
    if (merged && !merged.child("mergeCell")) {
        worksheet.remove_child(merged);
    } else if (merged) {
        merged.remove_attribute("count");
        merged.prepend_attribute("count") = static_cast<unsigned>(
            std::distance(merged.children("mergeCell").begin(), merged.children("mergeCell").end()));
    }
}

class SheetFiller {
public:
    SheetFiller(pugi::xml_node sheetData, DateStyles& styles, StartCell start, std::size_t width)
        : sheetData_(sheetData), styles_(styles), start_(start), width_(static_cast<long>(width)),
          nextRow_(sheetData.child("row")) {}

    // The old cells in the block's columns are removed, keeping their style indexes and noting any
    // shared formula defined in them. New cells are then inserted after the last cell left of the
    // block, so the row stays in column order. An empty new cell is skipped unless the old cell
    // had a style, which keeps the template's formatting.
    void fillRow(std::size_t blockRow, std::span<const SheetCell> cells) {
        // Block row 0 is the title row: with start row 2, block row 3 goes to sheet row 5.
        const long number = start_.row + static_cast<long>(blockRow);
        pugi::xml_node row = rowNumbered(number);
        row.remove_attribute("spans"); // a hint of the cells' extent that may no longer hold
        const long firstColumn = start_.column;
        const long lastColumn = firstColumn + width_ - 1;

        // Indexed by column offset within the block; -1 means no style, or no cell stood there.
        std::vector<int> keptStyles(static_cast<std::size_t>(width_), -1);
        pugi::xml_node after; // the last cell left of the block
        for (pugi::xml_node cell = row.child("c"); cell;) {
            const pugi::xml_node next = cell.next_sibling("c");
            const long column = parseReference(cell.attribute("r").value()).column;
            if (column < firstColumn) {
                after = cell;
            } else if (column <= lastColumn) {
                if (cell.attribute("s")) {
                    keptStyles[static_cast<std::size_t>(column - firstColumn)] = cell.attribute("s").as_int();
                }
                const pugi::xml_node formula = cell.child("f");
                // Only the cell that defines a shared formula carries ref; the cells that share it
                // hold just its index.
                if (std::string_view(formula.attribute("t").value()) == "shared" && formula.attribute("ref")) {
                    droppedSharedFormulas_.push_back(
                        {formula.attribute("si").value(), formula.text().get(), {number, column}});
                }
                row.remove_child(cell);
            }
            cell = next;
        }
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int keptStyle = keptStyles[i];
            if (cells[i].type == SheetCell::Type::Empty && keptStyle < 0) {
                continue;
            }
            // With no cell left of the block, the first new cell goes to the front of the row.
            pugi::xml_node cell = after ? row.insert_child_after("c", after) : row.prepend_child("c");
            after = cell;
            cell.append_attribute("r") = makeReference(number, firstColumn + static_cast<long>(i)).c_str();
            writeCell(cell, cells[i], keptStyle);
        }
    }

    // Cells outside the block that shared a formula defined in a cell the block replaced get the
    // definition in the first of them, moved there; they keep working formulas.
    void rehomeSharedFormulas() const {
        // Sharers are gathered from the whole sheet after the block is filled, so cells the block
        // replaced are no longer among them.
        if (droppedSharedFormulas_.empty()) {
            return;
        }
        std::map<std::string, std::vector<pugi::xml_node>, std::less<>> sharers;
        for (const pugi::xml_node row : sheetData_.children("row")) {
            for (const pugi::xml_node cell : row.children("c")) {
                const pugi::xml_node formula = cell.child("f");
                if (std::string_view(formula.attribute("t").value()) == "shared") {
                    sharers[formula.attribute("si").value()].push_back(cell);
                }
            }
        }
        for (const SharedFormula& dropped : droppedSharedFormulas_) {
            const auto found = sharers.find(dropped.index);
            if (found == sharers.end()) {
                continue;
            }
            const std::vector<pugi::xml_node>& cells = found->second;
            // Rows and cells are in sheet order, so the first sharer is the topmost, then
            // leftmost, one.
            const CellPosition first = parseReference(cells.front().attribute("r").value());
            CellPosition from = first;
            CellPosition to = first;
            for (const pugi::xml_node cell : cells) {
                const CellPosition at = parseReference(cell.attribute("r").value());
                from = {std::min(from.row, at.row), std::min(from.column, at.column)};
                to = {std::max(to.row, at.row), std::max(to.column, at.column)};
            }
            pugi::xml_node formula = cells.front().child("f");
            // The formula text was written for the dropped cell, so it is shifted by the row and
            // column distance to its new cell: moving from C5 to C6 shifts it one row down.
            formula.text() =
                shiftFormula(dropped.text, first.row - dropped.at.row, first.column - dropped.at.column).c_str();
            // A single remaining sharer becomes an ordinary formula.
            if (cells.size() == 1) {
                formula.remove_attribute("t");
                formula.remove_attribute("si");
            } else {
                // ref spans the rectangle around all remaining sharers.
                formula.insert_attribute_after("ref", formula.attribute("t")) =
                    (makeReference(from.row, from.column) + ":" + makeReference(to.row, to.column)).c_str();
            }
        }
    }

private:
    pugi::xml_node rowNumbered(long number) {
        // nextRow_ only moves forward, which relies on rows being in ascending order and on block
        // rows being visited top down.
        while (nextRow_ && nextRow_.attribute("r").as_llong() < number) {
            nextRow_ = nextRow_.next_sibling("row");
        }
        if (nextRow_ && nextRow_.attribute("r").as_llong() == number) {
            return nextRow_;
        }
        // A missing row goes before the first higher-numbered row, which keeps the rows in order.
        pugi::xml_node row =
            nextRow_ ? sheetData_.insert_child_before("row", nextRow_) : sheetData_.append_child("row");
        row.append_attribute("r") = number;
        return row;
    }

    void writeCell(pugi::xml_node cell, const SheetCell& value, int keptStyle) {
        int style = keptStyle;
        switch (value.type) {
        case SheetCell::Type::Empty:
            break;
        case SheetCell::Type::Text: {
            // An inline string needs no change to the shared string table; xml:space="preserve"
            // keeps leading and trailing spaces.
            cell.append_attribute("t") = "inlineStr";
            pugi::xml_node text = cell.append_child("is").append_child("t");
            text.append_attribute("xml:space") = "preserve";
            text.text().set(value.text.data(), value.text.size());
            break;
        }
        case SheetCell::Type::Date:
            // A date takes the style DateStyles derives from the kept style, so the serial shows
            // as a date.
            style = styles_.styleFor(keptStyle);
            [[fallthrough]];
        case SheetCell::Type::Number:
            cell.append_child("v").text() = numberText(value.number).c_str();
            break;
        }
        if (style >= 0) {
            cell.insert_attribute_after("s", cell.attribute("r")) = style;
        }
    }

    pugi::xml_node sheetData_;
    DateStyles& styles_;
    StartCell start_;
    long width_;
    pugi::xml_node nextRow_;
    // A shared formula's definition that the block replaced: its index, text and cell.
    struct SharedFormula {
        std::string index;
        std::string text;
        CellPosition at;
    };
    std::vector<SharedFormula> droppedSharedFormulas_;
};

} // namespace

// Removes the cached value and its type from every formula cell, and reports whether there was any
// such cell.
bool dropFormulaResults(pugi::xml_node sheetData) {
    bool dropped = false;
    for (const pugi::xml_node row : sheetData.children("row")) {
        for (pugi::xml_node cell : row.children("c")) {
            if (cell.child("f")) {
                cell.remove_child("v");
                cell.remove_attribute("t"); // the result's type
                dropped = true;
            }
        }
    }
    return dropped;
}

void fillTemplateSheet(pugi::xml_node worksheet, const SheetBlock& block, DateStyles& styles) {
    pugi::xml_node sheetData = worksheet.child("sheetData");
    worksheet.remove_child("dimension"); // optional, and its extent may have changed
    makePositionsExplicit(sheetData);
    const StartCell start = block.options().start;
    // The area includes the title row: 10 records starting at row 2 cover rows 2 to 12.
    const BlockArea area{start.row, start.row + static_cast<long>(block.rowCount()) - 1, start.column,
                         start.column + static_cast<long>(block.columnCount()) - 1};
    unmergeBlock(worksheet, area);
    SheetFiller filler(sheetData, styles, start, block.columnCount());
    // The cells are valid only during each visit, so each row is filled inside the callback.
    block.forEachRow([&](std::size_t blockRow, std::span<const SheetCell> cells) { filler.fillRow(blockRow, cells); });
    filler.rehomeSharedFormulas();
    // All cached results are dropped, not only those in the block, so no stored result from the
    // template stays shown beside formulas that may refer to the new values.
    dropFormulaResults(sheetData);
}

} // namespace kn
