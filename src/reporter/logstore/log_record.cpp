#include "reporter/logstore/log_record.h"

namespace kn {

void normalizeRate(LogRecord& record) {
    if (!record.rate) {
        record.rate = 0.0;
    }
}

DerivedFields computeDerivedFields(const LogRecord& record) {
    DerivedFields derived;
    if (record.timeDelta) {
        const TimeParts parts = splitTime(*record.timeDelta);
        derived.seconds = parts.hours * 3600 + parts.minutes * 60 + parts.seconds;
        // Milliseconds count for the money, not for the seconds.
        derived.dRate = (*record.timeDelta / 1000.0) * (record.rate.value_or(0.0) / 3600.0) / 100.0;
    }
    if (record.year && record.month && record.day) {
        derived.recordDate = tryMakeDate(*record.year, *record.month, *record.day);
        derived.days = *record.year * 366 + *record.month * 31 + *record.day;
    }
    derived.compacted = record.prolog && record.prolog->find("[CMP]") != std::string::npos;
    return derived;
}

} // namespace kn
