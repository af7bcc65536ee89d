/*
 * Answers the static time queries from the TimeState of the runtime current at the moment of the
 * call; nothing is cached here.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace eng {

namespace {
TimeState& T() { return Runtime::Current().time(); }
}

// In a fixed step the caller gets the step length, 0.02 by default, however long the frame was.
float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // Zero, negative and NaN values fail this test and leave the old step in place.
    if (seconds > 0.0f) T().fixedDeltaTime = seconds;
}
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0.0f) T().maximumDeltaTime = seconds;
}
float Time::time() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtime); }
// Stays on frame time even inside a fixed step, where time() switches to fixedTime.
double Time::timeAsDouble() { return T().time; }
double Time::unscaledTimeAsDouble() { return T().unscaledTime; }
long long Time::frameCount() { return T().frameCount; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0.0f ? 0.0f : scale; }
bool Time::inFixedTimeStep() { return T().inFixedStep; }

}  // namespace eng
