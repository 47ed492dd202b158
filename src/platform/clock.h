#pragma once

#include "platform/date_time.h"

namespace kn {

// "Today", the compaction age and the load range all depend on the clock, so it is injected.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() const = 0;
    Date today() const { return now().date; }
};

class SystemClock final : public Clock {
public:
    LocalDateTime now() const override;
};

} // namespace kn
