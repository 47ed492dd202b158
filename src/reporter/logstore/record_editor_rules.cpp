/*
 * Builds the record editor's message texts and checks its inputs before a record is saved.
 * readRateText accepts only a plain number with an optional sign and exponent. rateHundredths and
 * rateBoxText convert between the rate typed in the box and the hundredths a record holds.
 * checkEditorInputs runs the "OK" checks in a fixed order and returns the first failure, so a bad
 * rate is reported before any date, tracker, project or task problem.
 */
#include "reporter/logstore/record_editor_rules.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>

namespace kn {

namespace editor_messages {

// The node text is inserted as given, with no escaping of quotes.
std::string deleteNodeQuestion(std::string_view nodeText) {
    return "Are you sure delete all records for '" + std::string(nodeText) + "'?";
}

// Each true flag appends its own reason starting with "\n - "; with both false only the heading
// line is returned.
std::string keptRecordsMessage(bool today, bool compacted) {
    std::string text = "Some records didn't delete since:";
    if (today) {
        text += "\n - Today records can't be deleted from KN Reporter while Kestrin running.\r"
                "   Please shut down Kestrin or use it for working with today records.";
    }
    if (compacted) {
        text += "\n - Compact records can't be deleted from KN Reporter.\r"
                "   Increase non compacting date range and restart KN Reporter.";
    }
    return text;
}

} // namespace editor_messages

bool isForbiddenNameSymbol(char16_t character) {
    return character == u'\\' || character == u'[' || character == u']' || character == u'<' || character == u'>';
}

std::optional<double> readRateText(std::string_view text) {
    // The pattern is static, so it is compiled once; regex_match needs the whole text to match, so
    // "1." and ".5" pass, while " 1", "1,5" and "." fail.
    static const std::regex number(R"([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)");
    const std::string whole(text);
    if (!std::regex_match(whole, number)) {
        return std::nullopt;
    }
    return std::strtod(whole.c_str(), nullptr);
}

// The number is first formatted to two decimals and read back, and then the product is rounded to
// remove binary error: 12.3 gives "12.30", and 12.3 × 100 = 1229.999… rounds to 1230.
double rateHundredths(double typed) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", typed);
    return std::round(std::strtod(text, nullptr) * 100);
}

// An empty optional shows as 0: none gives "0.00", and 1230 gives 12.3 and then "12.30".
std::string rateBoxText(std::optional<double> hundredths) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", hundredths.value_or(0) / 100);
    return text;
}

EditorCheck checkEditorInputs(const EditorInputs& inputs, Date today, const EditableDays& days,
                              const std::function<bool()>& trackerRunning) {
    // An empty box is checked as "0" and so always passes; any other text must be a plain number.
    if (!readRateText(inputs.rateText.empty() ? std::string_view("0") : inputs.rateText)) {
        return EditorCheck::Rate;
    }
    // The tracker query runs once, after the rate passes, even when the day check then fails.
    const bool running = trackerRunning();
    // Compacted and not-loaded days are reported before the tracker check.
    switch (days.check(inputs.date, today)) {
    case DayRefusal::Compacted:
        return EditorCheck::CompactedDate;
    case DayRefusal::NotLoaded:
        return EditorCheck::NotLoadedDate;
    case DayRefusal::None:
        break;
    }
    // Only today's records are blocked while the tracker runs; any other loaded, uncompacted day
    // passes.
    if (inputs.date == today && running) {
        return EditorCheck::TrackerRunning;
    }
    if (inputs.project.empty()) {
        return EditorCheck::Project;
    }
    if (inputs.task.empty()) {
        return EditorCheck::Task;
    }
    return EditorCheck::Passed;
}

} // namespace kn
