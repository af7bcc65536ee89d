/*
 * Checks a wait that runs on real time, first by polling it and then by awaiting it inside
 * routines. RealtimeWaiter raises a flag after each wait, and the tests advance frames by exact
 * quarter seconds so that the end is hit precisely.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "game/core/WaitForSecondsRealtime.h"
#include "tests/game/GameFixture.h"

namespace {

class RealtimeWaiter : public eng::Behaviour {
public:
    // Awaits one wait object twice; ChangeWaitTime must come between, because the first end time
    // has already passed.
    eng::Routine Twice() {
        game::WaitForSecondsRealtime wait(1.0f);
        co_await wait;
        firstDone = true;
        wait.ChangeWaitTime(0.5f);
        co_await wait;
        secondDone = true;
    }
    eng::Routine Temporary() {
        // The temporary lives in the coroutine frame until the full expression ends, so it
        // survives the suspension.
        co_await game::WaitForSecondsRealtime(0.5f);
        secondDone = true;
    }
    bool firstDone = false;
    bool secondDone = false;
};

class WaitForSecondsRealtimeTest : public game::testing::GameFixture {};

TEST_F(WaitForSecondsRealtimeTest, KeepsWaitingUntilTheRealEndTime) {
    game::WaitForSecondsRealtime wait(1.0f);
    EXPECT_EQ(wait.waitTime, 1.0f);
    EXPECT_TRUE(wait.keepWaiting());
    RunFor(0.75f, 0.25f);
    EXPECT_TRUE(wait.keepWaiting());
    Step(0.25f);
    EXPECT_FALSE(wait.keepWaiting());
    wait.ChangeWaitTime(0.5f);
    // waitTime is an end point on the real clock, not a duration: 1 s at first, then 1.5 s.
    EXPECT_EQ(wait.waitTime, 1.5f);
    EXPECT_TRUE(wait.keepWaiting());
}

TEST_F(WaitForSecondsRealtimeTest, ARoutineWaitsOneRealSecondWhileGameTimeStands) {
    auto* waiter = MakeObject("Loading")->AddComponent<RealtimeWaiter>();
    // Game time stands still, so a wait counting scaled time would never end.
    eng::Time::SetTimeScale(0.0f);
    waiter->StartRoutine(waiter->Twice());
    RunFor(0.75f, 0.25f);
    EXPECT_FALSE(waiter->firstDone);
    Step(0.25f);  // real time reaches 1 s
    EXPECT_TRUE(waiter->firstDone);
    EXPECT_EQ(eng::Time::time(), 0.0f);

    // The same wait, moved, is waited on again.
    Step(0.25f);
    EXPECT_FALSE(waiter->secondDone);
    Step(0.25f);
    EXPECT_TRUE(waiter->secondDone);
}

TEST_F(WaitForSecondsRealtimeTest, ATemporaryWaitWorksToo) {
    auto* waiter = MakeObject("Loading")->AddComponent<RealtimeWaiter>();
    waiter->StartRoutine(waiter->Temporary());
    Step(0.25f);
    EXPECT_FALSE(waiter->secondDone);
    Step(0.25f);
    EXPECT_TRUE(waiter->secondDone);
}

}  // namespace
