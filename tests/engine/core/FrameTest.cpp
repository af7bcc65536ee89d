/*
 * Drives the runtime with chosen frame lengths and checks how many fixed steps each frame runs and
 * what the clock reads. Small behaviours count their FixedUpdate calls and record what Time shows
 * them, and the tests read those fields after stepping. Table tests build a fresh Runtime per case
 * on the fixture's clock, so leftover fixed-step time and time scale do not pass from one case to
 * the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

class FixedCounter : public Behaviour {
public:
    int fixed = 0;
    float seenFixedDelta = 0;
    void FixedUpdate() override {
        ++fixed;
        seenFixedDelta = Time::deltaTime();
    }
};

using Frame = eng::testing::RuntimeFixture;

// What a Start sees of the frame it runs in.
class StartWatch : public Behaviour {
public:
    // The starting values are ones the test rejects, so a Start that never ran fails the checks
    // instead of passing by default.
    float seenDelta = -1;
    bool seenFixed = true;
    int fixedBeforeStart = -1;
    int fixed = 0;
    void Start() override {
        seenDelta = Time::deltaTime();
        seenFixed = Time::inFixedTimeStep();
        fixedBeforeStart = fixed;
    }
    void FixedUpdate() override { ++fixed; }
};

TEST_F(Frame, StartRunsBeforeTheFixedStepsInTheFramesOwnTime) {
    // Frames of 0.05 s hold two fixed steps, frames of 0.01 s none (after the first).
    for (float dt : {0.05f, 0.01f}) {
        SCOPED_TRACE(dt);
        Step(0.015f);  // leaves 0.015 s in the accumulator: 0.01 more runs no step, 0.05 runs three
        auto* w = MakeObject("watch")->AddComponent<StartWatch>();
        // Both passes use the same runtime, so the order of the lengths matters: 0.015 + 0.05 =
        // 0.065 gives three steps of 0.02 and carries 0.005 into the second pass.
        Step(dt);
        EXPECT_FLOAT_EQ(w->seenDelta, dt);
        EXPECT_FALSE(w->seenFixed);
        EXPECT_EQ(w->fixedBeforeStart, 0);
        EXPECT_EQ(w->fixed, dt > 0.02f ? 3 : 0);
    }
}

TEST_F(Frame, FixedStepsPerFrameFollowTheScaledAccumulator) {
    struct Case {
        float dt;
        float scale;
        int frames;
        int expectedSteps;
    };
    // fixedDeltaTime 0.02: 0.05 s frames give 2, then 3 (0.01 carried), ...
    const Case cases[] = {
        {0.05f, 1.0f, 1, 2}, {0.05f, 1.0f, 2, 5},    {0.02f, 1.0f, 10, 10}, {1.0f / 60, 1.0f, 6, 5},
        {0.05f, 0.0f, 10, 0}, {0.05f, 0.5f, 4, 5}, {1.0f, 1.0f, 1, 16},  // capped at maximumDeltaTime 1/3
    };
    for (const Case& c : cases) {
        Runtime::Options o;
        o.clock = &clock;
        Runtime rt(o);
        GameObject* g = GameObject::Create("f");
        auto* f = g->AddComponent<FixedCounter>();
        // A frame of zero length runs Start without adding time, so the counted frames begin with
        // an empty accumulator.
        rt.Step(0.0f);  // Start
        Time::SetTimeScale(c.scale);
        // Steps follow the scaled total: four frames of 0.05 at scale 0.5 make 0.1 s, so five
        // steps. A frame of 1 s is cut to 1/3 s, which holds 16 whole steps.
        for (int i = 0; i < c.frames; ++i) rt.Step(c.dt);
        EXPECT_EQ(f->fixed, c.expectedSteps) << "dt " << c.dt << " scale " << c.scale << " frames " << c.frames;
        if (c.expectedSteps > 0) {
            EXPECT_FLOAT_EQ(f->seenFixedDelta, 0.02f);
        }
    }
}

TEST_F(Frame, TimeAdvancesScaledAndUnscaled) {
    Time::SetTimeScale(0.5f);
    Step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    Time::SetTimeScale(0.0f);
    Step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    // Only the first frame adds scaled time (0.1 * 0.5); unscaled time counts both frames.
    EXPECT_FLOAT_EQ(Time::time(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.2f);
    EXPECT_EQ(Time::frameCount(), 2);
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

}  // namespace

namespace {

// However small the fixed step, a frame ends: the steps are capped and the rest dropped.
TEST_F(Frame, ATinyFixedStepCannotHoldTheFrame) {
    struct Case {
        float step;
        int expectedSteps;
        bool warns;
    };
    const Case cases[] = {
        {0.02f, 2, false},   // 0.05 s frame: two steps
        {0.001f, 50, false},  // within the cap
        {1e-7f, Runtime::kMaxFixedStepsPerFrame, true},
        {1e-30f, Runtime::kMaxFixedStepsPerFrame, true},
        {1e-40f, Runtime::kMaxFixedStepsPerFrame, true},  // denormal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // A capture per case keeps the warning counts apart; one log for the whole loop would add
        // up the three warning cases.
        LogCapture caseLog;
        Runtime::Options o;
        o.clock = &clock;
        Runtime rt(o);
        rt.time().fixedDeltaTime = c.step;
        GameObject* g = GameObject::Create("f");
        auto* f = g->AddComponent<FixedCounter>();
        // 0.05 / 0.001 gives 50 steps, while 0.05 / 1e-7 would give 500000 and so meets the cap.
        rt.Step(0.05f);
        EXPECT_EQ(f->fixed, c.expectedSteps);
        EXPECT_EQ(caseLog.Contains(LogLevel::Warning,
                                   "Runtime: more than 1000 fixed steps fell due in one frame; the rest of the frame's "
                                   "time is dropped. Use a larger fixedDeltaTime."),
                  c.warns);
        // Said once per run.
        rt.Step(0.05f);
        EXPECT_EQ(caseLog.Count(LogLevel::Warning), c.warns ? 1 : 0);
    }
}

}  // namespace
