/*
 * Decides whether a cell style's number format shows dates and, when it does not, supplies a
 * date-showing copy of that style. The constructor reads the cellXfs node, the workbook's own
 * format codes and the style count. styleFor then finds a style by index, tests it through
 * showsDates, and appends at most one copy per style to the same XML tree, keeping the count
 * attribute current.
 */
#include "reporter/export/date_styles.h"

#include "reporter/export/export_source.h"

#include <cctype>

namespace kn {

namespace {

// The spreadsheet's built-in short date format, shown in the reader's own locale.
constexpr int kShortDateFormat = 14;

// Built-in formats that show dates or times, by number.
bool isBuiltInDateFormat(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

} // namespace

bool isDateFormatCode(std::string_view code) {
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        switch (c) {
        case ';':
            return false; // only the first section shows positive numbers and dates
        case '"': {
            const std::size_t end = code.find('"', i + 1);
            i = end == std::string_view::npos ? code.size() : end;
            break;
        }
        case '\\':
        case '_':
        case '*':
            ++i; // the next character is shown, padded or repeated as it is
            break;
        case '[': {
            const std::size_t end = code.find(']', i + 1);
            // An unclosed bracket gives an empty inside and ends the scan.
            const std::string_view inside = code.substr(i + 1, end == std::string_view::npos ? 0 : end - i - 1);
            // [h], [mm], [ss]: elapsed time; any other bracket is a colour, condition or locale
            if (!inside.empty() && inside.find_first_not_of(inside.front()) == std::string_view::npos &&
                std::string_view("hHmMsS").find(inside.front()) != std::string_view::npos) {
                return true;
            }
            i = end == std::string_view::npos ? code.size() : end;
            break;
        }
        default:
            // yyyy-mm-dd returns at its first y; 0.00 and "days" 0 return false, since quoted text
            // was skipped.
            if (std::string_view("dDmMyYhHsS").find(c) != std::string_view::npos) {
                return true;
            }
        }
    }
    return false;
}

DateStyles::DateStyles(pugi::xml_node styleSheet) : cellXfs_(styleSheet.child("cellXfs")) {
    if (!cellXfs_ || !cellXfs_.child("xf")) {
        throw ExportError("its styles have no cell formats");
    }
    for (const pugi::xml_node format : styleSheet.child("numFmts").children("numFmt")) {
        // A later numFmt with the same id replaces an earlier one.
        formatCodes_[format.attribute("numFmtId").as_int()] = format.attribute("formatCode").value();
    }
    for ([[maybe_unused]] const pugi::xml_node xf : cellXfs_.children("xf")) {
        ++count_;
    }
}

bool DateStyles::showsDates(pugi::xml_node xf) const {
    const int id = xf.attribute("numFmtId").as_int();
    const auto own = formatCodes_.find(id);
    return own != formatCodes_.end() ? isDateFormatCode(own->second) : isBuiltInDateFormat(id);
}

int DateStyles::styleFor(int existing) {
    // -1 and any index past the end fall back to style 0; the constructor guarantees that one
    // exists.
    const int style = existing >= 0 && existing < count_ ? existing : 0;
    const auto copied = copies_.find(style);
    if (copied != copies_.end()) {
        return copied->second;
    }
    pugi::xml_node xf = cellXfs_.child("xf");
    for (int i = 0; i < style; ++i) {
        xf = xf.next_sibling("xf");
    }
    if (showsDates(xf)) {
        // A style that already shows dates is returned itself and never copied.
        return style;
    }
    pugi::xml_node copy = cellXfs_.append_copy(xf);
    copy.remove_attribute("numFmtId");
    copy.prepend_attribute("numFmtId") = kShortDateFormat;
    copy.remove_attribute("applyNumberFormat");
    copy.append_attribute("applyNumberFormat") = 1;
    // Copies follow the original styles in the order first asked for. With 5 styles the first copy
    // is index 5 and count becomes 6; the next copy is 6.
    const int index = count_ + static_cast<int>(copies_.size());
    copies_[style] = index;
    cellXfs_.remove_attribute("count");
    cellXfs_.prepend_attribute("count") = index + 1;
    return index;
}

} // namespace kn
