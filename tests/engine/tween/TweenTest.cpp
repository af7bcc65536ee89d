/*
 * Drives tweens through whole runtime frames and checks values, callback counts and lifetimes
 * after a known number of steps. A tween is made through the shortcuts, is stepped once per frame,
 * reads its start value when it actually starts, and then writes through its setter until it ends,
 * is killed or loses its target. Expected numbers follow from 0.1 s frames, so a duration of 1 s
 * means ten of them. Values on the way are compared within a tolerance, while end values are
 * mostly compared exactly. Later tests cover work done from inside callbacks and from other
 * systems in mid-frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweening.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

// Frames of 0.1 s; tweens made before the first step start at time 0.
class Tweens : public eng::testing::RuntimeFixture {
protected:
    // The expected values in these tests are worked out for this step, so changing it changes
    // nearly all of them.
    static constexpr float kDt = 0.1f;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step(kDt);
    }
    // Both lambdas hold v by reference, so the variable must stay at the same address for as long
    // as the tween may run. The current value is read through the getter, which lets a test change
    // v before the start.
    Tween& FloatTween(float& v, float end, float duration) {
        return tween::To<float>([&v] { return v; }, [&v](float x) { v = x; }, end, duration);
    }
};

// Tweens share pooled memory: killing some and making others in their place leaves every
// survivor's values alone.
TEST_F(Tweens, ManyKilledAndRemadeLeaveTheOthersRunning) {
    constexpr int kCount = 300;
    // Sized up front and never grown, because the float tweens keep references to the elements.
    std::vector<float> v(kCount, 0.0f);
    std::vector<Vector3> p(kCount, Vector3(0, 0, 0));
    std::vector<int> ids;
    for (int i = 0; i < kCount; ++i) {
        // The two kinds are made in turn, so their closures, which differ in size and type, lie
        // interleaved when half of the floats are killed.
        ids.push_back(FloatTween(v[static_cast<size_t>(i)], 10.0f, 1.0f).id());
        tween::To<Vector3>([&p, i] { return p[static_cast<size_t>(i)]; },
                           [&p, i](Vector3 x) { p[static_cast<size_t>(i)] = x; }, Vector3(0, 4, 0), 1.0f);
    }
    for (int i = 0; i < kCount; i += 2) EXPECT_TRUE(tween::Kill(ids[static_cast<size_t>(i)]));
    // One frame between killing and remaking proves that the survivors still write to their own
    // elements.
    Frames(1);
    // The even floats were killed before they ran; the rest are a tenth of the way.
    EXPECT_EQ(v[0], 0.0f);
    EXPECT_NEAR(v[1], 1.0f, 1e-4f);
    EXPECT_NEAR(p[0].y, 0.4f, 1e-4f);
    // The new tweens start at 0 and aim for 20 instead of 10, so a slot that kept its old values
    // would show in the final check.
    for (int i = 0; i < kCount; i += 2) FloatTween(v[static_cast<size_t>(i)], 20.0f, 1.0f);
    // The survivors need 9 more frames and the remade ones 10, which leaves one to spare.
    Frames(11);  // past the end of both kinds
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(v[static_cast<size_t>(i)], i % 2 == 0 ? 20.0f : 10.0f) << i;
        EXPECT_EQ(p[static_cast<size_t>(i)].y, 4.0f) << i;
    }
    // Finished and killed tweens must both leave the active count, or it would not return to zero.
    EXPECT_EQ(runtime().System<TweenSystem>().activeCount(), 0);
}

TEST_F(Tweens, LinearValueFollowsElapsedTime) {
    float v = 10.0f;
    int completes = 0;
    FloatTween(v, 20.0f, 1.0f).OnComplete([&] { ++completes; });
    Frames(1);
    EXPECT_NEAR(v, 11.0f, 1e-4f);  // 10 + 10 * 0.1
    Frames(4);
    EXPECT_NEAR(v, 15.0f, 1e-4f);  // 10 + 10 * 0.5
    EXPECT_EQ(completes, 0);
    Frames(5);
    EXPECT_EQ(v, 20.0f);  // the end is written exactly
    EXPECT_EQ(completes, 1);
    // Extra frames after the end show that completion is reported once and not again.
    Frames(3);
    EXPECT_EQ(completes, 1);
}

TEST_F(Tweens, EasedValuesOfTheShortcuts) {
    GameObject* g = MakeObject("panel");
    Transform& t = g->transform();
    // With y starting at 0 and ending at 1, the scale read back is the eased factor itself. One
    // frame of the 0.2 s tween is progress 0.5.
    t.SetLocalScale(Vector3(1, 0, 1));
    GameObject* m = MakeObject("mover");
    tween::Scale(t, Vector3(1, 1, 1), 0.2f).SetEase(Ease::InExpo);
    tween::Move(m->transform(), Vector3(4, 8, 0), 2.0f).SetEase(Ease::OutQuad);
    Frames(1);
    // InExpo at 0.5: 2^-5 = 0.03125.
    EXPECT_NEAR(t.localScale().y, 0.03125f, 1e-5f);
    EXPECT_NEAR(t.localScale().x, 1.0f, 1e-6f);
    // Ten frames in all: the scale tween ended long ago and must hold its end, while the move is
    // at 1 s of 2 s.
    Frames(9);
    EXPECT_EQ(t.localScale().y, 1.0f);
    // OutQuad at 0.5: 0.75, so (3, 6, 0) at 1 s.
    EXPECT_NEAR(m->transform().position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(m->transform().position().y, 6.0f, 1e-4f);
}

TEST_F(Tweens, AxisShortcutsTouchOnlyTheirAxis) {
    GameObject* g = MakeObject("axes");
    Transform& t = g->transform();
    t.SetPosition(Vector3(1, 2, 3));
    t.SetLocalScale(Vector3(2, 2, 2));
    tween::MoveX(t, 5.0f, 1.0f);
    tween::ScaleY(t, 4.0f, 1.0f);
    Frames(5);
    EXPECT_NEAR(t.position().x, 3.0f, 1e-4f);  // 1 + 4 * 0.5
    // The untouched axes are compared exactly, since a shortcut that rewrote the whole vector from
    // eased values could disturb them.
    EXPECT_EQ(t.position().y, 2.0f);
    EXPECT_EQ(t.position().z, 3.0f);
    EXPECT_NEAR(t.localScale().y, 3.0f, 1e-4f);  // 2 + 2 * 0.5
    EXPECT_EQ(t.localScale().x, 2.0f);
}

TEST_F(Tweens, UnscaledKeepsRunningWhileScaledHoldsAtTimeScaleZero) {
    float scaled = 0.0f, unscaled = 0.0f;
    FloatTween(scaled, 1.0f, 1.0f);
    // SetUpdate(true) puts this tween on unscaled time, so the time scale has no effect on it.
    FloatTween(unscaled, 1.0f, 1.0f).SetUpdate(true);
    Frames(2);
    EXPECT_NEAR(scaled, 0.2f, 1e-5f);
    Time::SetTimeScale(0.0f);
    Frames(3);
    EXPECT_NEAR(scaled, 0.2f, 1e-5f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
    // From here the scaled tween goes 0.2 + 2 * 0.05 = 0.3, and the unscaled one goes 0.5 + 2 *
    // 0.1 = 0.7.
    Time::SetTimeScale(0.5f);
    Frames(2);
    EXPECT_NEAR(scaled, 0.3f, 1e-5f);  // two frames of 0.05 s
    EXPECT_NEAR(unscaled, 0.7f, 1e-5f);
}

TEST_F(Tweens, KillWithAndWithoutCompletion) {
    struct Case {
        bool complete;
        float expectedValue;
        int expectedCompletes;
    };
    // After 3 of 10 frames the value is 3. A plain kill leaves it there, and a completing kill
    // writes 10 and reports completion. OnKill runs once either way.
    const Case cases[] = {{false, 3.0f, 0}, {true, 10.0f, 1}};
    for (const Case& c : cases) {
        float v = 0.0f;
        int completes = 0, kills = 0;
        Tween& t = FloatTween(v, 10.0f, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        // The id is copied out while the tween is alive, and the later checks use it instead of
        // the reference, which should not be relied on after the kill.
        const int id = t.id();
        Frames(3);
        EXPECT_TRUE(tween::IsTweening(id));
        EXPECT_TRUE(tween::Kill(id, c.complete));
        EXPECT_NEAR(v, c.expectedValue, 1e-4f) << c.complete;
        EXPECT_EQ(completes, c.expectedCompletes) << c.complete;
        EXPECT_EQ(kills, 1) << c.complete;
        EXPECT_FALSE(tween::IsTweening(id));
        // A second kill finds nothing and returns false, so the callback counts below must not
        // move.
        EXPECT_FALSE(tween::Kill(id, c.complete));
        // Enough frames to have finished the tween, had it still been running.
        Frames(10);
        EXPECT_NEAR(v, c.expectedValue, 1e-4f) << c.complete;
        EXPECT_EQ(completes, c.expectedCompletes) << c.complete;
        EXPECT_EQ(kills, 1) << c.complete;
    }
}

TEST_F(Tweens, CompletingATweenStillInItsDelayReadsItsStartFirst) {
    GameObject* g = MakeObject("punched");
    Transform& t = g->transform();
    t.SetLocalPosition(Vector3(1, 1, 0));
    int starts = 0;
    Tween& tw = tween::LocalMove(t, Vector3(0, 5, 0), 1.0f).SetRelative().SetDelay(2.0f).OnStart([&] { ++starts; });
    const int id = tw.id();
    // Only 0.3 s of the 2 s delay has run, so the start position has not been read yet.
    Frames(3);
    // The relative end is added to this position: (2, 2, 0) + (0, 5, 0) = (2, 7, 0). A start read
    // at creation would give (1, 6, 0).
    t.SetLocalPosition(Vector3(2, 2, 0));
    EXPECT_TRUE(tween::Complete(id));
    // Completing early still passes through the start, so OnStart runs even though the delay never
    // ran out.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(t.localPosition(), Vector3(2, 7, 0));
}

TEST_F(Tweens, KillTargetTakesDelayedCallsAndTweensOnTheObjectsComponents) {
    GameObject* a = MakeObject("a");
    GameObject* b = MakeObject("b");
    int aCalls = 0, bCalls = 0;
    tween::DelayedCall(0.5f, [&] { ++aCalls; }).SetTarget(a);
    tween::DelayedCall(0.5f, [&] { ++bCalls; }).SetTarget(b);
    tween::MoveX(a->transform(), 10.0f, 1.0f);  // its target is a's transform
    Frames(1);
    EXPECT_TRUE(tween::IsTweening(a));
    EXPECT_TRUE(tween::IsTweening(&a->transform()));
    // Counts the delayed call set on the object itself and the move set on its transform: a game
    // object as target takes in its components.
    EXPECT_EQ(tween::KillTarget(a), 2);
    EXPECT_FALSE(tween::IsTweening(a));
    EXPECT_TRUE(tween::IsTweening(b));
    // The move has run for one frame, so the position is noted here and must stay the same
    // afterwards.
    const float x = a->transform().position().x;
    Frames(10);
    EXPECT_EQ(aCalls, 0);
    EXPECT_EQ(bCalls, 1);
    EXPECT_EQ(a->transform().position().x, x);
}

TEST_F(Tweens, KillTargetOfAComponentLeavesTheOtherTweensOfItsObject) {
    GameObject* a = MakeObject("a");
    int calls = 0;
    tween::DelayedCall(0.2f, [&] { ++calls; }).SetTarget(a);
    tween::MoveX(a->transform(), 10.0f, 1.0f);
    // The reverse does not hold: a component as target matches just its own tween, and the call
    // tied to the object still fires.
    EXPECT_EQ(tween::KillTarget(&a->transform()), 1);
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(Tweens, ATweenWhoseTargetDiedIsDroppedWithoutCallbacks) {
    GameObject* g = MakeObject("doomed");
    int updates = 0, completes = 0, kills = 0;
    Tween& t = tween::MoveX(g->transform(), 10.0f, 1.0f)
                   .OnUpdate([&] { ++updates; })
                   .OnComplete([&] { ++completes; })
                   .OnKill([&] { ++kills; });
    const int id = t.id();
    int delayedCalls = 0;
    tween::DelayedCall(0.5f, [&] { ++delayedCalls; }).SetTarget(g);
    Frames(3);
    // One OnUpdate for each of the three frames, which gives the count to compare with once the
    // target is gone.
    EXPECT_EQ(updates, 3);
    Destroy(g);
    Step(kDt);  // destroyed at the end of this frame, after it was stepped once more
    EXPECT_EQ(updates, 4);
    EXPECT_FALSE(tween::IsTweening(id));
    Frames(10);
    EXPECT_EQ(updates, 4);
    // Losing the target is neither a completion nor a kill, so neither callback runs. Code that
    // must clean up in OnKill cannot count on it here.
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(delayedCalls, 0);
    EXPECT_EQ(tween::ActiveCount(), 0);
    // Killing it by id afterwards is harmless.
    EXPECT_FALSE(tween::Kill(id, true));
    EXPECT_EQ(completes, 0);
}

TEST_F(Tweens, IdsArePositiveDistinctAndNeverReused) {
    std::vector<int> ids;
    float v = 0;
    for (int i = 0; i < 3; ++i) {
        ids.push_back(tween::DelayedCall(0.1f, [] {}).id());
        ids.push_back(FloatTween(v, 1.0f, 0.1f).id());
    }
    // The next id is made after the earlier tweens are gone, so it would repeat an old one if ids
    // followed freed slots.
    Frames(2);  // all finished and freed
    ids.push_back(tween::DelayedCall(0.1f, [] {}).id());
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_GT(ids[i], 0);
        if (i > 0) {
            // Each id being greater than the one before also proves that they are all distinct.
            EXPECT_GT(ids[i], ids[i - 1]);
        }
    }
}

TEST_F(Tweens, DelayedCallFiresWhenItsTimeHasRun) {
    int calls = 0;
    const int id = tween::DelayedCall(0.5f, [&] { ++calls; }).id();
    // 0.4 s of 0.5 s: still waiting, and still counted as tweening. The fifth frame reaches the
    // time.
    Frames(4);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(tween::IsTweening(id));
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tween::IsTweening(id));
}

TEST_F(Tweens, CompletingADelayedCallRunsItAtOnce) {
    int calls = 0, completes = 0;
    const int id = tween::DelayedCall(5.0f, [&] { ++calls; }).OnComplete([&] { ++completes; }).id();
    Frames(1);
    // Killing with completion runs the delayed function as well as OnComplete, although only 0.1 s
    // of 5 s has passed.
    tween::Kill(id, true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completes, 1);
    // 6 s more, past the original time, to show that the call does not fire again.
    Frames(60);
    EXPECT_EQ(calls, 1);
}

// A behaviour that starts a delayed call in its Update, in the middle of a frame.
struct DelayedStarter : Behaviour {
    int calls = 0;
    // Keeps Update from making another call in each later frame.
    bool started = false;
    void Update() override {
        if (started) return;
        started = true;
        // The lambda captures this, so the call is tied to the behaviour and is dropped if the
        // behaviour dies first.
        tween::DelayedCall(0.3f, [this] { ++calls; }).SetTarget(this);
    }
};

TEST_F(Tweens, TimeCountsFromTheMomentOfCreationInsideAFrame) {
    auto* s = MakeObject("starter")->AddComponent<DelayedStarter>();
    Step(kDt);  // Start, then Update makes the call at time 0.1; the tween pass adds no time
    // The call is due at 0.1 + 0.3 = 0.4 s and the clock now stands at 0.3 s. Counting the frame
    // that created it would fire it here, one frame early.
    Frames(2);
    EXPECT_EQ(s->calls, 0);  // 0.2 s have run
    Frames(1);
    EXPECT_EQ(s->calls, 1);  // 0.3 s
}

TEST_F(Tweens, DelayHoldsTheStartValueUntilTheTweenStarts) {
    float v = 0.0f;
    int starts = 0;
    FloatTween(v, 10.0f, 1.0f).SetDelay(0.5f).OnStart([&] { ++starts; });
    Frames(4);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(v, 0.0f);
    v = 5.0f;  // someone else moves the value before the start
    // The delay ends exactly on this frame, so the tween starts with progress 0 and takes over the
    // 5 it finds. A start read at creation would put the value back to 0.
    Frames(1);
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(v, 5.0f, 1e-5f);
    Frames(5);
    EXPECT_NEAR(v, 7.5f, 1e-4f);  // 5 + (10 - 5) * 0.5
    Frames(5);
    EXPECT_EQ(v, 10.0f);
    EXPECT_EQ(starts, 1);
}

TEST_F(Tweens, RelativeEndIsAddedToThePositionAtTheStart) {
    GameObject* g = MakeObject("by");
    g->transform().SetLocalPosition(Vector3(0, 0, 0));
    tween::LocalMove(g->transform(), Vector3(3, 0, 0), 1.0f).SetRelative().SetDelay(0.5f);
    Frames(2);
    g->transform().SetLocalPosition(Vector3(10, 1, 0));
    // Delay and duration need 1.5 s together and 2.2 s have run, so the move is over. The end is
    // (10, 1, 0) + (3, 0, 0).
    Frames(20);
    EXPECT_EQ(g->transform().localPosition(), Vector3(13, 1, 0));
}

TEST_F(Tweens, LoopsRestartAndYoyo) {
    struct Case {
        LoopType type;
        int frames;
        float expected;
    };
    // 0 -> 10 over 1 s, two loops.
    const Case cases[] = {
        {LoopType::Yoyo, 5, 5.0f},  {LoopType::Yoyo, 12, 8.0f},  // back: 10 - 10 * 0.2
        {LoopType::Yoyo, 20, 0.0f},                              // even yoyo ends at the start
        {LoopType::Restart, 12, 2.0f}, {LoopType::Restart, 20, 10.0f},
    };
    for (const Case& c : cases) {
        // Cases that stop after 5 or 12 frames leave a tween that refers to that pass's v, which
        // is gone by now. Each case therefore gets a fresh runtime.
        RestartRuntime();
        float v = 0.0f;
        int completes = 0;
        FloatTween(v, 10.0f, 1.0f).SetLoops(2, c.type).OnComplete([&] { ++completes; });
        Frames(c.frames);
        EXPECT_NEAR(v, c.expected, 1e-4f) << static_cast<int>(c.type) << " after " << c.frames;
        // Completion is reported after both loops, not after each one: at 12 frames the first loop
        // is done and the count is still 0.
        EXPECT_EQ(completes, c.frames >= 20 ? 1 : 0);
    }
}

TEST_F(Tweens, InfiniteLoopsRunUntilKilled) {
    float v = 0.0f;
    // A loop count of -1 means no end, so killing it is the way to stop it.
    const int id = FloatTween(v, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).id();
    Frames(33);  // 3.3 s: 6 legs done, the 7th (forward) at 0.3 / 0.5
    EXPECT_NEAR(v, 0.6f, 1e-4f);
    EXPECT_TRUE(tween::IsTweening(id));
    tween::Kill(id);
    EXPECT_FALSE(tween::IsTweening(id));
}

TEST_F(Tweens, KillsInsideCallbacksAreSafe) {
    float a = 0, b = 0, c = 0;
    int bCompletes = 0, cUpdates = 0;
    // Declared before the callback and captured by reference, because two of the ids are not known
    // until after the callback has been set.
    int idA = 0, idB = 0, idC = 0;
    Tween& ta = FloatTween(a, 1.0f, 0.2f);
    idA = ta.id();
    ta.OnComplete([&] {
        tween::Kill(idA);        // itself, while completing
        tween::Kill(idB);        // a tween later in the list, before its turn
        tween::Kill(idC, true);  // completes another at once
    });
    idB = FloatTween(b, 1.0f, 1.0f).OnComplete([&] { ++bCompletes; }).id();
    idC = FloatTween(c, 1.0f, 1.0f).OnUpdate([&] { ++cUpdates; }).id();
    // The first tween ends in frame 2 and kills the others while the pass over the tweens is still
    // under way. The pass must then neither step a killed tween nor lose its place.
    Frames(2);
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.1f, 1e-5f);  // stepped in frame 1 only
    EXPECT_EQ(bCompletes, 0);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(cUpdates, 2);  // frame 1, then the completing write
    Frames(5);
    EXPECT_NEAR(b, 0.1f, 1e-5f);
    EXPECT_EQ(tween::ActiveCount(), 0);
}

TEST_F(Tweens, KillInsideOnUpdateStopsItBeforeCompletion) {
    float v = 0;
    int completes = 0, kills = 0;
    int id = 0;
    Tween& t = FloatTween(v, 1.0f, 1.0f);
    id = t.id();
    t.OnUpdate([&] {
        // The values are 0.1, 0.2 and 0.3, so the kill comes in frame 3. The limit lies between
        // two steps to keep rounding from deciding it.
        if (v > 0.25f) tween::Kill(id);
    });
    t.OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Frames(20);
    EXPECT_NEAR(v, 0.3f, 1e-5f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
}

TEST_F(Tweens, ATweenStartedInsideACallbackBeginsNextFrame) {
    float a = 0, b = 0;
    int bStarts = 0;
    // The new tween is made while the pass is running, so it joins the list being walked and must
    // wait for the next pass.
    FloatTween(a, 1.0f, 0.1f).OnComplete([&] { FloatTween(b, 1.0f, 1.0f).OnStart([&] { ++bStarts; }); });
    Frames(1);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(bStarts, 0);  // not stepped in the pass that made it
    Frames(1);
    EXPECT_EQ(bStarts, 1);
    EXPECT_NEAR(b, 0.1f, 1e-5f);  // a full frame from its creation
}

TEST_F(Tweens, LaterTweensOnOnePropertyWinEachFrame) {
    float v = 0;
    FloatTween(v, 10.0f, 1.0f);
    // The second tween does not replace the first. Both keep running, and the order of creation
    // decides whose write remains.
    FloatTween(v, -10.0f, 2.0f);
    Frames(5);
    // Frame 1: the first starts at 0 and writes 1; the second starts after it and reads 1.
    // At 0.5 s the first writes 5, then the second writes 1 + (-10 - 1) * 0.25 = -1.75.
    EXPECT_NEAR(v, -1.75f, 1e-4f);
}

TEST_F(Tweens, ValueTweenHandsEveryStepToItsCallback) {
    std::vector<float> seen;
    tween::Value(100.0f, 0.0f, 0.4f, [&](float x) { seen.push_back(x); });
    Frames(6);
    // 0.4 s gives four steps. The start value 100 is not handed over, and the two extra frames add
    // nothing after the end.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[0], 75.0f, 1e-3f);
    EXPECT_NEAR(seen[1], 50.0f, 1e-3f);
    EXPECT_NEAR(seen[2], 25.0f, 1e-3f);
    EXPECT_EQ(seen[3], 0.0f);
}

TEST_F(Tweens, RotateTakesTheShortWayUnlessAskedOtherwise) {
    GameObject* g = MakeObject("wheel");
    g->transform().SetEulerAngles(Vector3(0, 0, 350));
    tween::Rotate(g->transform(), Vector3(0, 0, 10), 1.0f);
    // The long way round from 350 to 10 would be at 180 by now.
    Frames(5);
    // 350 -> 370 half way is 360, read back as 0.
    EXPECT_NEAR(Mathf::DeltaAngle(g->transform().eulerAngles().z, 0.0f), 0.0f, 1e-3f);

    GameObject* h = MakeObject("spinner");
    // The shortest way from 0 to 360 is no turn at all, so this mode is needed for a full turn.
    // Half of it is 180.
    tween::Rotate(h->transform(), Vector3(0, 0, 360), 1.0f, tween::RotateMode::FastBeyond360);
    Frames(5);
    EXPECT_NEAR(h->transform().eulerAngles().z, 180.0f, 1e-3f);
}

TEST_F(Tweens, PunchReturnsToTheStart) {
    GameObject* g = MakeObject("portrait");
    g->transform().SetLocalPosition(Vector3(2, 0, 0));
    tween::PunchPosition(g->transform(), Vector3(0, 60, 0), 0.8f);
    Frames(1);  // progress 0.125: the peak
    EXPECT_NEAR(g->transform().localPosition().y, 60.0f, 1e-3f);
    Frames(7);
    // The punch factor is 0 at the end, so the start position comes back exactly.
    EXPECT_EQ(g->transform().localPosition(), Vector3(2, 0, 0));
}

TEST_F(Tweens, PausedTweensHoldAndResume) {
    float v = 0;
    const int id = FloatTween(v, 1.0f, 1.0f).id();
    Frames(2);
    EXPECT_TRUE(tween::Pause(id));
    Frames(3);
    EXPECT_NEAR(v, 0.2f, 1e-5f);
    // A paused tween still counts as tweening and keeps its elapsed time: 0.2 s before the pause
    // and 0.1 s after it give 0.3.
    EXPECT_TRUE(tween::IsTweening(id));
    EXPECT_TRUE(tween::Play(id));
    Frames(1);
    EXPECT_NEAR(v, 0.3f, 1e-5f);
}

TEST_F(Tweens, GroupIdsAndKillAll) {
    float a = 0, b = 0, c = 0;
    FloatTween(a, 1.0f, 1.0f).SetId("ui");
    FloatTween(b, 1.0f, 1.0f).SetId("ui");
    int completes = 0;
    FloatTween(c, 1.0f, 1.0f).OnComplete([&] { ++completes; });
    Frames(1);
    EXPECT_TRUE(tween::IsTweening(std::string("ui")));
    // The group kill takes both tweens that share the name, without completing them, so one is
    // left for KillAll.
    EXPECT_EQ(tween::Kill(std::string("ui")), 2);
    EXPECT_FALSE(tween::IsTweening(std::string("ui")));
    EXPECT_EQ(tween::KillAll(true), 1);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(a, 0.1f, 1e-5f);
}

// A system that uses the tween engine for the first time from inside its own phase.
struct EarlySystem : RuntimeSystem {
    // Runs before the system with order 300, so the tween system is created between two systems of
    // the same walk.
    int Order() const override { return 100; }
    int calls = 0;
    bool made = false;
    void OnAfterUpdate() override {
        if (made) return;
        made = true;
        // Made on the first call only, since a new call in each frame would spoil the count.
        tween::DelayedCall(0.0f, [this] { ++calls; });
    }
};

struct LateSystem : RuntimeSystem {
    int Order() const override { return 300; }
    int steps = 0;
    void OnAfterUpdate() override { ++steps; }
};

TEST_F(Tweens, FirstUseFromInsideAnotherSystemsPhase) {
    EarlySystem& early = runtime().System<EarlySystem>();
    LateSystem& late = runtime().System<LateSystem>();
    Frames(1);  // the tween system is made during the walk, before the late system's turn
    // Exactly 1: adding a system during the walk must neither skip the late system nor run it
    // twice.
    EXPECT_EQ(late.steps, 1);
    Frames(1);
    EXPECT_EQ(early.calls, 1);
    EXPECT_EQ(late.steps, 2);
}

}  // namespace
