/*
 * Gives the present moment as a local date plus milliseconds since midnight.
 */
#include "platform/clock.h"

#include <windows.h>

namespace kn {

LocalDateTime SystemClock::now() const {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    LocalDateTime at;
    at.date = makeDate(local.wYear, local.wMonth, local.wDay);
    // For example, 01:02:03.004 gives ((1 * 60 + 2) * 60 + 3) * 1000 + 4 = 3723004.
    at.time = ((local.wHour * 60 + local.wMinute) * 60 + local.wSecond) * 1000 + local.wMilliseconds;
    return at;
}

} // namespace kn
