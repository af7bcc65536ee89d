/*
 * Declares the static time queries and the plain state they read, which each Runtime holds as a
 * member. Times are handed out as float, with double variants for two of them.
 */
#pragma once

namespace eng {

// Frame time of the current runtime.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static long long frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values count as 0
    static bool inFixedTimeStep();
};

struct TimeState {
    // Running totals are double so that adding small float deltas does not lose precision as they
    // grow.
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double realtime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    long long frameCount = 0;
    // While set, Time::deltaTime() and Time::time() report fixed-step values.
    bool inFixedStep = false;
    double accumulator = 0;
    long long fixedGeneration = 0;  // counts routine resume points of fixed steps
};

}  // namespace eng
