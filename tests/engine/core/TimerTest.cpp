/*
 * Checks that eight ways of starting a timer agree on the frame they fire on. FrameOfFiring starts
 * one timer, steps frames until it has fired and returns the frame number, which the first test
 * compares with a table worked out by hand for several frame lengths. Clockwork notes the frames
 * of routine and Invoke timers, EndWatch those of destruction and despawning, and a captured local
 * those of the tween calls. The second test follows a repeating timer over many periods to show
 * that its rounding to whole frames does not add up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/Tweening.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace timertest {

// Notes the frames on which its timers fire.
class Clockwork : public Behaviour {
public:
    std::vector<long long> fired;
    void Ping() { fired.push_back(Time::frameCount()); }
    Routine Scaled(float s) {
        co_await WaitForSeconds{s};
        Ping();
    }
    Routine Realtime(float s) {
        co_await WaitForSecondsRealtime{s};
        Ping();
    }
    // Invoke and InvokeRepeating are given the method as the string "Ping", so it is listed here
    // under that name.
    static void Reflect(TypeBuilder<Clockwork>& t) { t.Method("Ping", &Clockwork::Ping); }
};
ENG_REGISTER(Clockwork, eng::Behaviour)

// Notes the frame of its OnDisable (a despawn) and OnDestroy.
class EndWatch : public Behaviour {
public:
    // Static, because the component itself may be gone by the time the test asks; -1 stands for
    // not yet.
    static long long& disabledAt() {
        static long long f = -1;
        return f;
    }
    static long long& destroyedAt() {
        static long long f = -1;
        return f;
    }
    void OnDisable() override { disabledAt() = Time::frameCount(); }
    void OnDestroy() override { destroyedAt() = Time::frameCount(); }
};
ENG_REGISTER(EndWatch, eng::Behaviour)

}  // namespace timertest

namespace {

using timertest::Clockwork;
using timertest::EndWatch;

// A new kind needs a case in NameOf, a case in FrameOfFiring and an entry in the kinds array of
// the first test; without the last it would simply not be tested.
enum class Kind { WaitForSeconds, WaitForSecondsRealtime, Invoke, InvokeRepeating, DestroyDelay, DelayedCall, TweenDuration, PoolDespawn };

const char* NameOf(Kind k) {
    switch (k) {
        case Kind::WaitForSeconds: return "WaitForSeconds";
        case Kind::WaitForSecondsRealtime: return "WaitForSecondsRealtime";
        case Kind::Invoke: return "Invoke";
        case Kind::InvokeRepeating: return "InvokeRepeating";
        case Kind::DestroyDelay: return "Destroy(obj, delay)";
        case Kind::DelayedCall: return "DelayedCall";
        case Kind::TweenDuration: return "tween duration";
        case Kind::PoolDespawn: return "Pool::Despawn(obj, delay)";
    }
    return "?";
}

class Timers : public eng::testing::RuntimeFixture {
protected:
    // Starts one timer of `kind` for `delay` seconds before the first frame and steps frames
    // of `dt` until it fires; returns the frame it fired on (-1: not within 200 frames).
    long long FrameOfFiring(Kind kind, float delay, float dt) {
        // These statics outlive a runtime restart, so a frame left over from the previous case
        // would look like a timer that has already fired.
        EndWatch::disabledAt() = -1;
        EndWatch::destroyedAt() = -1;
        GameObject* g = MakeObject("clock");
        auto* c = g->AddComponent<Clockwork>();
        long long tweenFrame = -1;
        // How to ask whether the timer has fired: a negative result means no. This default reads
        // Clockwork's list; the kinds that do not go through Ping replace it below.
        std::function<long long()> firedAt = [&]() { return c->fired.empty() ? -1 : c->fired.front(); };
        switch (kind) {
            case Kind::WaitForSeconds: c->StartRoutine(c->Scaled(delay)); break;
            case Kind::WaitForSecondsRealtime: c->StartRoutine(c->Realtime(delay)); break;
            case Kind::Invoke: c->Invoke("Ping", delay); break;
            // The 1000 s rate keeps a second call out of reach: 200 frames of the longest dt used,
            // 0.1 s, cover just 20 s.
            case Kind::InvokeRepeating: c->InvokeRepeating("Ping", delay, 1000.0f); break;
            case Kind::DestroyDelay: {
                MakeObject("doomed")->AddComponent<EndWatch>();
                Destroy(GameObject::Find("doomed"), delay);
                firedAt = [] { return EndWatch::destroyedAt(); };
                break;
            }
            case Kind::DelayedCall:
                // The callback writes to a local by reference, so the frames must be stepped
                // within this function while tweenFrame is still alive.
                tween::DelayedCall(delay, [&] { tweenFrame = Time::frameCount(); });
                firedAt = [&] { return tweenFrame; };
                break;
            case Kind::TweenDuration:
                tween::Value(0.0f, 1.0f, delay, [](float) {}).OnComplete([&] { tweenFrame = Time::frameCount(); });
                firedAt = [&] { return tweenFrame; };
                break;
            case Kind::PoolDespawn: {
                GameObject tmpl("effect");
                tmpl.AddComponent<EndWatch>();
                GameObject* spawned = Pool::Spawn(tmpl, Vector3(0, 0, 0));
                Pool::Despawn(spawned, delay);
                firedAt = [] { return EndWatch::disabledAt(); };
                break;
            }
        }
        // Asks before each step, so the loop stops right after the frame that fired. The longest
        // wait in the table is 32 frames, well under the limit of 200.
        for (int frame = 0; frame < 200 && firedAt() < 0; ++frame) Step(dt);
        // Taken before Pool::Clear, so that nothing the clearing does to a watched object can
        // change the answer.
        const long long result = firedAt();
        Pool::Clear();
        return result;
    }
};

TEST_F(Timers, EveryTimerFiresOnTheFrameWhoseSummedTimeReachesItsDelay) {
    // The first frame n with n x dt >= delay, counted by hand (frame 1 is the first step).
    const struct {
        float dt;
        float delay;
        long long frame;
    } cases[] = {
        {1.0f / 60.0f, 0.3f, 18}, {1.0f / 60.0f, 0.2f, 12}, {1.0f / 60.0f, 0.5f, 30},
        {1.0f / 64.0f, 0.3f, 20}, {1.0f / 64.0f, 0.2f, 13}, {1.0f / 64.0f, 0.5f, 32},
        {0.02f, 0.3f, 15},        {0.02f, 0.2f, 10},        {0.02f, 0.5f, 25},
        {0.1f, 0.3f, 3},          {0.1f, 0.2f, 2},          {0.1f, 0.5f, 5},
    };
    // Delays that are whole multiples of dt are the delicate cases. As floats, 3 x 0.1 is about
    // 0.3000000045 and 0.3 is about 0.3000000119, so a plain comparison in higher precision would
    // fire on frame 4, where the table asks for 3.
    const Kind kinds[] = {Kind::WaitForSeconds, Kind::WaitForSecondsRealtime, Kind::Invoke, Kind::InvokeRepeating,
                          Kind::DestroyDelay,   Kind::DelayedCall,            Kind::TweenDuration, Kind::PoolDespawn};
    for (const auto& c : cases) {
        for (Kind k : kinds) {
            SCOPED_TRACE(std::string(NameOf(k)) + " of " + std::to_string(c.delay) + " s, frames of " +
                         std::to_string(c.dt) + " s");
            RestartRuntime();
            // The result is measured from the count at the start, so it equals the number of steps
            // taken.
            const long long started = Time::frameCount();
            EXPECT_EQ(FrameOfFiring(k, c.delay, c.dt) - started, c.frame);
        }
    }
}

TEST_F(Timers, InvokeRepeatingCallsAtFirstPlusKTimesTheRate) {
    // 0.1 s, then every 0.1 s: over 0.5 s of 1/64 s frames, calls at 0.1 .. 0.5 s.
    auto* c = MakeObject("clock")->AddComponent<Clockwork>();
    c->InvokeRepeating("Ping", 0.1f, 0.1f);
    RunFor(0.5f, 1.0f / 64.0f);
    // Due at 0.1, 0.2, 0.3, 0.4, 0.5 s: frames ceil(k x 6.4) = 7, 13, 20, 26, 32.
    EXPECT_EQ(c->fired, (std::vector<long long>{7, 13, 20, 26, 32}));
    // No drift over a long run: 1000 calls of 0.1 s land on frame 6400 exactly.
    c->CancelInvoke();
    c->fired.clear();
    c->InvokeRepeating("Ping", 0.1f, 0.1f);
    const long long start = Time::frameCount();
    RunFor(100.0f, 1.0f / 64.0f);
    // Each call has to be timed from the start and not from the previous call. Waiting 0.1 s anew
    // after each firing would take 7 frames every time and give just 914 calls in 6400 frames.
    ASSERT_EQ(c->fired.size(), 1000u);
    EXPECT_EQ(c->fired.back() - start, 6400);
}

}  // namespace
