/*
 * Flattens a report design into text lines so that two designs can be compared line by line with a
 * readable difference. The page line comes first, then each band's line followed by its elements'
 * lines, indented two spaces, in the design's own order. Enum kinds, styles and alignments print
 * as integers, booleans as 0 or 1, and colours in hex. Expressions are written as empty text when
 * left out, so designs that differ only there compare equal.
 */
#include "design_snapshot.h"

#include <sstream>

namespace kn::testing {

namespace {

using report::Font;
using report::Frame;

// The colour goes out in hex; the stream is local, so the hex flag set here never reaches the
// caller's stream.
std::string describe(const Font& font) {
    std::ostringstream out;
    out << font.family << ' ' << font.pointSize << "pt" << (font.bold ? " bold" : "") << (font.italic ? " italic" : "")
        << (font.underline ? " underline" : "") << " colour " << std::hex << font.color;
    return out.str();
}

std::string describe(const Frame& frame) {
    std::ostringstream out;
    // Each frame side prints as 0 or 1 with no separator.
    out << "frame " << frame.left << frame.top << frame.right << frame.bottom << " style "
        << static_cast<int>(frame.style) << " width " << frame.width << " colour " << std::hex << frame.color;
    return out.str();
}

const char* nameOf(const report::ReportBand* band) {
    // A band with no parent or footer shows as "-" so the line keeps the same fields.
    return band == nullptr ? "-" : band->name().c_str();
}

} // namespace

std::vector<std::string> designSnapshot(const QuickRep1& report, Expressions expressions) {
    const bool withExpressions = expressions == Expressions::included;
    const report::ReportDesign& design = report.design();
    std::vector<std::string> lines;
    std::ostringstream page;
    // Paper size, the four margins and the three page options, each option as 0 or 1.
    page << "page " << design.page.paperWidth << 'x' << design.page.paperLength << " margins " << design.page.topMargin
         << ' ' << design.page.bottomMargin << ' ' << design.page.leftMargin << ' ' << design.page.rightMargin
         << " options " << design.options.firstPageHeader << design.options.lastPageFooter
         << design.options.printIfEmpty;
    lines.push_back(page.str());
    // Each band's elements come straight after it, so a moved or changed element shows up in
    // place.
    for (const report::ReportBand& band : design.bands()) {
        std::ostringstream out;
        // std::hex sticks to the stream, so it is switched back to decimal before the frame text
        // and tag that follow the colour.
        out << "band " << band.name() << " kind " << static_cast<int>(band.kind()) << " height " << band.height
            << " width " << band.width << " colour " << std::hex << band.color << std::dec << ' '
            << describe(band.frame) << " tag " << band.tag << " parent " << nameOf(band.parent) << " footer "
            << nameOf(band.footer) << " group " << (withExpressions ? band.groupExpression().text() : "");
        lines.push_back(out.str());
        for (const report::ReportElement& element : band.elements()) {
            std::ostringstream e;
            const report::Rect& r = element.geometry;
            // Position and size are joined with commas so each rectangle reads as one token; the
            // background colour is in hex and switched back to decimal right after.
            e << "  element " << element.name() << " kind " << static_cast<int>(element.kind()) << " rect " << r.left
              << ',' << r.top << ',' << r.width << ',' << r.height << ' ' << describe(element.font) << std::dec
              << " align " << static_cast<int>(element.alignment) << " background " << std::hex << element.background
              << std::dec << " transparent " << element.transparent << " wrap " << element.wordWrap << " stretch "
              << element.autoStretch << ' ' << describe(element.frame) << std::dec << " reset "
              << element.resetAfterPrint << " tag " << element.tag << " caption '" << element.caption()
              << "' expression '" << (withExpressions ? element.expression().text() : "") << "'";
            lines.push_back(e.str());
        }
    }
    return lines;
}

} // namespace kn::testing
