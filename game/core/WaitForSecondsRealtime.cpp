/*
 * Stores a wait as an absolute end on the real-time clock, so moving the end is a plain
 * assignment.
 */
#include "game/core/WaitForSecondsRealtime.h"

#include "engine/core/Time.h"

namespace game {

WaitForSecondsRealtime::WaitForSecondsRealtime(float time) : waitTime(eng::Time::realtimeSinceStartup() + time) {}

bool WaitForSecondsRealtime::keepWaiting() const { return eng::Time::realtimeSinceStartup() < waitTime; }

void WaitForSecondsRealtime::ChangeWaitTime(float time) { waitTime = eng::Time::realtimeSinceStartup() + time; }

void WaitForSecondsRealtime::await_suspend(eng::Routine::Handle h) {
    // The lambda reads waitTime through this at each check, so ChangeWaitTime also affects a wait
    // already running.
    eng::detail::SuspendOn(h, eng::RoutineWait::While, 0, [this] { return keepWaiting(); });
}

}  // namespace game
