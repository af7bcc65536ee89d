#pragma once

namespace eng {

// Frame times are floats summed in double, so n frames land a hair under a round delay
// (3 x 0.1f < 0.3f). Every timer (waits, invokes, delayed destroys, tweens, pool delays,
// play heads) allows this slack, with this one comparison.
inline constexpr double kTimerSlack = 1e-5;

constexpr bool TimerDue(double now, double due) { return now + kTimerSlack >= due; }

}  // namespace eng
