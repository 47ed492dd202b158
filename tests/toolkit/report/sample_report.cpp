/*
 * Builds a fixed report design and a generated in-memory data source for report tests.
 * sampleDesign adds the bands from top to bottom through small helpers that create a text or
 * expression element and set its font and alignment. The group headers are kept in an array as
 * they are created, so that the footers added afterwards can be linked to them. sampleSource fills
 * a MemoryDataSource named "DisplayLog" whose column names are the ones the design's expressions
 * use as DisplayLog.<column>, so the design and the source fit together.
 */
#include "sample_report.h"

#include "time_text.h"

#include <array>
#include <chrono>
#include <string>

namespace kn::testing {

using namespace report;

namespace {

// Two-decimal text of the summed dRate column, used only by the total lines; detail lines format a
// single row's dRate instead.
constexpr const char* kRateText = "FORMATNUMERIC('0.00',Sum(DisplayLog.dRate))";

// By default the face is plain; callers pass bold and italic by position, so arial(10, true, true)
// is bold italic at 10 points.
Font arial(double size, bool bold = false, bool italic = false) {
    Font font;
    font.pointSize = size;
    font.bold = bold;
    font.italic = italic;
    return font;
}

// Returns the element stored in the band, so callers can keep changing it after the call.
ReportElement& addText(ReportBand& band, std::string name, Rect rect, std::string caption, Font font,
                       Alignment alignment) {
    ReportElement& element = band.addElement(ReportElement::text(std::move(name), rect, std::move(caption)));
    element.font = font;
    element.alignment = alignment;
    return element;
}

// Expression elements always stretch here; the page header and footer switch autoStretch back off
// through the returned reference.
ReportElement& addExpression(ReportBand& band, std::string name, Rect rect, std::string expression, Font font,
                             Alignment alignment, bool resets = false) {
    ReportElement& element = band.addElement(ReportElement::expression(std::move(name), rect, std::move(expression)));
    element.font = font;
    element.alignment = alignment;
    element.autoStretch = true;
    element.resetAfterPrint = resets;
    return element;
}

// The two total columns use the same x and width as the column header texts "Spent time" and
// "Rate", so totals line up under their headings. The prefix keeps element names unique per band,
// for example "GroupLevel3Time".
void addTotals(ReportBand& band, const std::string& prefix, Font font) {
    addExpression(band, prefix + "Time", {490, 3, 120, 20}, kTimeText, font, Alignment::Right, true);
    addExpression(band, prefix + "Rate", {620, 3, 95, 20}, kRateText, font, Alignment::Right, true);
}

// One grouping level: field is the group expression, title the expression printed in the header,
// subtotal the expression printed in the footer, and size the header's point size.
struct Level {
    const char* field;
    const char* title;
    const char* subtotal;
    double size;
};

// Listed outermost first. Month groups on the month number but shows sMonth, and Day groups on the
// day number but shows the RecordDate text.
constexpr std::array<Level, 5> kLevels{{
    {"DisplayLog.Year", "DisplayLog.Year", "'Year subtotal:'", 14},
    {"DisplayLog.Month", "sMonth", "'Month subtotal:'", 13},
    {"DisplayLog.Day", "DisplayLog.RecordDate", "'Day subtotal:'", 12},
    {"DisplayLog.Project", "DisplayLog.Project", "DisplayLog.Project+' subtotal:'", 11},
    {"DisplayLog.Name", "DisplayLog.Name", "'Task subtotal:'", 10},
}};

// Indexed by the month number minus one in sampleSource.
constexpr std::array<const char*, 12> kMonths{"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
// Each project covers five consecutive records of a day, picked as kProjects[inDay / 5] with inDay
// from 0 to 19.
constexpr std::array<const char*, 4> kProjects{"Clients\\Acme\\Web", "Clients\\Acme\\Shop", "Clients\\Borealis",
                                               "Internal\\Admin"};

// Pads only values below 10: 7 gives "07", 12 gives "12".
std::string twoDigits(unsigned value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

ReportDesign sampleDesign() {
    ReportDesign design;
    ReportBand& pageHeader = design.addBand("PageHeaderBand1", BandKind::PageHeader, 30);
    // autoStretch is set after the call because addExpression always turns it on.
    addExpression(pageHeader, "HeaderExp", {0, 0, 715, 20}, "'Kestrin time report'+' Report date: '+Date", arial(10),
                  Alignment::Centre)
        .autoStretch = false;

    ReportBand& title = design.addBand("TitleBand1", BandKind::Title, 36);
    addText(title, "QRTitleText", {0, 3, 715, 28}, "Kestrin Report", arial(16, true), Alignment::Centre);
    ReportBand& info = design.addBand("Info", BandKind::Child, 26);
    info.parent = &title;
    addText(info, "InfoLabel", {0, 3, 715, 20}, "All records from 01.01.2004", arial(10), Alignment::Centre);

    ReportBand& columns = design.addBand("QRColummnHeader", BandKind::ColumnHeader, 24);
    columns.frame.bottom = true;
    addText(columns, "QRTimeText", {490, 3, 120, 18}, "Spent time", arial(10, true, true), Alignment::Right);
    addText(columns, "QRRateText", {620, 3, 95, 18}, "Rate", arial(10, true, true), Alignment::Right);

    // Filled by the header loop and read by the footer loop through the same level index.
    std::array<ReportBand*, kLevels.size()> headers{};
    for (std::size_t n = 0; n < kLevels.size(); ++n) {
        const std::string number = std::to_string(n + 1);
        ReportBand& header = design.addBand("GroupLevel" + number, BandKind::GroupHeader, 26);
        header.setGroupExpression(kLevels[n].field);
        // Each level is indented 10 more than the one above and narrowed by the same amount, so
        // the right edge stays at 705; level 5 (n = 4) starts at 40 with width 665.
        addExpression(header, "GroupLevel" + number + "Title", {n * 10.0, 3, 705 - n * 10.0, 22}, kLevels[n].title,
                      arial(kLevels[n].size, true), Alignment::Left);
        headers[n] = &header;
    }
    // Only the year header gets a dotted frame on all sides and a fill colour.
    headers[0]->frame = Frame::all(FrameStyle::Dot);
    headers[0]->color = 0xEEF2F8;

    ReportBand& details = design.addBand("Details", BandKind::Detail, 20);
    addExpression(details, "DetailsExp", {60, 3, 415, 16}, "'From '+DisplayLog.TimeStart+' To '+DisplayLog.TimeEnd",
                  arial(8), Alignment::Left);
    addExpression(details, "DetailsTime", {490, 3, 120, 16}, kTimeText, arial(8), Alignment::Right, true);
    addExpression(details, "DetailsRate", {620, 3, 95, 16}, "FORMATNUMERIC('0.00',DisplayLog.dRate)", arial(8),
                  Alignment::Right, true);

    // n-- > 0 counts an unsigned index down from 4 to 0 without wrapping, so footers are added
    // from level 5 back to level 1, the reverse of the headers.
    for (std::size_t n = kLevels.size(); n-- > 0;) {
        const std::string number = std::to_string(n + 1);
        ReportBand& footer = design.addBand("GroupTotalLevel" + number, BandKind::GroupFooter, 24);
        headers[n]->footer = &footer;
        // Footer titles are indented like the headers but end at 475, to the left of the time
        // column at 490.
        addExpression(footer, "GroupTotalLevel" + number + "Title", {n * 10.0, 3, 475 - n * 10.0, 18},
                      kLevels[n].subtotal, arial(10, false, true), Alignment::Left);
        addTotals(footer, "GroupLevel" + number, arial(10, false, true));
    }

    ReportBand& summary = design.addBand("Summary", BandKind::Summary, 30);
    summary.frame.top = true;
    addText(summary, "SummaryTitle", {0, 5, 475, 22}, "Report summary:", arial(12, true), Alignment::Left);
    addTotals(summary, "Summary", arial(12, true));

    ReportBand& pageFooter = design.addBand("PageFooterBand1", BandKind::PageFooter, 24);
    addExpression(pageFooter, "FooterExp", {0, 2, 715, 20}, "'Kestrin'+' Page: '+PAGENUMBER", arial(10),
                  Alignment::Centre)
        .autoStretch = false;
    return design;
}

MemoryDataSource sampleSource(std::size_t rows) {
    using namespace std::chrono;
    MemoryDataSource source("DisplayLog", {"Year", "Month", "sMonth", "Day", "RecordDate", "Project", "Name",
                                           "TimeStart", "TimeEnd", "Seconds", "dRate"});
    // A C++20 calendar literal; adding days to a sys_days value rolls over month and year ends.
    const sys_days first = 2004y / January / 1d;
    for (std::size_t i = 0; i < rows; ++i) {
        // Twenty records per day: row i falls i / 20 days after the first date, so rows 0 to 19
        // are 1 January and row 45 is 3 January.
        const year_month_day date(first + days(i / 20));
        const std::size_t inDay = i % 20;
        const unsigned month = static_cast<unsigned>(date.month());
        // Seconds run from 600 to 3599; for i = 45, 45 * 37 % 3000 = 1665, which gives 2265.
        const double seconds = 600 + static_cast<double>(i * 37 % 3000);
        // Records start at 8:00:00, 1500 seconds apart. The last record of a day (inDay 19) starts
        // at 15:55:00, and adding at most 3599 seconds keeps the end before 17:00.
        const unsigned start = 8 * 3600 + static_cast<unsigned>(inDay) * 1500;
        // Formats seconds since midnight as h:mm:ss: 38565 gives "10:42:45".
        const auto clock = [](unsigned s) {
            return std::to_string(s / 3600) + ":" + twoDigits(s / 60 % 60) + ":" + twoDigits(s % 60);
        };
        // Values follow the column order given to the constructor. The task is "Design" for the
        // first three of each five records and "Build" for the other two. dRate is seconds * 2500
        // / 3600 / 100, so 2265 seconds give about 15.73.
        source.addRow({ReportValue::number(static_cast<int>(date.year())), ReportValue::number(month),
                       ReportValue::text(kMonths[month - 1]), ReportValue::number(static_cast<unsigned>(date.day())),
                       ReportValue::text(twoDigits(static_cast<unsigned>(date.day())) + "." + twoDigits(month) + "." +
                                         std::to_string(static_cast<int>(date.year()))),
                       ReportValue::text(kProjects[inDay / 5]), ReportValue::text(inDay % 5 < 3 ? "Design" : "Build"),
                       ReportValue::text(clock(start)),
                       ReportValue::text(clock(start + static_cast<unsigned>(seconds))), ReportValue::number(seconds),
                       ReportValue::number(seconds * 2500 / 3600 / 100)});
    }
    return source;
}

} // namespace kn::testing
