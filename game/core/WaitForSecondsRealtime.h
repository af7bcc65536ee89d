#pragma once
#include "engine/core/Routine.h"

namespace game {

// A wait on real time since start-up, so it runs on while game time is stopped. Unlike
// eng::WaitForSecondsRealtime it keeps its end time, which can be moved and waited on again:
//   WaitForSecondsRealtime wait(1.6f); co_await wait; wait.ChangeWaitTime(0.5f); co_await wait;
// A routine resumes on the first frame, after the one it began waiting in, at which
// keepWaiting() is false. The object must outlive the wait (a temporary in the co_await does).
class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float time);

    bool keepWaiting() const;
    // Ends the wait time seconds from now.
    void ChangeWaitTime(float time);

    // Real time since start-up at which the wait ends.
    float waitTime = 0.0f;

    bool await_ready() const noexcept { return false; }
    void await_suspend(eng::Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace game
