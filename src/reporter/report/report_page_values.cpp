/*
 * Moves the "Create Report" page's values between the fixed report design and plain
 * ReportPageValues. readReportPage reads captions, header and footer expressions, format samples
 * and visibility off the named bands and elements. applyReportPage writes them back, sizes each
 * band from its element's font height plus the interval, and passes the levels in use to
 * ApplyLevelSettings. Visibility lives in the design itself: a hidden band has height 0, and a
 * hidden time or rate column has its element moved down to kHiddenTop. Header and footer text is
 * stored as an expression built by composeHeaderExpression and read back by parseHeaderExpression.
 */
#include "reporter/report/report_page_values.h"

#include <algorithm>
#include <charconv>

namespace kn {

namespace {

using report::ReportBand;
using report::ReportElement;

// Applying gives the column texts a top of 1 when shown and this value when hidden. Reading splits
// the two at kShownBelow.
constexpr int kHiddenTop = 100000;
constexpr int kShownBelow = 1000;

// parseHeaderExpression finds each part by its "+PAGENUMBER", "+Date" or "+Time" marker. Each
// marker occurs inside the matching text here.
constexpr const char* kPagePart = "+' Page: '+PAGENUMBER";
constexpr const char* kDatePart = "+' Report date: '+Date";
constexpr const char* kTimePart = "+' '+Time";

// The colour comes from the band, not the element. Elements sharing a band therefore read back one
// colour.
FormatSample sampleOf(const ReportElement& element, const ReportBand& band) {
    return {element.font, element.alignment, band.color};
}

// Only font and alignment are written; callers set the sample's colour on the band themselves.
void applySample(ReportElement& element, const FormatSample& sample) {
    element.font = sample.font;
    element.alignment = sample.alignment;
}

// The element's height becomes its font's; the band's that plus the spacing, or 0 when hidden.
void setContentHeight(ReportBand& band, ReportElement& element, bool shown, int spacing) {
    if (!shown) {
        band.height = 0;
        return;
    }
    // With a 16-point title and spacing 7, the element becomes 21 high and the band 28. A hidden
    // band leaves the element's height unchanged.
    element.geometry.height = fontHeight(element.font);
    band.height = fontHeight(element.font) + spacing;
}

} // namespace

// For the text It's with the page part chosen, this yields 'It''s'+' Page: '+PAGENUMBER. Empty
// text still gives the literal ''.
std::string composeHeaderExpression(const HeaderText& header) {
    std::string expression = "'";
    for (const char c : header.text) {
        expression += c;
        if (c == '\'') {
            expression += '\'';
        }
    }
    expression += '\'';
    if (header.page) {
        expression += kPagePart;
    }
    if (header.date) {
        expression += kDatePart;
    }
    if (header.time) {
        expression += kTimePart;
    }
    return expression;
}

HeaderText parseHeaderExpression(const std::string& expression) {
    HeaderText header;
    std::size_t rest = 0;
    if (!expression.empty() && expression.front() == '\'') {
        std::size_t at = 1;
        while (at < expression.size()) {
            if (expression[at] == '\'') {
                // A doubled quote inside the literal stands for one quote. A single quote ends the
                // literal.
                if (at + 1 < expression.size() && expression[at + 1] == '\'') {
                    header.text += '\'';
                    at += 2;
                    continue;
                }
                break;
            }
            header.text += expression[at++];
        }
        // If no closing quote is found, at equals the size and the min keeps rest at the end, so
        // no parts are read.
        rest = std::min(at + 1, expression.size());
    }
    // Markers are searched only after the literal, and in any order. A typed "+Date" inside the
    // text therefore stays text.
    const std::string_view parts = std::string_view(expression).substr(rest);
    header.page = parts.find("+PAGENUMBER") != std::string_view::npos;
    header.date = parts.find("+Date") != std::string_view::npos;
    header.time = parts.find("+Time") != std::string_view::npos;
    return header;
}

int numberFieldValue(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole string must parse as a non-negative int. "12" gives 12, while "12a", "-3", " 5",
    // an empty string or an overflowing number give 0.
    return error == std::errc() && end == text.data() + text.size() && value >= 0 ? value : 0;
}

ReportPageValues readReportPage(QuickRep1& report, int lastAppliedInterval) {
    ReportPageValues page;
    ReportBand& titleBand = report.band("TitleBand1");
    ReportElement& title = report.element("QRTitleText");
    // With a band 28 high and a 16-point title (21 pixels), the interval reads as 7. A hidden
    // title band or a negative difference falls back to lastAppliedInterval.
    const int interval = titleBand.height - fontHeight(title.font);
    page.interval = std::to_string(titleBand.height > 0 && interval >= 0 ? interval : lastAppliedInterval);

    ReportBand& columns = report.band("QRColummnHeader");
    ReportElement& timeText = report.element("QRTimeText");
    ReportElement& rateText = report.element("QRRateText");
    page.showTime = timeText.geometry.top < kShownBelow;
    page.showRate = rateText.geometry.top < kShownBelow;
    page.showColumnHeader = columns.height > 0;
    page.timeHeader = timeText.caption();
    page.rateHeader = rateText.caption();
    // applyReportPage writes this single sample to both column texts, so reading the time text
    // alone covers both.
    page.columns = sampleOf(timeText, columns);

    page.showTitle = titleBand.height > 0;
    page.titleText = title.caption();
    page.title = sampleOf(title, titleBand);

    ReportBand& info = report.band("Info");
    page.showInfo = info.height > 0;
    page.info = sampleOf(report.element("InfoLabel"), info);

    ReportBand& description = report.band("Description");
    ReportElement& descriptionLabel = report.element("DescriptionLabel");
    page.showDescription = description.height > 0;
    page.description = descriptionLabel.caption();
    page.descriptionSample = sampleOf(descriptionLabel, description);

    ReportBand& summary = report.band("Summary");
    page.showSummary = summary.height > 0;
    page.summary = sampleOf(report.element("SummaryTitle"), summary);
    page.summaryTime = sampleOf(report.element("SummaryTime"), summary);
    page.summaryRate = sampleOf(report.element("SummaryRate"), summary);

    ReportBand& pageHeader = report.band("PageHeaderBand1");
    ReportElement& headerExp = report.element("HeaderExp");
    page.showPageHeader = pageHeader.height > 0;
    page.header = parseHeaderExpression(headerExp.expression().text());
    page.headerSample = sampleOf(headerExp, pageHeader);

    ReportBand& pageFooter = report.band("PageFooterBand1");
    ReportElement& footerExp = report.element("FooterExp");
    page.showPageFooter = pageFooter.height > 0;
    page.footer = parseHeaderExpression(footerExp.expression().text());
    page.footerSample = sampleOf(footerExp, pageFooter);

    ReportBand& details = report.band("Details");
    ReportElement& detailsExp = report.element("DetailsExp");
    page.showDetails = details.height > 0;
    page.detailsTitle = sampleOf(detailsExp, details);
    page.detailsTime = sampleOf(report.element("DetailsTime"), details);
    page.detailsRate = sampleOf(report.element("DetailsRate"), details);
    // The shift is DetailsExp's left edge, truncated to a whole number.
    page.detailsShift = std::to_string(static_cast<int>(detailsExp.geometry.left));
    return page;
}

int applyReportPage(QuickRep1& report, const ReportPageValues& page, const LevelSettingsTable& levels,
                    int levelTabCount, const std::string& dataScope) {
    // A field that does not read as a number gives an interval of 0.
    const int interval = numberFieldValue(page.interval);

    ReportBand& columns = report.band("QRColummnHeader");
    ReportElement& timeText = report.element("QRTimeText");
    ReportElement& rateText = report.element("QRRateText");
    timeText.setCaption(page.timeHeader);
    rateText.setCaption(page.rateHeader);
    columns.color = page.columns.color;
    applySample(timeText, page.columns);
    applySample(rateText, page.columns);
    // The column band is sized from the time text's font alone.
    columns.height = page.showColumnHeader ? fontHeight(timeText.font) + interval : 0;
    timeText.geometry.top = page.showTime ? 1 : kHiddenTop;
    rateText.geometry.top = page.showRate ? 1 : kHiddenTop;

    ReportBand& titleBand = report.band("TitleBand1");
    ReportElement& title = report.element("QRTitleText");
    title.setCaption(page.titleText);
    titleBand.color = page.title.color;
    applySample(title, page.title);
    setContentHeight(titleBand, title, page.showTitle, interval);

    ReportBand& info = report.band("Info");
    ReportElement& infoLabel = report.element("InfoLabel");
    info.color = page.info.color;
    // The data scope, not a page value, becomes the info caption.
    infoLabel.setCaption(dataScope);
    applySample(infoLabel, page.info);
    setContentHeight(info, infoLabel, page.showInfo, interval);

    ReportBand& description = report.band("Description");
    ReportElement& descriptionLabel = report.element("DescriptionLabel");
    description.color = page.descriptionSample.color;
    descriptionLabel.setCaption(page.description);
    applySample(descriptionLabel, page.descriptionSample);
    setContentHeight(description, descriptionLabel, page.showDescription, interval);

    ReportBand& summary = report.band("Summary");
    ReportElement& summaryTitle = report.element("SummaryTitle");
    ReportElement& summaryTime = report.element("SummaryTime");
    ReportElement& summaryRate = report.element("SummaryRate");
    summary.color = page.summaryRate.color; // the three samples share one colour
    applySample(summaryTitle, page.summary);
    applySample(summaryTime, page.summaryTime);
    applySample(summaryRate, page.summaryRate);
    // The summary title moves down by the interval, and the band gets twice the interval as
    // spacing. With interval 7 and a 12-point title (16), the top is 10 and the band height 30.
    summaryTitle.geometry.top = interval + 3;
    setContentHeight(summary, summaryTitle, page.showSummary, 2 * interval);
    summaryTime.geometry.top = page.showTime ? interval + 3 : kHiddenTop;
    summaryRate.geometry.top = page.showRate ? interval + 3 : kHiddenTop;

    ReportBand& pageHeader = report.band("PageHeaderBand1");
    ReportElement& headerExp = report.element("HeaderExp");
    headerExp.setExpression(composeHeaderExpression(page.header));
    pageHeader.color = page.headerSample.color;
    applySample(headerExp, page.headerSample);
    // The page header gets three pixels more spacing than the other bands.
    setContentHeight(pageHeader, headerExp, page.showPageHeader, interval + 3);

    ReportBand& pageFooter = report.band("PageFooterBand1");
    ReportElement& footerExp = report.element("FooterExp");
    footerExp.setExpression(composeHeaderExpression(page.footer));
    pageFooter.color = page.footerSample.color;
    applySample(footerExp, page.footerSample);
    setContentHeight(pageFooter, footerExp, page.showPageFooter, interval);

    for (int level = 1; level <= QuickRep1::kLevelCount; ++level) {
        // With levelTabCount 9, levels 1 to 9 are applied and level 10 keeps what it had.
        if (level <= 8 || levelTabCount >= level) {
            ApplyLevelSettings(report, level, levels[static_cast<std::size_t>(level - 1)], interval, page.showTime,
                               page.showRate);
        }
    }

    ReportBand& details = report.band("Details");
    ReportElement& detailsExp = report.element("DetailsExp");
    const int shift = numberFieldValue(page.detailsShift);
    detailsExp.geometry.left = shift;
    // The width shrinks as the left edge moves, so the right edge stays at 475. A shift of 10
    // gives left 10 and width 465, as built.
    detailsExp.geometry.width = 475 - shift;
    applySample(detailsExp, page.detailsTitle);
    details.color = page.detailsTitle.color;
    ReportElement& detailsTime = report.element("DetailsTime");
    ReportElement& detailsRate = report.element("DetailsRate");
    applySample(detailsTime, page.detailsTime);
    applySample(detailsRate, page.detailsRate);
    // The details height is taken after the sample's font is applied, so it follows the new font.
    setContentHeight(details, detailsExp, page.showDetails, interval);
    detailsTime.geometry.top = page.showTime ? 3 : kHiddenTop;
    detailsRate.geometry.top = page.showRate ? 3 : kHiddenTop;
    // This is the value readReportPage takes as lastAppliedInterval while the title is hidden.
    return interval;
}

} // namespace kn
