#pragma once

#include "platform/date_time.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace kn {

class CompactionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Merges the record lines of one day log file: the records of one project and task (letter case
// aside) become one line that keeps the first record's fields, takes the last record's TimeEnd
// and the sum of the group's TimeDelta (only the part beyond whole days), and holds "[CMP]" as its
// Prolog. Lines come out in the order their groups first appear, each ended by CR LF; blank lines
// are left out, and a line that is no whole record (broken off) is kept as it is. Spent times may
// carry the locale's 12-hour words. Throws CompactionError when a spent time of a merged record
// cannot be read.
std::string compactDayLines(std::string_view dayFileContent, TimeDesignators designators = {});

} // namespace kn
