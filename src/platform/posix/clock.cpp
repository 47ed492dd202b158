/*
 * Returns the current local date together with the milliseconds since local midnight, both taken
 * from the same clock reading.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace kn {

LocalDateTime SystemClock::now() const {
    using namespace std::chrono;
    const auto nowPoint = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(nowPoint);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The fraction comes from the same time point as the seconds, so the two stay consistent.
    const auto millis = duration_cast<milliseconds>(nowPoint.time_since_epoch()).count() % 1000;
    LocalDateTime at;
    at.date = makeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // Example: 13:05:07.250 gives ((13*60+5)*60+7)*1000+250 = 47107250.
    at.time = ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 + static_cast<TimeMs>(millis);
    return at;
}

} // namespace kn
