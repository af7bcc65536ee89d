/*
 * Checks how routines, which are coroutines started on a Behaviour, advance, wait, nest, stop and
 * fail. Runner's coroutines append marks to its log as they go, so its contents after some steps
 * show how far each one got. The fixture makes one Runner for each test; StartRoutine runs a
 * routine up to its first wait, and Step or RunFor moves time on from there. Runner::log holds the
 * routines' own marks, while the fixture's log holds engine messages such as errors.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Routine.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/core/Time.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

class Runner : public Behaviour {
public:
    std::vector<std::string> log;
    RoutineHandle handle;

    Routine Timed(bool realtime) {
        log.push_back("begin");
        if (realtime) {
            co_await WaitForSecondsRealtime{0.5f};
        } else {
            co_await WaitForSeconds{0.5f};
        }
        log.push_back("end");
    }
    // The last mark, f2, comes two frames after the start, but the routine still waits once more
    // after it and ends on the third.
    Routine Frames() {
        for (int i = 0; i < 3; ++i) {
            log.push_back("f" + std::to_string(i));
            co_await NextFrame{};
        }
    }
    Routine Inner() {
        log.push_back("inner-begin");
        co_await NextFrame{};
        log.push_back("inner-end");
    }
    Routine Outer() {
        log.push_back("outer-begin");
        co_await Inner();
        log.push_back("outer-end");
    }
    // StopAllRoutines also stops the routine that is calling it. The body runs on as far as the
    // co_await and ends there, so "never" must not show up in the log.
    Routine StopsAll() {
        log.push_back("a");
        StopAllRoutines();
        co_await NextFrame{};
        log.push_back("never");
    }
    // The lambda copies the pointer and not the bool, so a test can change the flag between
    // frames; the bool has to outlive the routine.
    Routine Until(bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        log.push_back("until");
    }
    Routine Failing() {
        log.push_back("child-begin");
        co_await NextFrame{};
        throw std::runtime_error("the map is missing");
    }
    Routine Parent() {
        log.push_back("parent-begin");
        co_await Failing();
        log.push_back("parent-after-child");
        co_await NextFrame{};
        log.push_back("parent-end");
    }
    Routine Grandparent() {
        co_await Parent();
        log.push_back("grandparent-after");
    }
    Routine Fixed() {
        co_await WaitForFixedUpdate{};
        log.push_back("fixed");
    }
};

}  // namespace
ENG_REGISTER(Runner, eng::Behaviour)
namespace {

class Routines : public eng::testing::RuntimeFixture {
protected:
    Runner* r = nullptr;
    GameObject* g = nullptr;
    Routines() {
        g = MakeObject("runner");
        r = g->AddComponent<Runner>();
    }
};

TEST_F(Routines, FirstSegmentRunsAtOnce) {
    r->StartRoutine(r->Frames());
    // Calling Frames() merely builds the coroutine. f0 is here because StartRoutine runs the body
    // up to its first wait.
    EXPECT_EQ(r->log, (std::vector<std::string>{"f0"}));
    Step();
    Step();
    EXPECT_EQ(r->log, (std::vector<std::string>{"f0", "f1", "f2"}));
}

TEST_F(Routines, ScaledWaitHoldsAtTimeScaleZeroAndRealtimeDoesNot) {
    auto* other = g->AddComponent<Runner>();
    r->StartRoutine(r->Timed(false));
    other->StartRoutine(other->Timed(true));
    Time::SetTimeScale(0.0f);
    // Ten frames of 0.1 s at time scale 0: the realtime wait of 0.5 s runs out, while the scaled
    // one gains nothing.
    RunFor(1.0f, 0.1f);
    EXPECT_EQ(r->log.size(), 1u);
    EXPECT_EQ(other->log, (std::vector<std::string>{"begin", "end"}));
    Time::SetTimeScale(1.0f);
    // Scaled time reaches 0.4 s, still short of 0.5 s; the further 0.2 s below takes it past.
    RunFor(0.4f, 0.1f);
    EXPECT_EQ(r->log.size(), 1u);
    RunFor(0.2f, 0.1f);
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(Routines, NestedRoutineRunsInlineAndResumesItsCaller) {
    r->StartRoutine(r->Outer());
    EXPECT_EQ(r->log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    // One step finishes both routines: the end of Inner resumes Outer within the same frame, with
    // no extra wait.
    Step();
    EXPECT_EQ(r->log, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
}

TEST_F(Routines, StopByHandleAndStoppingTwiceOrEmptyIsHarmless) {
    RoutineHandle h = r->StartRoutine(r->Frames());
    EXPECT_TRUE(h.running());
    r->StopRoutine(h);
    r->StopRoutine(h);
    RoutineHandle empty;
    r->StopRoutine(empty);
    RunFor(0.1f);
    EXPECT_EQ(r->log, (std::vector<std::string>{"f0"}));
}

TEST_F(Routines, StopAllFromInsideARoutineEndsItAtItsNextWait) {
    r->StartRoutine(r->Frames());
    r->StartRoutine(r->StopsAll());
    RunFor(0.1f);
    EXPECT_EQ(r->log, (std::vector<std::string>{"f0", "a"}));
}

TEST_F(Routines, DeactivationStopsRoutinesButDisablingTheComponentDoesNot) {
    auto* other = MakeObject("o")->AddComponent<Runner>();
    r->StartRoutine(r->Frames());
    other->StartRoutine(other->Frames());
    // r's component is only disabled, so its routine goes on to f2; the other object is
    // deactivated, which ends its routine for good.
    r->SetEnabled(false);
    other->gameObject().SetActive(false);
    Step();
    Step();
    EXPECT_EQ(r->log, (std::vector<std::string>{"f0", "f1", "f2"}));
    EXPECT_EQ(other->log, (std::vector<std::string>{"f0"}));
    other->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(other->log, (std::vector<std::string>{"f0"})) << "a stopped routine never resumes";
}

TEST_F(Routines, StartingOnAnInactiveObjectFailsWithAnError) {
    g->SetActive(false);
    RoutineHandle h = r->StartRoutine(r->Frames());
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(r->log.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(Routines, WaitUntilIsCheckedOncePerFrame) {
    bool flag = true;
    r->StartRoutine(r->Until(&flag));
    EXPECT_TRUE(r->log.empty()) << "never completes inside the starting call";
    // Lowered before the first per-frame check, so the true value at the start must not have been
    // remembered.
    flag = false;
    Step();
    EXPECT_TRUE(r->log.empty());
    flag = true;
    Step();
    EXPECT_EQ(r->log, (std::vector<std::string>{"until"}));
}

TEST_F(Routines, WaitForFixedUpdateResumesAfterAFixedStep) {
    r->StartRoutine(r->Fixed());
    Time::SetTimeScale(0.0f);
    // At time scale 0 the frame brings no fixed step, however long it is, so the routine has to
    // keep waiting.
    Step(0.05f);
    EXPECT_TRUE(r->log.empty());
    Time::SetTimeScale(1.0f);
    Step(0.05f);
    EXPECT_EQ(r->log, (std::vector<std::string>{"fixed"}));
}

TEST_F(Routines, DestroyingTheOwnerStopsItsRoutines) {
    RoutineHandle h = r->StartRoutine(r->Frames());
    Destroy(g);
    // The destruction has taken effect by the end of this step, so only the handle is read
    // afterwards: r may point to a component that is gone. The second step lets the frame loop run
    // once more without the routine.
    Step();
    EXPECT_FALSE(h.running());
    Step();
}

TEST_F(Routines, AFailedNestedRoutineEndsEveryRoutineAwaitingItWithOneError) {
    RoutineHandle h = r->StartRoutine(r->Grandparent());
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent-begin", "child-begin"}));
    Step();
    // The first step makes Failing throw. The two further ones would give a Parent that had
    // survived the time to write its remaining marks.
    Step();
    Step();
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent-begin", "child-begin"}));
    EXPECT_FALSE(h.running());
    EXPECT_EQ(log.Count(LogLevel::Error, "Exception in routine of 'runner' (Runner): the map is missing; the routine "
                                         "and those awaiting it end"),
              1);
    // The component goes on with new routines.
    r->StartRoutine(r->Outer());
    EXPECT_EQ(r->log.back(), "inner-begin");
}

}  // namespace
