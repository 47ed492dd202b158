/*
 * Lays out the report design's grouping levels and moves each level's print settings between the
 * design and TLevelSettings. SetReportBands fills levels in key-field order: a "Project" field
 * takes up to six consecutive levels tagged 1 to 6, and any other field takes one level tagged 0.
 * It stops once all QuickRep1::kLevelCount levels are used. ReadLevelSettings captures a level,
 * including pointers to its elements' fonts, and ApplyLevelSettings writes such settings back,
 * rebuilding band heights from font heights plus the interval and rewriting the title and caption
 * expressions. levelTabCaptions names the settings tabs for the levels in use.
 */
#include "reporter/report/grouping_levels.h"

#include "reporter/views/grouping/grouping_key.h"

#include <cstdlib>

namespace kn {

namespace {

// Number of consecutive levels a project field fills; levelTabCaptions matches it with the
// project's own tab plus five "Sub" tabs.
constexpr int kProjectLevels = 6;
// A top offset far below any band, used to push the time and rate elements out of sight when their
// column is off.
constexpr int kHiddenTop = 100000;

// Project levels get their depth 1 to 6 as the tag; every other level gets 0.
void setLevelTag(ReportLevel& level, int projectLevel) {
    level.header->tag = projectLevel;
    level.subtotal->tag = projectLevel;
}

// A day level shows the record's full date rather than its day number.
std::string withDateForDay(std::string text) {
    // Only the first "Day" is replaced, three characters long: "DisplayLog.Day" becomes
    // "DisplayLog.RecordDate".
    const std::size_t day = text.find("Day");
    if (day != std::string::npos) {
        text.replace(day, 3, "RecordDate");
    }
    return text;
}

// Restores the fixed caption for a known title, matched on the text after the first dot, or on the
// whole expression when there is none. "DisplayLog.Name" gives "'Task subtotal:'" and "sMonth"
// gives "'Month subtotal:'". A project path such as "Copy(DisplayLog.Project,…" has the tail
// "Project,1,…", so its current caption is kept.
std::string plainSubtotalCaption(const std::string& titleExpression, const std::string& current) {
    const std::size_t dot = titleExpression.find('.');
    const std::string tail = dot == std::string::npos ? titleExpression : titleExpression.substr(dot + 1);
    if (tail == "Name") {
        return "'Task subtotal:'";
    }
    if (tail == "sMonth") {
        return "'Month subtotal:'";
    }
    if (tail == "RecordDate") {
        return "'Day subtotal:'";
    }
    return current;
}

} // namespace

void SetReportBands(QuickRep1& report, const std::vector<std::string>& keyFields, int groupingDepth) {
    // One-based number of the next level to fill.
    int next = 1;
    for (const std::string& field : keyFields) {
        // Once every level is taken, the remaining key fields get no level.
        if (next > QuickRep1::kLevelCount) {
            break;
        }
        if (field != "Project") {
            ReportLevel& level = report.level(next++);
            setLevelTag(level, 0);
            level.header->setGroupExpression("DisplayLog." + field);
            level.title->setExpression(field == "Month" ? "sMonth" : "DisplayLog." + field);
            // The single quotes make the caption a string literal in the expression; "Month" gives
            // "'Month subtotal:'".
            level.subtotalTitle->setExpression("'" + (field == "Name" ? std::string("Task") : field) + " subtotal:'");
            continue;
        }
        // Level n groups on the first ProjectLevel n characters of the project path. A project
        // listed after two plain fields fills levels 3 to 8, and one listed late gets fewer than
        // six levels, because the loop also stops at the level count.
        for (int n = 1; n <= kProjectLevels && next <= QuickRep1::kLevelCount; ++n) {
            ReportLevel& level = report.level(next++);
            const std::string path = "Copy(DisplayLog.Project,1,DisplayLog.ProjectLevel" + std::to_string(n) + ")";
            level.header->setGroupExpression(path);
            setLevelTag(level, n);
            level.title->setExpression(path);
            level.subtotalTitle->setExpression(path + "+' subtotal:'");
        }
    }
    // Only levels 9 and 10 are shown or hidden here, whatever fields fill them.
    const bool shortDate = groupingDepth == 3;
    SetReportGroup(report, 9, !shortDate);
    SetReportGroup(report, 10, !shortDate);
}

void SetReportGroup(QuickRep1& report, int level, bool visible) {
    if (level < 1 || level > QuickRep1::kLevelCount) {
        return;
    }
    ReportLevel& bands = report.level(level);
    bands.header->height = visible ? 20 : 0;
    bands.subtotal->height = visible ? 20 : 0;
}

// SubtotalOnly comes from the caption tag that ApplyLevelSettings sets to 1. The font pointers
// stay valid only while the report's elements live.
TLevelSettings ReadLevelSettings(QuickRep1& report, int level) {
    ReportLevel& bands = report.level(level);
    TLevelSettings settings;
    settings.SubtotalOnly = bands.subtotalTitle->tag == 1;
    // A subtotal-only level has a zero-height header, so the tag alone marks it as shown.
    settings.Shown = bands.header->height > 0 || settings.SubtotalOnly;
    settings.TitleShift = static_cast<int>(bands.title->geometry.left);
    settings.SubtotalShift = static_cast<int>(bands.subtotalTitle->geometry.left);
    settings.TitleColor = bands.header->color;
    settings.SubtotalColor = bands.subtotal->color;
    settings.TitleFont = &bands.title->font;
    settings.SubtotalFont = &bands.subtotalTitle->font;
    settings.TimeFont = &bands.time->font;
    settings.RateFont = &bands.rate->font;
    settings.TitleAlignment = bands.title->alignment;
    settings.SubtotalAlignment = bands.subtotalTitle->alignment;
    settings.TimeAlignment = bands.time->alignment;
    settings.RateAlignment = bands.rate->alignment;
    return settings;
}

void ApplyLevelSettings(QuickRep1& report, int level, const TLevelSettings& settings, int interval, bool showTime,
                        bool showRate) {
    ReportLevel& bands = report.level(level);
    report::ReportElement& title = *bands.title;
    title.geometry.left = settings.TitleShift;
    // Keeps the title's right edge at 705: a shift of 40 gives a width of 665.
    title.geometry.width = 705 - settings.TitleShift;
    // A null font pointer leaves the element's current font.
    if (settings.TitleFont != nullptr) {
        title.font = *settings.TitleFont;
    }
    title.alignment = settings.TitleAlignment;
    bands.header->color = settings.TitleColor;

    report::ReportElement& caption = *bands.subtotalTitle;
    caption.geometry.left = settings.SubtotalShift;
    // Uses the title's left edge set above, so the caption ends at 475 only when both shifts
    // match, as ReportPage::storeLevelShift keeps them.
    caption.geometry.width = 475 - title.geometry.left;
    if (settings.SubtotalFont != nullptr) {
        caption.font = *settings.SubtotalFont;
    }
    caption.alignment = settings.SubtotalAlignment;
    bands.subtotal->color = settings.SubtotalColor;

    if (settings.TimeFont != nullptr) {
        bands.time->font = *settings.TimeFont;
    }
    bands.time->alignment = settings.TimeAlignment;
    if (settings.RateFont != nullptr) {
        bands.rate->font = *settings.RateFont;
    }
    bands.rate->alignment = settings.RateAlignment;

    title.setExpression(withDateForDay(title.expression().text()));

    // A subtotal-only level shows its group value in the caption, with a day shown as the full
    // date. Tag 1 lets ReadLevelSettings read this back.
    if (settings.SubtotalOnly) {
        caption.setExpression(withDateForDay(bands.header->groupExpression().text()));
        caption.tag = 1;
    } else {
        // Runs after the title rewrite, so a day level's title already ends in "RecordDate" and
        // gets "'Day subtotal:'".
        caption.setExpression(plainSubtotalCaption(title.expression().text(), caption.expression().text()));
        caption.tag = 0;
    }

    // The header is dropped for hidden and subtotal-only levels. Otherwise its height is font
    // height plus interval: 16 and 4 give 20.
    if (!settings.Shown || settings.SubtotalOnly) {
        bands.header->height = 0;
    } else {
        title.geometry.height = fontHeight(title.font);
        bands.header->height = static_cast<int>(title.geometry.height) + interval;
    }
    // The subtotal band stays for every shown level, including subtotal-only ones.
    if (settings.Shown) {
        caption.geometry.height = fontHeight(caption.font);
        bands.subtotal->height = static_cast<int>(caption.geometry.height) + interval;
    } else {
        bands.subtotal->height = 0;
    }
    bands.time->geometry.top = showTime ? 3 : kHiddenTop;
    bands.rate->geometry.top = showRate ? 3 : kHiddenTop;
}

// Covers only the first groupingDepth key fields, numbered by position. With keys {Project, Name}
// and depth 2, this gives project's caption as "1: …", then "2: Sub1" to "6: Sub5", then "7: …"
// for Name.
std::vector<std::string> levelTabCaptions(const std::vector<std::string>& keyFields, int groupingDepth) {
    std::vector<std::string> captions;
    const auto add = [&](const std::string& name) {
        captions.push_back(std::to_string(captions.size() + 1) + ": " + name);
    };
    for (int i = 0; i < groupingDepth && i < static_cast<int>(keyFields.size()); ++i) {
        const std::string& field = keyFields[static_cast<std::size_t>(i)];
        add(keyFieldCaption(field));
        if (field == "Project") {
            for (int sub = 1; sub < kProjectLevels; ++sub) {
                add("Sub" + std::to_string(sub));
            }
        }
    }
    return captions;
}

} // namespace kn
