#pragma once

#include "platform/clock.h"

namespace kn::testing {

// A clock that stands still wherever a test puts it.
class FixedClock final : public Clock {
public:
    explicit FixedClock(LocalDateTime at) : at_(at) {}
    LocalDateTime now() const override { return at_; }
    void set(LocalDateTime at) { at_ = at; }
    void advanceDays(int days) { at_.date += days; }

private:
    LocalDateTime at_;
};

// A clock that stands at noon of the given day.
inline FixedClock clockAt(int year, int month, int day) {
    return FixedClock(LocalDateTime{makeDate(year, month, day), 12 * 3600 * 1000});
}

} // namespace kn::testing
