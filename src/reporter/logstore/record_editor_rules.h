#pragma once

#include "platform/date_time.h"
#include "reporter/logstore/editable_days.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kn {

// The messages of record editing, word for word.
namespace editor_messages {
inline constexpr char kCompactedEdit[] =
    "This record is compacted and can not be edited.\nIncrease uncompacting days range "
    "and restart KN Reporter for change this one.";
inline constexpr char kCompactedDelete[] =
    "This record is compacted and can not be deleted.\nIncrease uncompacting days "
    "range and restart KN Reporter for delete this one.";
inline constexpr char kNoLinkedRecord[] = "LogDataset does not contain linked record";
inline constexpr char kNoLinkedRecordAgain[] = "LogDataset do not contain linked record";
inline constexpr char kNoDisplayRecord[] = "DisplayLog do not contain linked record";
inline constexpr char kTrackerRunning[] =
    "You can not change today records from KN Reporter while Kestrin running.\rPlease "
    "shut down Kestrin or use it for working with today records.";
inline constexpr char kBadRate[] = "Please type correct rate";
inline constexpr char kCompactedDate[] =
    "Records for this date compacted and can not be edited.\nIncrease uncompacting "
    "days range and restart KN Reporter for change this one.";
// A day outside the load range: writing it would replace its day log file by the records loaded.
inline constexpr char kNotLoadedDate[] =
    "Records for this date are not loaded and can not be edited.\nIncrease the range "
    "of loaded days and restart KN Reporter for change this one.";
inline constexpr char kNoProject[] = "Please define the Project";
inline constexpr char kNoTask[] = "Please define the Task name";
inline constexpr char kProjectSymbols[] = "You can't use symbols '\\', '[', ']', '<', '>' in project name";
inline constexpr char kTaskSymbols[] = "You can't use symbols '\\', '[', ']', '<', '>' in task name";
// A character that the day files' code page cannot hold.
inline constexpr char kProjectCharacter[] = "You can't use this character in project name";
inline constexpr char kTaskCharacter[] = "You can't use this character in task name";
std::string deleteNodeQuestion(std::string_view nodeText);
std::string keptRecordsMessage(bool today, bool compacted);
} // namespace editor_messages

// The symbols that names must not hold: they would break the day file's tags and the project paths.
bool isForbiddenNameSymbol(char16_t character);

// The rate box's text as a number: optional sign, digits with "." as decimal point, optional
// exponent, nothing else. Nothing for any other text.
std::optional<double> readRateText(std::string_view text);
// The rate in hundredths: the number brought to two decimals, times 100.
double rateHundredths(double typed);
// A record's rate in the box: the hundredths as currency units with two decimals and "." ("0.00"
// for none).
std::string rateBoxText(std::optional<double> hundredths);

// The record editor's "OK" checks, in their order. The first failure names its message and the
// control that takes the focus.
enum class EditorCheck { Passed, Rate, CompactedDate, NotLoadedDate, TrackerRunning, Project, Task };
struct EditorInputs {
    std::string_view rateText; // an empty box counts as "0"
    Date date = 0;
    std::string_view project;
    std::string_view task;
};
EditorCheck checkEditorInputs(const EditorInputs& inputs, Date today, const EditableDays& days,
                              const std::function<bool()>& trackerRunning);

} // namespace kn
