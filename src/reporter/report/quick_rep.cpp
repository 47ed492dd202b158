/*
 * Builds the report's one fixed design in the constructor, adding the page header, title, its two
 * chained child bands, column header, grouping levels, details, summary and page footer in that
 * order. The helpers place each element with word wrap and auto-stretch on and hand back the
 * stored element, so callers can adjust it afterwards. Both level loops record every header,
 * subtotal band and their elements in levels_, and hook GroupLevelsBeforePrint, which reads the
 * attached data set to shrink a level band the current record lacks. band and element find parts
 * by name and throw for unknown ones.
 */
#include "reporter/report/quick_rep.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace kn {

using report::Alignment;
using report::BandKind;
using report::Font;
using report::Rect;
using report::ReportBand;
using report::ReportElement;

// Hours are Int(Sum/3600), with '0' prefixed when 9 or less. Minutes are what is left after whole
// hours, divided by 60 with DIV. Seconds are the remainder after whole minutes. For 3725 seconds
// the hours give "01" and the minutes "02".
const char* const kReportTimeText =
    "If(Int(Sum(DisplayLog.Seconds)/3600)>9,Str(Int(Sum(DisplayLog.Seconds)/3600)),'0'+Str(Int(Sum("
    "DisplayLog.Seconds)/3600)))+':'+if(DIV(Sum(DisplayLog.Seconds) - DIV(Sum(DisplayLog.Seconds),3600)*3600,"
    "60)>9,Str(DIV(Sum(DisplayLog.Seconds) - DIV(Sum(DisplayLog.Seconds),3600)*3600,60)),'0'+Str(DIV(Sum("
    "DisplayLog.Seconds) - DIV(Sum(DisplayLog.Seconds),3600)*3600,60)))+':'+if((Sum(DisplayLog.Seconds)-60*Int("
    "Sum(DisplayLog.Seconds)/60))>9,Str((Sum(DisplayLog.Seconds)-60*Int(Sum(DisplayLog.Seconds)/60))),'0'+(Sum("
    "DisplayLog.Seconds)-60*Int(Sum(DisplayLog.Seconds)/60)))";
const char* const kReportRateText = "FORMATNUMERIC('0.00',Sum(DisplayLog.dRate))";

// A 10-point font gives 10 × 96 / 72 = 13.33, which rounds to 13 pixels. A 12-point font gives
// exactly 16, and 16 points give 21.
int fontHeight(const Font& font) {
    return static_cast<int>(std::lround(font.pointSize * 96.0 / 72.0));
}

namespace {

Font arial(double size, bool bold = false, bool italic = false, bool underline = false) {
    Font font;
    font.family = "Arial";
    font.pointSize = size;
    font.bold = bold;
    font.italic = italic;
    font.underline = underline;
    return font;
}

// It starts from the 8-point helper and swaps only the family, so bold, italic and underline stay
// off.
Font msSansSerif8() {
    Font font = arial(8);
    font.family = "MS Sans Serif";
    return font;
}

// Every element of the design wraps its words and stretches with its text unless told otherwise.
ReportElement& place(ReportBand& band, ReportElement element, Font font, Alignment alignment) {
    // Font, alignment and flags go on the element that addElement returns. That is the reference
    // later setters such as autoStretch and transparent change.
    ReportElement& placed = band.addElement(std::move(element));
    placed.font = std::move(font);
    placed.alignment = alignment;
    placed.wordWrap = true;
    placed.autoStretch = true;
    return placed;
}

ReportElement& text(ReportBand& band, std::string name, Rect rect, std::string caption, Font font,
                    Alignment alignment) {
    return place(band, ReportElement::text(std::move(name), rect, std::move(caption)), std::move(font), alignment);
}

// resets becomes resetAfterPrint. Every time and rate element passes true, while titles, captions
// and the header, footer and details expressions keep false.
ReportElement& expression(ReportBand& band, std::string name, Rect rect, std::string expressionText, Font font,
                          Alignment alignment, bool resets = false) {
    ReportElement& element = place(band, ReportElement::expression(std::move(name), rect, std::move(expressionText)),
                                   std::move(font), alignment);
    element.resetAfterPrint = resets;
    return element;
}

std::string subtotalBandName(int level) {
    // Two of the subtotal bands carry a lower-case "l" in their names, which templates keep.
    return (level == 4 || level == 5 ? "GroupTotallevel" : "GroupTotalLevel") + std::to_string(level);
}

// Levels 1 to 4 get 14, 13, 12 and 11 points; level 5 and every deeper level get 10.
double titleSize(int level) {
    return level <= 4 ? 15 - level : 10;
}

} // namespace

QuickRep1::QuickRep1() {
    build();
}

void QuickRep1::build() {
    design_.page = {2100, 2970, 100, 100, 100, 100};
    design_.options = {true, true, true};

    ReportBand& pageHeader = design_.addBand("PageHeaderBand1", BandKind::PageHeader, 30);
    // The header and footer expressions turn off the auto-stretch that place set.
    // parseHeaderExpression reads "+Date" as empty text with only the date part chosen.
    expression(pageHeader, "HeaderExp", {0, 0, 715, 29}, "+Date", arial(10), Alignment::Centre).autoStretch = false;

    ReportBand& title = design_.addBand("TitleBand1", BandKind::Title, 31);
    text(title, "QRTitleText", {0, 3, 715, 28}, "Kestrin Report", arial(16, true), Alignment::Centre);
    ReportBand& info = design_.addBand("Info", BandKind::Child, 40);
    // The chain runs from the title to Info to Description, so both children hang below the title
    // band.
    info.parent = &title;
    // InfoLabel starts with an empty caption; applyReportPage later writes the data scope into it.
    text(info, "InfoLabel", {0, 3, 715, 34}, "", arial(10), Alignment::Centre).transparent = false;
    ReportBand& description = design_.addBand("Description", BandKind::Child, 40);
    description.parent = &info;
    text(description, "DescriptionLabel", {0, 3, 715, 33}, "Your report description", arial(10), Alignment::Left)
        .transparent = false;

    // The band name is spelled this way, and report_page_values.cpp looks it up with the same
    // spelling.
    ReportBand& columns = design_.addBand("QRColummnHeader", BandKind::ColumnHeader, 27);
    text(columns, "QRTimeText", {490, 3, 126, 24}, "Spent time", arial(10, true, true), Alignment::Right);
    text(columns, "QRRateText", {620, 3, 99, 24}, "Rate", arial(10, true, true), Alignment::Right);

    buildLevels();

    // buildLevels adds the Summary band, empty and after every subtotal band, so it is found by
    // name here rather than added.
    ReportBand& summary = *design_.band("Summary");
    text(summary, "SummaryTitle", {0, 3, 475, 28}, "Report summary:", arial(12, true), Alignment::Left);
    expression(summary, "SummaryTime", {490, 3, 120, 28}, kReportTimeText, arial(12, true), Alignment::Right, true);
    expression(summary, "SummaryRate", {620, 3, 95, 28}, kReportRateText, arial(12, true), Alignment::Right, true);

    ReportBand& pageFooter = design_.addBand("PageFooterBand1", BandKind::PageFooter, 30);
    expression(pageFooter, "FooterExp", {0, 2, 721, 28}, "+PAGENUMBER", arial(10), Alignment::Centre).autoStretch =
        false;
}

// Group headers outermost first, then the detail band, then the subtotal bands innermost first.
void QuickRep1::buildLevels() {
    for (int n = 1; n <= kLevelCount; ++n) {
        const std::string number = std::to_string(n);
        ReportBand& header = design_.addBand("GroupLevel" + number, BandKind::GroupHeader, 30);
        ReportElement& title = expression(header, "GroupLevel" + number + "Title", {0, 3, 715, 28}, "",
                                          arial(titleSize(n), true, false, n == kLevelCount), Alignment::Left);
        // Only the innermost level's title is opaque, and only it is underlined, through the font
        // above.
        title.transparent = n != kLevelCount;
        header.beforePrint = [this](ReportBand& band) { GroupLevelsBeforePrint(band); };
        // Slot n − 1 holds level n, matching the level() accessors.
        levels_[static_cast<std::size_t>(n - 1)].header = &header;
        levels_[static_cast<std::size_t>(n - 1)].title = &title;
    }
    // The outermost group header gets a dotted frame on all sides.
    design_.band("GroupLevel1")->frame = report::Frame::all(report::FrameStyle::Dot);

    ReportBand& details = design_.addBand("Details", BandKind::Detail, 30);
    expression(details, "DetailsExp", {10, 3, 465, 28}, "'From '+DisplayLog.TimeStart+' To '+DisplayLog.TimeEnd",
               arial(8), Alignment::Left);
    expression(details, "DetailsTime", {490, 3, 120, 28}, kReportTimeText, msSansSerif8(), Alignment::Right, true);
    expression(details, "DetailsRate", {620, 3, 95, 28}, "FORMATNUMERIC('0.00',DisplayLog.dRate)", msSansSerif8(),
               Alignment::Right, true);

    for (int n = kLevelCount; n >= 1; --n) {
        const std::string number = std::to_string(n);
        const bool underline = n == kLevelCount;
        ReportBand& subtotal = design_.addBand(subtotalBandName(n), BandKind::GroupFooter, 30);
        // Subtotal caption heights shrink by one per level up to level 5, from 27 down to 23, and
        // stay at 23 beyond that.
        const double captionHeight = n <= 5 ? 28 - n : 23;
        ReportLevel& level = levels_[static_cast<std::size_t>(n - 1)];
        level.subtotal = &subtotal;
        level.subtotalTitle = &expression(subtotal, "GroupTotalLevel" + number + "Title", {0, 3, 475, captionHeight},
                                          "", arial(10, false, true, underline), Alignment::Left);
        level.time = &expression(subtotal, "GroupLevel" + number + "Time", {490, 3, 120, 28}, kReportTimeText,
                                 arial(10, false, true, underline), Alignment::Right, true);
        level.rate = &expression(subtotal, "GroupLevel" + number + "Rate", {620, 3, 95, 28}, kReportRateText,
                                 arial(10, false, true, underline), Alignment::Right, true);
        subtotal.beforePrint = [this](ReportBand& band) { GroupLevelsBeforePrint(band); };
        // Each group header is linked to its own subtotal band as its footer.
        level.header->footer = &subtotal;
    }
    design_.addBand("Summary", BandKind::Summary, 30);
}

// The project's sub-levels: a record whose project is shallower than the band's level leaves
// only a hairline in place of that level's header and subtotal.
void QuickRep1::GroupLevelsBeforePrint(ReportBand& band) const {
    const int projectLevel = band.tag;
    // Bands tagged below level 2 and runs with no attached data set keep their height.
    if (projectLevel < 2 || dataSet_ == nullptr) {
        return;
    }
    // The field name is built from the band's tag, for example "ProjectLevel3" for tag 3. A data
    // set without that field leaves the band alone.
    const int field = dataSet_->fieldIndex("ProjectLevel" + std::to_string(projectLevel));
    if (field < 0) {
        return;
    }
    const report::ReportValue value = dataSet_->fieldValue(field);
    // A numeric 0 shrinks the band to a height of 1. Any other value, including non-numeric ones,
    // sets 25 instead of the 30 the band was built with.
    band.height = value.isNumber() && value.asNumber() == 0 ? 1 : 25;
}

ReportBand& QuickRep1::band(std::string_view name) {
    ReportBand* found = design_.band(name);
    if (found == nullptr) {
        throw std::logic_error("The report has no band " + std::string(name));
    }
    return *found;
}

namespace {

// The template serves both the const and non-const element(). Bands are searched in design order,
// so a duplicated name resolves to its first occurrence.
template <typename Design> auto& findElement(Design& design, std::string_view name) {
    for (auto& band : design.bands()) {
        for (auto& element : band.elements()) {
            if (element.name() == name) {
                return element;
            }
        }
    }
    throw std::logic_error("The report has no element " + std::string(name));
}

} // namespace

ReportElement& QuickRep1::element(std::string_view name) {
    return findElement(design_, name);
}

const ReportElement& QuickRep1::element(std::string_view name) const {
    return findElement(design_, name);
}

} // namespace kn
