/*
 * Reads the system clocks and turns calendar dates into 100-nanosecond ticks. Both clocks get
 * their ticks from TicksFromDateTime, which counts whole days first and then adds the time of day.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace eng {

namespace {
// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the year before, which puts the leap day last.
    y -= m <= 2;
    // Rounds down for negative years too, so yoe stays within 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: 1 April gives (153 * 1 + 2) / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era 4 gives 584388 and doe is 135080; their sum less 719468 is 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kDaysFrom0001To1970 = 719162;
}  // namespace

int64_t TicksFromDateTime(const DateTime& dt) {
    int64_t days = DaysFromCivil(dt.year, static_cast<unsigned>(dt.month), static_cast<unsigned>(dt.day)) +
                   kDaysFrom0001To1970;
    int64_t seconds = days * 86400 + dt.hour * 3600 + dt.minute * 60 + dt.second;
    return seconds * kTicksPerSecond + static_cast<int64_t>(dt.millisecond) * 10'000;
}

double SystemClock::MonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

DateTime SystemClock::LocalNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    DateTime dt;
    dt.year = tm.tm_year + 1900;
    dt.month = tm.tm_mon + 1;
    dt.day = tm.tm_mday;
    dt.hour = tm.tm_hour;
    dt.minute = tm.tm_min;
    dt.second = tm.tm_sec;
    dt.millisecond = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return dt;
}

int64_t SystemClock::Ticks() { return TicksFromDateTime(LocalNow()); }

// Advance moves the ticks although now stays put: 1.5 seconds add 15,000,000.
int64_t ManualClock::Ticks() { return TicksFromDateTime(now) + static_cast<int64_t>(seconds * kTicksPerSecond); }

}  // namespace eng
