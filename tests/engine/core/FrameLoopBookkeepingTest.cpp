// What the frame loop's own bookkeeping could break: routines filed by their wait, the
// walks that leave out behaviours without that call, roots taken out without moving others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Scene.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

std::vector<std::string>& Said() {
    static std::vector<std::string> said;
    return said;
}

class Waiter : public Behaviour {
public:
    Routine Seconds(std::string name, float s) {
        co_await WaitForSeconds{s};
        Said().push_back(name);
    }
    Routine Realtime(std::string name, float s) {
        co_await WaitForSecondsRealtime{s};
        Said().push_back(name);
    }
    Routine Until(std::string name, const bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        Said().push_back(name);
    }
    Routine Frames(std::string name, int n) {
        for (int i = 0; i < n; ++i) co_await NextFrame{};
        Said().push_back(name);
    }
    Routine Fixed(std::string name, int steps) {
        for (int i = 0; i < steps; ++i) co_await WaitForFixedUpdate{};
        Said().push_back(name);
    }
};

// Types with and without frame calls of their own.
class Quiet : public Behaviour {};
class Ticking : public Behaviour {
public:
    int updates = 0, lates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lates; }
};
class TickingBase : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};
// Calls its base's Update, which is TickingBase's.
class TickingChild : public TickingBase {
public:
    int own = 0;
    void Update() override {
        ++own;
        TickingBase::Update();
    }
};
// Overrides in private: still walked.
class Hidden : public Behaviour {
public:
    int fixed = 0;

private:
    void FixedUpdate() override { ++fixed; }
};
// Calls the do-nothing base version from its own: still walked, every frame.
class Chaining : public Behaviour {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        Behaviour::Update();
    }
};

ENG_REGISTER(Ticking, eng::Behaviour)

class FrameLoopBookkeeping : public eng::testing::RuntimeFixture {
protected:
    FrameLoopBookkeeping() { Said().clear(); }
};

using V = std::vector<std::string>;

// Due in one frame, whatever their waits, they run in the order they were started: 0.3 s of
// scaled and unscaled time, a condition set at 0.25 s, three frames, all due at frame 18.
TEST_F(FrameLoopBookkeeping, RoutinesDueInOneFrameRunInStartOrderWhateverTheyWaitFor) {
    auto* w = MakeObject("w")->AddComponent<Waiter>();
    bool flag = false;
    w->StartRoutine(w->Seconds("scaled 0.3", 0.3f));
    w->StartRoutine(w->Until("until", &flag));
    w->StartRoutine(w->Realtime("realtime 0.3", 0.3f));
    w->StartRoutine(w->Seconds("scaled 0.1", 0.1f));
    w->StartRoutine(w->Frames("frames 18", 18));
    w->StartRoutine(w->Seconds("scaled 0.2999", 0.2999f));
    for (int frame = 1; frame <= 17; ++frame) {
        Step();
        if (frame == 15) flag = true;  // 0.25 s: seen at frame 16 (the check follows Update)
    }
    EXPECT_EQ(Said(), (V{"scaled 0.1", "until"}));
    Said().clear();
    Step();  // frame 18: 0.3 s
    EXPECT_EQ(Said(), (V{"scaled 0.3", "realtime 0.3", "frames 18", "scaled 0.2999"}));
}

// Waits filed out of the order they fall due (a long one first, shorter ones after, one
// stopped) still wake in wake-time order.
TEST_F(FrameLoopBookkeeping, TimedWaitsFiledOutOfOrderWakeInTimeOrder) {
    auto* w = MakeObject("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Seconds("0.5", 0.5f));
    w->StartRoutine(w->Seconds("0.1", 0.1f));
    RoutineHandle stopped = w->StartRoutine(w->Seconds("stopped 0.2", 0.2f));
    w->StartRoutine(w->Seconds("0.3", 0.3f));
    w->StartRoutine(w->Seconds("0.2", 0.2f));
    w->StartRoutine(w->Seconds("0.4", 0.4f));
    w->StopRoutine(stopped);
    std::vector<size_t> heardBy;
    for (int frame = 1; frame <= 40; ++frame) {
        Step();
        heardBy.push_back(Said().size());
    }
    EXPECT_EQ(Said(), (V{"0.1", "0.2", "0.3", "0.4", "0.5"}));
    EXPECT_EQ(heardBy[3], 0u);  // frame 4, 0.067 s: nothing yet
}

// A time scale of 0 holds the scaled waits only; a stopped routine never runs, however many
// are stopped while they wait, and the survivors still wake on time.
TEST_F(FrameLoopBookkeeping, StoppedAndPausedWaitsStayQuiet) {
    auto* w = MakeObject("w")->AddComponent<Waiter>();
    std::vector<RoutineHandle> doomed;
    for (int i = 0; i < 500; ++i) doomed.push_back(w->StartRoutine(w->Seconds("doomed", 0.1f + 0.001f * i)));
    w->StartRoutine(w->Seconds("kept scaled", 0.5f));
    w->StartRoutine(w->Realtime("kept realtime", 0.5f));
    for (auto& h : doomed) w->StopRoutine(h);
    runtime().time().timeScale = 0.0f;
    RunFor(0.5f);
    EXPECT_EQ(Said(), (V{"kept realtime"}));
    runtime().time().timeScale = 1.0f;
    RunFor(0.5f);
    EXPECT_EQ(Said(), (V{"kept realtime", "kept scaled"}));
}

// A fixed step resumes its waiters once each, in start order; a routine that waits again
// waits for the next step.
TEST_F(FrameLoopBookkeeping, FixedStepWaitersRunOncePerStepInStartOrder) {
    auto* w = MakeObject("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Fixed("two steps", 2));
    w->StartRoutine(w->Fixed("one step", 1));
    Step(0.02f);  // one fixed step of 0.02 s
    EXPECT_EQ(Said(), (V{"one step"}));
    Step(0.04f);  // two more
    EXPECT_EQ(Said(), (V{"one step", "two steps"}));
}

// Stopping one behaviour's routines leaves the others' alone, deactivation included.
TEST_F(FrameLoopBookkeeping, StoppingOneOwnersRoutinesLeavesTheRest) {
    auto* a = MakeObject("a")->AddComponent<Waiter>();
    GameObject* bObject = MakeObject("b");
    auto* b = bObject->AddComponent<Waiter>();
    auto* c = MakeObject("c")->AddComponent<Waiter>();
    a->StartRoutine(a->Seconds("a", 0.1f));
    b->StartRoutine(b->Seconds("b", 0.1f));
    c->StartRoutine(c->Frames("c", 3));
    a->StopAllRoutines();
    bObject->SetActive(false);
    RunFor(0.2f);
    EXPECT_EQ(Said(), (V{"c"}));
}

TEST_F(FrameLoopBookkeeping, OnlyBehavioursWithTheirOwnFrameCallsAreCalled) {
    GameObject* g = MakeObject("g");
    EXPECT_EQ(g->AddComponent<Quiet>()->frameCalls(), 0u);
    auto* ticking = g->AddComponent<Ticking>();
    EXPECT_EQ(ticking->frameCalls(), Behaviour::kCallsUpdate | Behaviour::kCallsLateUpdate);
    auto* child = g->AddComponent<TickingChild>();
    auto* hidden = g->AddComponent<Hidden>();
    EXPECT_EQ(hidden->frameCalls(), Behaviour::kCallsFixedUpdate);
    auto* chaining = g->AddComponent<Chaining>();
    // Made by name, as a scene or template makes it.
    auto* byName = static_cast<Ticking*>(g->AddComponent("Ticking"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->frameCalls(), ticking->frameCalls());
    Step(0.02f);  // Start, one fixed step, one Update
    Step(0.02f);
    Step(0.02f);
    EXPECT_EQ(ticking->updates, 3);
    EXPECT_EQ(ticking->lates, 3);
    EXPECT_EQ(byName->updates, 3);
    EXPECT_EQ(child->own, 3);
    EXPECT_EQ(child->updates, 3);
    EXPECT_EQ(hidden->fixed, 3);
    EXPECT_EQ(chaining->updates, 3);
}

// Roots taken out in any order leave the rest in order, with the right indexes, and a root
// moved to the front after many removals lands there.
TEST_F(FrameLoopBookkeeping, RootsTakenOutLeaveTheRestInOrder) {
    std::vector<GameObject*> roots;
    for (int i = 0; i < 200; ++i) roots.push_back(MakeObject("r" + std::to_string(i)));
    Scene& scene = runtime().activeScene();
    const int before = scene.rootCount();
    for (int i = 0; i < 200; ++i) {
        if (i % 3 != 1) DestroyImmediate(roots[static_cast<size_t>(i)]);
    }
    std::vector<std::string> names;
    for (GameObject* g : scene.GetRootGameObjects()) {
        if (g->name[0] == 'r') names.push_back(g->name);
    }
    ASSERT_EQ(names.size(), 67u);  // 1, 4, ..., 199
    for (size_t k = 0; k < names.size(); ++k) EXPECT_EQ(names[k], "r" + std::to_string(1 + 3 * k));
    EXPECT_EQ(scene.rootCount(), before - 133);
    GameObject* last = roots[199];
    const int lastIndex = last->transform().GetSiblingIndex();
    EXPECT_EQ(scene.GetRootGameObjects()[static_cast<size_t>(lastIndex)], last);
    last->transform().SetAsFirstSibling();
    EXPECT_EQ(scene.GetRootGameObjects().front(), last);
    EXPECT_EQ(last->transform().GetSiblingIndex(), 0);
    DestroyImmediate(last);
    EXPECT_EQ(scene.rootCount(), before - 134);
    EXPECT_EQ(roots[196]->transform().GetSiblingIndex() + 1, scene.rootCount());
}

}  // namespace
