#pragma once

#include "reporter/report/grouping_levels.h"
#include "reporter/report/quick_rep.h"

#include <string>

namespace kn {

// What a format sample shows of a report element or band: its font, alignment and colour.
struct FormatSample {
    report::Font font;
    report::Alignment alignment = report::Alignment::Left;
    report::Color color = report::kWhite;
    friend bool operator==(const FormatSample&, const FormatSample&) = default;
};

// The text of a page header or footer and the parts appended to it.
struct HeaderText {
    std::string text;
    bool page = false;
    bool date = false;
    bool time = false;
    friend bool operator==(const HeaderText&, const HeaderText&) = default;
};

// The header or footer expression: the text as a quoted literal (quotes doubled, so they print
// as typed), then " Page: " and the page number, " Report date: " and the date, a blank and the
// time, each when chosen.
std::string composeHeaderExpression(const HeaderText& header);
// Reads such an expression back: the literal at its start (empty when it starts otherwise) and
// the parts that follow it.
HeaderText parseHeaderExpression(const std::string& expression);

// The "Create Report" page's controls, apart from the grouping levels, as plain values: what
// the page shows of the design and what it writes back.
struct ReportPageValues {
    std::string interval = "7";
    // "Basic"
    bool showTitle = true;
    std::string titleText;
    FormatSample title;
    bool showInfo = true;
    FormatSample info;
    // "Description"
    bool showDescription = true;
    std::string description;
    FormatSample descriptionSample;
    // "Page Header", "Page Footer"
    bool showPageHeader = true;
    HeaderText header;
    FormatSample headerSample;
    bool showPageFooter = true;
    HeaderText footer;
    FormatSample footerSample;
    // "Columns"
    bool showTime = true;
    bool showRate = true;
    bool showColumnHeader = true;
    std::string timeHeader;
    std::string rateHeader;
    FormatSample columns;
    // "Details"
    bool showDetails = true;
    std::string detailsShift = "0";
    FormatSample detailsTitle;
    FormatSample detailsTime;
    FormatSample detailsRate;
    // "Summary"
    bool showSummary = false;
    FormatSample summary;
    FormatSample summaryTime;
    FormatSample summaryRate;
};

// A number field's value: its digits as a number; empty (or not a number) reads as 0.
int numberFieldValue(const std::string& text);

// Design to page. The interval is read from the title band; while the title is hidden that
// reading means nothing, and the interval last applied is shown instead.
ReportPageValues readReportPage(QuickRep1& report, int lastAppliedInterval);

// Page to design, with the level settings of the levels in use (levels 1 to 8 always, 9 and 10
// when there are more tabs). Returns the interval applied.
int applyReportPage(QuickRep1& report, const ReportPageValues& page, const LevelSettingsTable& levels,
                    int levelTabCount, const std::string& dataScope);

} // namespace kn
