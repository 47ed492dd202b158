#pragma once

#include "reporter/logstore/log_record.h"

#include <cstddef>
#include <string_view>

namespace kn {

inline constexpr std::string_view kTaskInstanceStartTag = "<TaskInstance>";
inline constexpr std::string_view kTaskInstanceEndTag = "</TaskInstance>";

struct ParsedTaskInstance {
    LogRecord record;
    // Some value could not be read (it is left empty), or the record names no complete day.
    bool hasUnreadableValues = false;
};

enum class TaskInstanceEnd {
    Complete, // the end tag came: the record is read
    Broken,   // the next record's start tag came first: this one was broken off
    RunsOut,  // the bytes end before either: read on, or the record is incomplete
};

struct TaskInstanceScan {
    TaskInstanceEnd end;
    std::size_t length = 0;    // bytes taken: up to and including the end tag, or up to the next start tag
    ParsedTaskInstance parsed; // for a complete record
};

// Reads one record from the bytes that follow its start tag, in one pass over its tags. Each child
// element gives the field of its name (the first one counts); Year, Month and Day are integers, the
// three times are times of day (with "AM"/"PM" or the locale's 12-hour words), Rate a number, Prolog
// and TaskId text as they stand. Name and Project pass through the value translation: no text
// gives "Undefined", the escapes are undone.
TaskInstanceScan scanTaskInstance(std::string_view bytes, TimeDesignators designators = {});

} // namespace kn
