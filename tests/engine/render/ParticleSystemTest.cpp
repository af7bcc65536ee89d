/*
 * Runs particle systems through simulated frames and checks births, deaths, stopping and the
 * callback or action that follows a stop. MakeSystem gives the tests one common setup, whose
 * fields a test changes before it steps. Time moves only through Step and RunFor, mostly in steps
 * of 0.05 s, so expected counts can be worked out from birth times and lifetimes. A plain stop
 * ends births first and counts as stopped only once the last particle is gone; the callback comes
 * during a step, not inside Stop or Clear.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

// Counts the stop callbacks and keeps the frame of the latest, so a test can tell a missing call
// from a late or repeated one. It has to sit on the same object as the system.
class StopListener : public Behaviour {
public:
    int calls = 0;
    long long frame = -1;
    void OnParticleSystemStopped() override {
        ++calls;
        frame = Time::frameCount();
    }
};

class Particles : public eng::testing::RuntimeFixture {
protected:
    // A system that emits 10 a second with 0.5 s lives, set up before its first step.
    ParticleSystem* MakeSystem(bool loop, GameObject* parent = nullptr) {
        GameObject* g = MakeObject("Effect");
        if (parent) g->transform().SetParent(&parent->transform());
        auto* ps = g->AddComponent<ParticleSystem>();
        ps->main.duration = 1.0f;
        ps->main.loop = loop;
        ps->main.startLifetime = 0.5f;
        // Without this action a StopListener would not be told; tests of the other actions
        // overwrite it.
        ps->main.stopAction = ParticleSystemStopAction::Callback;
        ps->emission.rateOverTime = 10.0f;
        return ps;
    }
    // Two steps make one birth interval at 10 a second, and ten steps make one lifetime.
    static constexpr float kDt = 0.05f;
};

TEST_F(Particles, ANonLoopingSystemStopsAfterDurationPlusLifetime) {
    ParticleSystem* ps = MakeSystem(false);
    auto* listener = ps->gameObject().AddComponent<StopListener>();
    EXPECT_TRUE(ps->isPlaying());  // playOnAwake
    // Births at 0.1, 0.2, ... 1.0 s; the last one dies at 1.0 + 0.5 = 1.5 s, frame 30.
    for (int frame = 1; frame <= 29; ++frame) {
        Step(kDt);
        EXPECT_TRUE(ps->isPlaying()) << "frame " << frame;
        EXPECT_EQ(listener->calls, 0) << "frame " << frame;
    }
    // At frame 29 the time is 1.45 s: births ended at 1.0 s, and only the particle born then is
    // still alive.
    EXPECT_FALSE(ps->isEmitting());  // past the duration
    EXPECT_EQ(ps->particleCount(), 1);
    Step(kDt);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(listener->calls, 1);
    EXPECT_EQ(listener->frame, Time::frameCount());
    // Another 20 steps show that the callback is not repeated while the system stays stopped.
    RunFor(1.0f, kDt);
    EXPECT_EQ(listener->calls, 1);
}

TEST_F(Particles, ParticleCountFollowsBirthsAndDeaths) {
    ParticleSystem* ps = MakeSystem(true);
    struct Sample {
        int frame;  // 0.05 s each
        int count;
    };
    // Alive at time t: births k / 10 with t - 0.5 < k / 10 <= t.
    const Sample samples[] = {{1, 0}, {2, 1}, {6, 3}, {10, 5}, {11, 5}, {12, 5}, {20, 5}, {30, 5}};
    int frame = 0;
    for (const Sample& s : samples) {
        while (frame < s.frame) {
            Step(kDt);
            ++frame;
        }
        EXPECT_EQ(ps->particleCount(), s.count) << "frame " << s.frame;
    }
    EXPECT_TRUE(ps->isEmitting());  // looping goes on
}

TEST_F(Particles, StopLetsTheLastParticleDieThenCallsBack) {
    ParticleSystem* ps = MakeSystem(true);
    auto* listener = ps->gameObject().AddComponent<StopListener>();
    RunFor(0.3f, kDt);  // births at 0.1, 0.2, 0.3
    ASSERT_EQ(ps->particleCount(), 3);
    ps->Stop();
    // Emitting and playing part here: births end at once, while the system plays on for its three
    // living particles.
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    // Deaths at 0.6 (frame 12), 0.7 (14) and 0.8 (16); no births after the stop.
    const int counts[] = {3, 3, 3, 3, 3, 2, 2, 1, 1, 0};  // frames 7..16
    for (int i = 0; i < 10; ++i) {
        Step(kDt);
        EXPECT_EQ(ps->particleCount(), counts[i]) << "frame " << 7 + i;
        EXPECT_EQ(listener->calls, i == 9 ? 1 : 0) << "frame " << 7 + i;
    }
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(Particles, StopWithClearStopsAtOnceAndCallsBackNextStep) {
    ParticleSystem* ps = MakeSystem(true);
    auto* listener = ps->gameObject().AddComponent<StopListener>();
    RunFor(0.3f, kDt);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    // Stop itself does not call the listener, even though nothing is left alive; the call waits
    // for the next step.
    EXPECT_EQ(listener->calls, 0);
    Step(kDt);
    EXPECT_EQ(listener->calls, 1);
    Step(kDt);
    EXPECT_EQ(listener->calls, 1);
    ps->Stop();  // stopping a stopped system is nothing
    Step(kDt);
    EXPECT_EQ(listener->calls, 1);
}

TEST_F(Particles, ClearRemovesParticlesButKeepsPlaying) {
    ParticleSystem* ps = MakeSystem(true);
    auto* listener = ps->gameObject().AddComponent<StopListener>();
    RunFor(0.3f, kDt);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isEmitting());
    RunFor(0.1f, kDt);
    // Clear leaves the clock alone: births go on at 0.4, as if nothing had been removed.
    EXPECT_EQ(ps->particleCount(), 1);  // the birth at 0.4

    // Clearing a stopping system ends it: it has nothing left to wait for.
    ps->Stop();
    ps->Clear();
    EXPECT_EQ(listener->calls, 0);
    Step(kDt);
    EXPECT_EQ(listener->calls, 1);
}

TEST_F(Particles, StopActionsDisableOrDestroyTheObject) {
    ParticleSystem* disabling = MakeSystem(false);
    disabling->main.stopAction = ParticleSystemStopAction::Disable;
    disabling->main.duration = 0.1f;
    // With no births, the duration alone decides when the system stops: 0.1 s, or two steps.
    disabling->emission.rateOverTime = 0.0f;
    ParticleSystem* destroying = MakeSystem(false);
    destroying->main.stopAction = ParticleSystemStopAction::Destroy;
    destroying->main.duration = 0.1f;
    destroying->emission.rateOverTime = 0.0f;
    // The reference turns false when its object is destroyed, so it can be tested afterwards where
    // a plain pointer could not.
    Ref<GameObject> destroyed(&destroying->gameObject());
    int stops = 0;
    // onStopped is raised whatever the stop action; this system has Disable, not Callback.
    disabling->onStopped.Add([&](ParticleSystem&) { ++stops; });
    Step(kDt);
    EXPECT_TRUE(disabling->gameObject().activeSelf());
    Step(kDt);  // duration 0.1 over, nothing alive
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(disabling->gameObject().activeSelf());
    EXPECT_FALSE(destroyed);

    // Activated again by a pool, it plays again.
    disabling->gameObject().SetActive(true);
    EXPECT_TRUE(disabling->isPlaying());
    // The handler holds a reference to the local stops, so it is taken off before that variable
    // ends.
    disabling->onStopped.Clear();
}

TEST_F(Particles, BurstsFireOncePerCycleAndDisabledEmissionBearsNothing) {
    ParticleSystem* ps = MakeSystem(true);
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, 3}, {0.5f, 2}};
    // Two seconds outlast a whole cycle of 1 s, so particles of successive bursts add up: 3, then
    // 3 + 2 = 5, then 5 + 3 = 8.
    ps->main.startLifetime = 2.0f;
    Step(kDt);
    EXPECT_EQ(ps->particleCount(), 3);
    RunFor(0.5f, kDt);  // to 0.55
    EXPECT_EQ(ps->particleCount(), 5);
    RunFor(0.5f, kDt);  // to 1.05: the next cycle's time-0 burst
    EXPECT_EQ(ps->particleCount(), 8);

    ps->emission.enabled = false;
    RunFor(1.0f, kDt);  // to 2.05: the first three have died, nothing new
    // Of the 8, the three born at time 0 reach their 2 s; the 2 from 0.5 s and the 3 from the
    // second cycle remain. Disabled emission bears nothing, but the system still counts as
    // emitting.
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(Particles, PlayAndStopReachChildSystems) {
    GameObject* root = MakeObject("Root");
    ParticleSystem* parent = MakeSystem(true, root);
    ParticleSystem* child = MakeSystem(true, &parent->gameObject());
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    // The first argument says whether child systems are included. False starts the parent alone,
    // while the plain Play below reaches the child as well.
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    // The child keeps emitting, since this stop is for the parent only.
    parent->Stop(false);
    EXPECT_FALSE(parent->isEmitting());
    EXPECT_TRUE(child->isEmitting());
}

TEST_F(Particles, TimeScaleAndUnscaledTime) {
    ParticleSystem* scaled = MakeSystem(true);
    ParticleSystem* unscaled = MakeSystem(true);
    unscaled->main.useUnscaledTime = true;
    ParticleSystem* fast = MakeSystem(true);
    fast->main.simulationSpeed = 2.0f;
    // At scale 0 the scaled clock stands still for 0.3 s, while the unscaled system has its births
    // at 0.1, 0.2 and 0.3. Simulation speed does not help the fast one here: twice nothing is
    // nothing.
    Time::SetTimeScale(0.0f);
    RunFor(0.3f, kDt);
    EXPECT_EQ(scaled->particleCount(), 0);
    EXPECT_FLOAT_EQ(scaled->time(), 0.0f);
    EXPECT_EQ(unscaled->particleCount(), 3);
    Time::SetTimeScale(1.0f);
    RunFor(0.2f, kDt);
    // Only the 0.2 s after the scale returned to 1 count, which gives births at 0.1 and 0.2.
    EXPECT_EQ(scaled->particleCount(), 2);
    EXPECT_EQ(fast->particleCount(), 4);  // 0.4 s simulated: births at 0.1 .. 0.4
}

TEST_F(Particles, ParticlesMoveFallAndChangeOverTheirLife) {
    ParticleSystem* ps = MakeSystem(true);
    // No births by rate, so the particles are just those made by Emit, and their indexes are
    // known.
    ps->emission.rateOverTime = 0.0f;
    ps->main.startSpeed = 2.0f;
    ps->main.startSize = 4.0f;
    ps->main.gravityModifier = 1.0f;
    ps->main.startLifetime = 1.0f;
    ps->shape.direction = Vector3(1.0f, 0.0f, 0.0f);
    ps->sizeOverLifetime.enabled = true;
    // The curve is a factor on startSize, falling from 1 at birth to 0 at the end of the life.
    ps->sizeOverLifetime.size = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    ps->transform().SetPosition(Vector3(1.0f, 1.0f, 0.0f));
    ps->Emit(1);
    ASSERT_EQ(ps->particleCount(), 1);
    Step(0.25f);
    // Read p only before the next Emit, which adds to the list it was taken from.
    const auto& p = ps->particles()[0];
    EXPECT_FLOAT_EQ(p.age, 0.25f);
    EXPECT_FLOAT_EQ(p.position.x, 1.5f);                 // 2 units/s for 0.25 s
    EXPECT_FLOAT_EQ(p.velocity.y, -9.81f * 0.25f);       // gravity
    EXPECT_FLOAT_EQ(ps->SizeOf(p), 3.0f);                // 4 x (1 - 0.25)
    // Turned half about y, the system throws to the left.
    ps->transform().SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    ps->Emit(1);
    // The first particle is still alive at 0.25 s of its 1 s, so the new one has index 1. The
    // rotation brings rounding, hence a tolerance.
    EXPECT_NEAR(ps->particles()[1].velocity.x, -2.0f, 1e-5f);
}

TEST_F(Particles, DeactivationClearsWithoutCallback) {
    ParticleSystem* ps = MakeSystem(true);
    auto* listener = ps->gameObject().AddComponent<StopListener>();
    RunFor(0.3f, kDt);
    ps->gameObject().SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    // Half a second would be ample for a pending callback to arrive; deactivation leaves none
    // behind.
    RunFor(0.5f, kDt);
    EXPECT_EQ(listener->calls, 0);
    // The flag is read again at each activation, so clearing it now keeps the system silent when
    // the object comes back.
    ps->main.playOnAwake = false;
    ps->gameObject().SetActive(true);
    EXPECT_FALSE(ps->isPlaying());
}

}  // namespace

namespace {

TEST_F(Particles, AliveWhileNotStoppedOrParticlesAreLeftChildrenIncluded) {
    ParticleSystem* parent = MakeSystem(false);
    ParticleSystem* child = MakeSystem(true, &parent->gameObject());
    // The child is cleared alone, before the first step, so that the parent's answers below rest
    // on the parent itself.
    child->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    Step(kDt);
    EXPECT_TRUE(child->isStopped());
    EXPECT_FALSE(child->IsAlive(false));
    // At 0.05 s no particle has been born yet; not being stopped is enough to be alive.
    EXPECT_TRUE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true));

    // The parent's last particle dies on frame 30 (births to 1.0 s, lives of 0.5 s).
    for (int frame = 2; frame <= 29; ++frame) Step(kDt);
    EXPECT_FALSE(parent->isEmitting());
    EXPECT_TRUE(parent->IsAlive(false));  // no births, one particle left
    Step(kDt);
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_FALSE(parent->IsAlive(true));
    // Leaving out the argument is not the same as passing true, which gives false here.
    EXPECT_TRUE(parent->IsAlive());  // the object itself lives on

    child->Play(false);
    // The stopped parent counts as alive through its playing child, but only when children are
    // asked for.
    EXPECT_TRUE(parent->IsAlive(true));
    EXPECT_FALSE(parent->IsAlive(false));
    child->Pause(false);
    EXPECT_TRUE(child->IsAlive(false));  // paused is not stopped
}

}  // namespace
