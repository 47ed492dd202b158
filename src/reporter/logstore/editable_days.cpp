#include "reporter/logstore/editable_days.h"

namespace kn {

DayRefusal EditableDays::check(Date day, Date today) const {
    // The age test holds whether compaction is enabled or not.
    if (static_cast<std::int64_t>(day) <= static_cast<std::int64_t>(today) - compactAfterDays_ ||
        compactedDays_.contains(day)) {
        return DayRefusal::Compacted;
    }
    return loaded_.contains(day) ? DayRefusal::None : DayRefusal::NotLoaded;
}

} // namespace kn
