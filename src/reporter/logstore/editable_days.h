#pragma once

#include "platform/date_time.h"
#include "reporter/logstore/load_settings.h"

#include <cstdint>
#include <set>
#include <vector>

namespace kn {

// Why a day's log file must not be written from the record store.
enum class DayRefusal {
    None,
    Compacted, // the compaction age covers it, or its records came from its compacted day file
    NotLoaded, // outside the load range: the store holds none of its records
};

// The days whose log files the record editor may write: writing a day replaces its whole file
// with the records the store holds, which must then be all of them.
class EditableDays {
public:
    EditableDays() = default;
    // loaded and compactedDays: of the consolidation the store was loaded from.
    EditableDays(LoadRange loaded, const std::vector<Date>& compactedDays, std::int64_t compactAfterDays)
        : loaded_(loaded), compactedDays_(compactedDays.begin(), compactedDays.end()),
          compactAfterDays_(compactAfterDays) {}

    // The compaction age of the last consolidation.
    void setCompactAfterDays(std::int64_t days) { compactAfterDays_ = days; }
    std::int64_t compactAfterDays() const { return compactAfterDays_; }

    DayRefusal check(Date day, Date today) const;
    // The store's records of the day came from its compacted day file: each may stand for several.
    bool isFromCompactedFile(Date day) const { return compactedDays_.contains(day); }

private:
    LoadRange loaded_;
    std::set<Date> compactedDays_;
    std::int64_t compactAfterDays_ = 30;
};

} // namespace kn
