#include "reporter/logstore/log_record.h"

#include <cstdint>
#include <limits>

namespace kn {

void normalizeRate(LogRecord& record) {
    if (!record.rate) {
        record.rate = 0.0;
    }
}

DerivedFields computeDerivedFields(const DerivationInputs& inputs) {
    DerivedFields derived;
    if (inputs.timeDelta) {
        const TimeParts parts = splitTime(*inputs.timeDelta);
        derived.seconds = parts.hours * 3600 + parts.minutes * 60 + parts.seconds;
        // Milliseconds count for the money, not for the seconds.
        derived.dRate = (*inputs.timeDelta / 1000.0) * (inputs.rate / 3600.0) / 100.0;
    }
    if (inputs.year && inputs.month && inputs.day) {
        derived.recordDate = tryMakeDate(*inputs.year, *inputs.month, *inputs.day);
        // Wide enough for any stored numbers; a day number that does not fit the field stays empty.
        const std::int64_t days = std::int64_t{*inputs.year} * 366 + std::int64_t{*inputs.month} * 31 + *inputs.day;
        if (days >= std::numeric_limits<int>::min() && days <= std::numeric_limits<int>::max()) {
            derived.days = static_cast<int>(days);
        }
    }
    derived.compacted = inputs.prolog.find("[CMP]") != std::string_view::npos;
    return derived;
}

DerivedFields computeDerivedFields(const LogRecord& record) {
    return computeDerivedFields(
        DerivationInputs{record.year, record.month, record.day, record.timeDelta, record.rate.value_or(0.0),
                         record.prolog ? std::string_view(*record.prolog) : std::string_view()});
}

} // namespace kn
