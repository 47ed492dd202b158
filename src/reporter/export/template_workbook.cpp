/*
 * Fills an .xlsx template's first worksheet with a block and saves the result as a new workbook.
 * writeWorkbookFromTemplate checks the block and the template's first bytes, copies the template
 * to the output path and opens that copy as an XlsxPackage. readWorkbookParts finds the sheet
 * parts through the workbook's relationships. The first sheet, the styles and the workbook part
 * are parsed with pugixml, changed and written back. Every change is staged in the package and
 * reaches the copy only at commit; until then, each read or parse failure is reported as a fault
 * of the template.
 */
#include "platform/atomic_file.h"
#include "reporter/export/date_styles.h"
#include "reporter/export/export_source.h"
#include "reporter/export/template_sheet.h"
#include "reporter/export/workbook_file.h"
#include "reporter/export/xlsx_package.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <vector>

namespace kn {

namespace {

// parse_declaration keeps the part's own XML declaration so saving writes it back instead of a
// default one; parse_ws_pcdata keeps text that is only whitespace, such as a cell string of
// blanks, which would otherwise be dropped.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata;

// Reads at most the first four bytes; a shorter or unreadable file leaves the rest zero, matches
// neither signature and is refused as not .xlsx.
void refuseUnusableTemplate(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    in.read(magic, sizeof magic);
    if (std::memcmp(magic, "\xD0\xCF\x11\xE0", 4) == 0) {
        throw ExportError("The template \"" + path.string() +
                          "\" is an old binary Excel workbook (.xls), which cannot be used as a template.\n"
                          "Please open it in your spreadsheet program and save it as an .xlsx workbook.");
    }
    if (std::memcmp(magic, "PK\x03\x04", 4) != 0) {
        throw ExportError("The template \"" + path.string() + "\" is not an .xlsx workbook.");
    }
}

pugi::xml_document parsePart(const std::string& bytes, const std::string& part) {
    pugi::xml_document document;
    if (!document.load_buffer(bytes.data(), bytes.size(), kParseFlags)) {
        throw ExportError("its part \"" + part + "\" is not readable XML");
    }
    return document;
}

std::string savePart(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return std::move(out).str();
}

const std::string kWorkbookPart = "xl/workbook.xml";

// The workbook part and its sheets in the workbook's order, as part names inside the package.
struct WorkbookParts {
    pugi::xml_document workbook;
    std::vector<std::string> sheets;
};

// Each sheet's r:id is looked up among the relationships' Id attributes; a Target starting with
// '/' is taken from the package root, any other relative to xl/, so "worksheets/sheet1.xml"
// becomes "xl/worksheets/sheet1.xml".
WorkbookParts readWorkbookParts(const XlsxPackage& package) {
    WorkbookParts parts;
    parts.workbook = parsePart(package.readRequired(kWorkbookPart), kWorkbookPart);
    const pugi::xml_document rels =
        parsePart(package.readRequired("xl/_rels/workbook.xml.rels"), "xl/_rels/workbook.xml.rels");
    for (const pugi::xml_node sheet : parts.workbook.child("workbook").child("sheets").children("sheet")) {
        const char* relation = sheet.attribute("r:id").value();
        const pugi::xml_node target = rels.child("Relationships").find_child_by_attribute("Id", relation);
        const std::string path = target.attribute("Target").value();
        // The block goes into the first listed sheet, so when that sheet's target cannot be found
        // the search stops and the workbook is refused below instead of a later sheet being
        // filled; after that, sheets without a target are skipped.
        if (path.empty() && parts.sheets.empty()) {
            break;
        }
        if (!path.empty()) {
            parts.sheets.push_back(path.front() == '/' ? path.substr(1) : "xl/" + path);
        }
    }
    if (parts.sheets.empty()) {
        throw ExportError("it has no worksheet");
    }
    return parts;
}

// Asks readers to calculate every formula when they open the workbook.
void askForFullCalculation(pugi::xml_node workbook) {
    pugi::xml_node calculation = workbook.child("calcPr");
    if (!calculation) {
        // calcPr has its place in the workbook's order of elements, before all of these
        pugi::xml_node before;
        for (const char* name : {"oleSize", "customWorkbookViews", "pivotCaches", "smartTagPr", "smartTagTypes",
                                 "webPublishing", "fileRecoveryPr", "webPublishObjects", "extLst"}) {
            // The first of these present wins, so calcPr lands before every one of them; with none
            // present it is appended last.
            if ((before = workbook.child(name))) {
                break;
            }
        }
        calculation = before ? workbook.insert_child_before("calcPr", before) : workbook.append_child("calcPr");
    }
    // Removing first leaves exactly one fullCalcOnLoad attribute, set to 1, whether or not the
    // template had one.
    calculation.remove_attribute("fullCalcOnLoad");
    calculation.append_attribute("fullCalcOnLoad") = 1;
}

// The formula chain lists formula cells by position; the spreadsheet rebuilds it when it is
// missing, and a stale one makes it report the workbook as damaged.
void dropCalculationChain(XlsxPackage& package) {
    if (!package.read("xl/calcChain.xml")) {
        return;
    }
    package.remove("xl/calcChain.xml");
    // Removes every child of the root whose attribute ends with the given text, then writes the
    // part back; the next sibling is taken before a removal, since a removed node no longer leads
    // on.
    const auto dropNodes = [&](const std::string& part, const char* root, const char* attribute,
                               std::string_view ending) {
        pugi::xml_document document = parsePart(package.readRequired(part), part);
        pugi::xml_node parent = document.child(root);
        for (pugi::xml_node node = parent.first_child(); node;) {
            const pugi::xml_node next = node.next_sibling();
            if (std::string_view(node.attribute(attribute).value()).ends_with(ending)) {
                parent.remove_child(node);
            }
            node = next;
        }
        package.write(part, savePart(document));
    };
    // The content-type override names the part "/xl/calcChain.xml" and the relationship targets
    // "calcChain.xml"; both go, so nothing points at the removed part.
    dropNodes("[Content_Types].xml", "Types", "PartName", "/calcChain.xml");
    dropNodes("xl/_rels/workbook.xml.rels", "Relationships", "Target", "calcChain.xml");
}

} // namespace

void writeWorkbookFromTemplate(const std::filesystem::path& templatePath, const std::filesystem::path& path,
                               const SheetBlock& block) {
    // Checked before anything touches the disk, so a block too large for the sheet leaves the
    // output path as it was.
    checkBlockFits(block.options().start, block.rowCount(), block.columnCount());
    refuseUnusableTemplate(templatePath);
    std::error_code error;
    try {
        checkReplaceable(path, path);
    } catch (const FileWriteError& failure) {
        throw ExportError(failure.what());
    }
    // Only the copy is opened for change, so the template file itself is only read.
    std::filesystem::copy_file(templatePath, path, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        throw ExportError(cannotWriteText(path, error.message()));
    }
    // The copy is an unnamed scratch file; what the user can act on is the template.
    const auto unusable = [&](const std::string& reason) {
        return ExportError("The template \"" + templatePath.string() + "\" is not a usable .xlsx workbook: " + reason);
    };
    std::unique_ptr<XlsxPackage> opened;
    WorkbookParts workbook;
    pugi::xml_document sheet;
    const std::string stylesPart = "xl/styles.xml";
    pugi::xml_document styles;
    std::optional<DateStyles> dateStyles;
    // Everything read here is the template's content, so each ExportError is reworded as the
    // template being unusable.
    try {
        opened = std::make_unique<XlsxPackage>(path);
        workbook = readWorkbookParts(*opened);
        sheet = parsePart(opened->readRequired(workbook.sheets.front()), workbook.sheets.front());
        styles = parsePart(opened->readRequired(stylesPart), stylesPart);
        // Styles that DateStyles adds land in this parsed tree, which is written back below only
        // when it added some.
        dateStyles.emplace(styles.child("styleSheet"));
        dropCalculationChain(*opened);
    } catch (const ExportError& error) {
        throw unusable(error.what());
    }
    XlsxPackage& package = *opened;
    pugi::xml_node worksheet = sheet.child("worksheet");
    pugi::xml_node sheetData = worksheet.child("sheetData");
    if (!sheetData) {
        throw unusable("its first sheet holds no cell data");
    }
    fillTemplateSheet(worksheet, block, *dateStyles);
    package.write(workbook.sheets.front(), savePart(sheet));
    // Sheets after the first are rewritten only when they held stored formula results.
    for (std::size_t i = 1; i < workbook.sheets.size(); ++i) {
        const std::string& part = workbook.sheets[i];
        pugi::xml_document other;
        try {
            other = parsePart(package.readRequired(part), part);
        } catch (const ExportError& error) {
            throw unusable(error.what());
        }
        // Any formula of the workbook may depend on the block, directly or through others.
        if (dropFormulaResults(other.child("worksheet").child("sheetData"))) {
            package.write(part, savePart(other));
        }
    }
    // With stale results dropped everywhere and full calculation asked for, readers recompute
    // values from the filled block on opening.
    askForFullCalculation(workbook.workbook.child("workbook"));
    package.write(kWorkbookPart, savePart(workbook.workbook));
    if (dateStyles->addedStyles()) {
        package.write(stylesPart, savePart(styles));
    }
    package.commit();
}

} // namespace kn
