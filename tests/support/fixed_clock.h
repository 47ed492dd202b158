#pragma once

#include "platform/clock.h"

namespace kn::testing {

// A clock that stands at noon of the given day.
inline FixedClock clockAt(int year, int month, int day) {
    return FixedClock(LocalDateTime{makeDate(year, month, day), 12 * 3600 * 1000});
}

} // namespace kn::testing
