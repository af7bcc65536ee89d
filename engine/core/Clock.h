#pragma once
#include <cstdint>

namespace eng {

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
};

// The only door to the wall clock; tests replace it.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds on a monotonic clock, for the real frame delta.
    virtual double MonotonicSeconds() = 0;
    virtual DateTime LocalNow() = 0;
    // 100-nanosecond ticks since 0001-01-01 (local time).
    virtual int64_t Ticks() = 0;
};

class SystemClock final : public Clock {
public:
    double MonotonicSeconds() override;
    DateTime LocalNow() override;
    int64_t Ticks() override;
};

// A clock that only moves when told to.
class ManualClock final : public Clock {
public:
    double seconds = 0;
    DateTime now{2026, 1, 1, 12, 0, 0, 0};
    void Advance(double s) { seconds += s; }
    double MonotonicSeconds() override { return seconds; }
    DateTime LocalNow() override { return now; }
    int64_t Ticks() override;
};

// Days-from-civil arithmetic shared by both clocks.
int64_t TicksFromDateTime(const DateTime& dt);

}  // namespace eng
