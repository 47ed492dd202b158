#pragma once

#include "reporter/export/date_styles.h"
#include "reporter/export/sheet_block.h"

#include <pugixml.hpp>

namespace kn {

// Fills the block into a template's worksheet (its parsed XML, which has sheetData): every cell
// of the block's rectangle is replaced, keeping its style (dates get a style that shows them);
// merged ranges the block overlaps are split; a shared formula defined in a replaced cell moves to
// a remaining cell; stored formula results are dropped. Throws ExportCancelled from the block.
void fillTemplateSheet(pugi::xml_node worksheet, const SheetBlock& block, DateStyles& styles);

// Removes the stored results of the sheet's formulas, so that readers show what they calculate,
// not what the template's author last saw; returns whether there were any.
bool dropFormulaResults(pugi::xml_node sheetData);

} // namespace kn
