#pragma once

#include <map>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace kn {

// Whether a number format code shows dates or times: decided by its first section's date and
// time letters outside quoted texts, escapes and colour or condition brackets. "General" is not,
// whatever number the format has.
bool isDateFormatCode(std::string_view code);

// The cell styles of a workbook's style sheet, and for each a style that shows a date in the
// style's own look: the style itself when its number format shows dates, else a copy of it (font,
// fill, border, alignment kept) with the short date format, added the first time it is needed.
class DateStyles {
public:
    explicit DateStyles(pugi::xml_node styleSheet); // throws ExportError when it has no cell styles
    // The style for a date in a cell of the existing style; -1 stands for a cell without style.
    int styleFor(int existing);
    bool addedStyles() const { return !copies_.empty(); }

private:
    bool showsDates(pugi::xml_node xf) const;

    pugi::xml_node cellXfs_;
    int count_ = 0;
    std::map<int, std::string> formatCodes_; // the workbook's own number formats
    std::map<int, int> copies_;              // style -> its copy with a date format
};

} // namespace kn
