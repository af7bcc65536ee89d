/*
 * Records life-cycle callbacks as text in one journal and compares the whole sequence with the
 * expected one. Recorder components write entries such as "A.Awake"; the tests build objects,
 * switch, destroy or step them, then read the journal, often clearing it first to leave out the
 * set-up. The order of entries is the thing under test, so a callback that is extra, absent or
 * early fails. Later tests check lookups and the limits that stop callbacks from creating work
 * without end, together with the warnings those limits log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;
using enginetest::Journal;
using enginetest::Recorder;
using enginetest::Recorder2;

namespace enginetest {
ENG_REGISTER(Recorder, eng::Behaviour)
ENG_REGISTER(Recorder2, Recorder)
}  // namespace enginetest

namespace {

class LifeCycle : public eng::testing::RuntimeFixture {
protected:
    // The journal outlives a single test, so it is emptied here; otherwise entries of an earlier
    // test would show up in the comparisons.
    LifeCycle() { Journal().clear(); }
    Recorder* Add(GameObject* g, const std::string& name) {
        return enginetest::AddTagged(g, name);
    }
    // Picks the entries that end with the given step, in journal order: ".OnDestroy" keeps
    // "A.OnDestroy" and drops "A.Update".
    std::vector<std::string> Only(const std::string& step) {
        std::vector<std::string> out;
        for (auto& e : Journal()) {
            // The size test comes first because the subtraction is unsigned and would wrap for an
            // entry shorter than the step.
            if (e.size() >= step.size() && e.compare(e.size() - step.size(), step.size(), step) == 0) out.push_back(e);
        }
        return out;
    }
};

using V = std::vector<std::string>;

TEST_F(LifeCycle, AddComponentRunsAwakeThenOnEnableBeforeReturning) {
    GameObject* g = MakeObject("a");
    auto* r = g->AddComponent<Recorder>();
    EXPECT_EQ(Journal(), (V{"R.Awake", "R.OnEnable"}));
    EXPECT_TRUE(r->hasAwoken());
    EXPECT_FALSE(r->hasStarted());
}

TEST_F(LifeCycle, AddComponentOnInactiveObjectWaitsForActivation) {
    GameObject* g = MakeObject("a");
    g->SetActive(false);
    Add(g, "A");
    EXPECT_TRUE(Journal().empty());
    g->SetActive(true);
    EXPECT_EQ(Journal(), (V{"A.Awake", "A.OnEnable"}));
}

TEST_F(LifeCycle, DisabledComponentAwakesButIsNotEnabled) {
    GameObject* g = MakeObject("a");
    g->SetActive(false);
    Recorder* r = Add(g, "A");
    // Disabled before the object is ever active, so activation meets a component that may awake
    // but not enable: Awake depends on the object, OnEnable also on the component's own flag.
    r->SetEnabled(false);
    g->SetActive(true);
    EXPECT_EQ(Journal(), (V{"A.Awake"}));
    Step();
    EXPECT_EQ(Journal(), (V{"A.Awake"}));  // no Start or Update while disabled
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(Journal(), (V{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifeCycle, InstantiateRunsStepsDepthFirstAndComponentByComponent) {
    // Template: root(T1, T2) with children c1(C1) and c2(C2), c1 has grandchild g(G).
    GameObject tmpl("root");
    // The template lives on the stack and belongs to no scene, which is why adding components to
    // it causes no Awake.
    enginetest::AddTagged(&tmpl, "T1");
    enginetest::AddTagged<Recorder2>(&tmpl, "T2");
    auto c1 = std::make_unique<GameObject>("c1");
    enginetest::AddTagged(c1.get(), "C1");
    auto gc = std::make_unique<GameObject>("g");
    enginetest::AddTagged(gc.get(), "G");
    // Attach takes ownership, so the grandchild goes in while c1 is still held here; after the
    // next line c1 is null.
    Hierarchy::Attach(std::move(gc), c1.get(), nullptr);
    Hierarchy::Attach(std::move(c1), &tmpl, nullptr);
    auto c2 = std::make_unique<GameObject>("c2");
    enginetest::AddTagged(c2.get(), "C2");
    Hierarchy::Attach(std::move(c2), &tmpl, nullptr);
    EXPECT_TRUE(Journal().empty()) << "a detached template runs nothing";

    GameObject* copy = Instantiate(tmpl);
    // An object finishes all its components before its children begin, and c1's whole subtree
    // comes before c2. Each component gets Awake and OnEnable together, not all Awakes first.
    EXPECT_EQ(Journal(), (V{"T1.Awake", "T1.OnEnable", "T2.Awake", "T2.OnEnable", "C1.Awake", "C1.OnEnable", "G.Awake",
                            "G.OnEnable", "C2.Awake", "C2.OnEnable"}));
    EXPECT_EQ(copy->name, "root(Clone)");
    EXPECT_EQ(copy->childCount(), 2);
    // The lookup starts at the copy, so it also shows that the grandchild and its tagName value
    // were carried over.
    EXPECT_EQ(copy->transform().Find("c1/g")->gameObject().GetComponent<Recorder>()->tagName, "G");
}

TEST_F(LifeCycle, StartRunsOnceBeforeTheFirstUpdateOfTheNextFrame) {
    GameObject* g = MakeObject("a");
    Add(g, "A");
    Journal().clear();
    Step();
    Step();
    EXPECT_EQ(Journal(), (V{"A.Start", "A.Update", "A.LateUpdate", "A.Update", "A.LateUpdate"}));
}

// Creates one tagged object during its first Update; the pointer stays set, so later Updates
// create nothing.
class Spawner : public Recorder {
public:
    GameObject* spawned = nullptr;
    void Update() override {
        Recorder::Update();
        if (!spawned) {
            spawned = GameObject::Create("late");
            enginetest::AddTagged(spawned, "L");
        }
    }
};

TEST_F(LifeCycle, ComponentMadeDuringUpdateStartsNextFrame) {
    GameObject* g = MakeObject("a");
    enginetest::AddTagged<Spawner>(g, "S");
    Step();
    // The new component awakes inside the Update that makes it, hence L.Awake before S.LateUpdate,
    // but it gets no Start, Update or LateUpdate in this frame.
    EXPECT_EQ(Journal(), (V{"S.Awake", "S.OnEnable", "S.Start", "S.Update", "L.Awake", "L.OnEnable", "S.LateUpdate"}));
    Journal().clear();
    Step();
    // L.Start comes before S.Update although S is older: pending Starts run ahead of the frame's
    // Updates.
    EXPECT_EQ(Journal(), (V{"L.Start", "S.Update", "L.Update", "S.LateUpdate", "L.LateUpdate"}));
}

TEST_F(LifeCycle, SetActiveCascadesToEnabledComponentsOfActiveChildren) {
    GameObject* parent = MakeObject("p");
    Add(parent, "P");
    GameObject* a = GameObject::Create("a");
    a->transform().SetParent(&parent->transform());
    Add(a, "A");
    GameObject* b = GameObject::Create("b");
    b->transform().SetParent(&parent->transform());
    Add(b, "B");
    b->SetActive(false);  // already inactive: no step when the parent goes
    GameObject* c = GameObject::Create("c");
    c->transform().SetParent(&parent->transform());
    Recorder* cr = Add(c, "C");
    // C stays on an active object but is disabled itself, so neither switching the parent off nor
    // on gives it an entry.
    cr->SetEnabled(false);
    Journal().clear();

    parent->SetActive(false);
    EXPECT_EQ(Journal(), (V{"P.OnDisable", "A.OnDisable"}));
    EXPECT_FALSE(a->activeInHierarchy());
    EXPECT_TRUE(a->activeSelf());
    Journal().clear();
    // A returns because its own flag stayed true while the parent was off; B's own flag is false,
    // so it stays silent until it is switched on itself.
    parent->SetActive(true);
    EXPECT_EQ(Journal(), (V{"P.OnEnable", "A.OnEnable"}));
    Journal().clear();
    b->SetActive(true);
    // No second Awake: B awoke when it was added, before it was switched off.
    EXPECT_EQ(Journal(), (V{"B.OnEnable"}));
}

TEST_F(LifeCycle, NeverActivatedChildAwakesWhenFirstActivated) {
    GameObject* parent = MakeObject("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child");
    // The child's own flag is still on; the inactive parent alone holds back Awake for the
    // component added next.
    child->transform().SetParent(&parent->transform());
    Add(child, "C");
    EXPECT_TRUE(Journal().empty());
    parent->SetActive(true);
    EXPECT_EQ(Journal(), (V{"C.Awake", "C.OnEnable"}));
}

TEST_F(LifeCycle, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* g = MakeObject("a");
    Recorder* r = Add(g, "A");
    GameObject* child = GameObject::Create("child");
    child->transform().SetParent(&g->transform());
    Add(child, "C");
    // The handles are taken while the objects live, because the raw pointers cannot be used once
    // the objects are gone. A Ref tests false after its target is destroyed.
    Ref<GameObject> ref(g);
    Ref<Recorder> rref(r);
    Ref<GameObject> childRef(child);
    Step();
    Journal().clear();
    // Queued between frames, so the following Step still runs a full frame before it destroys.
    // Both components are disabled before either gets OnDestroy.
    Destroy(g);
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rref);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(ref == nullptr);
    // It still ran this frame, then was disabled and destroyed, parent first.
    EXPECT_EQ(Journal(), (V{"A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate", "A.OnDisable", "C.OnDisable",
                            "A.OnDestroy", "C.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(LifeCycle, DestroyWithDelayCountsScaledSeconds) {
    GameObject* g = MakeObject("a");
    Ref<GameObject> ref(g);
    // Due at 0.5 s of scaled time: 0.4 s passes, then 1 s at scale 0 adds nothing, then 0.2 s
    // brings the total to 0.6 and the object is gone.
    Destroy(g, 0.5f);
    RunFor(0.4f, 0.1f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0.0f);
    RunFor(1.0f, 0.1f);
    EXPECT_TRUE(ref) << "no scaled time passes at time scale 0";
    Time::SetTimeScale(1.0f);
    RunFor(0.2f, 0.1f);
    EXPECT_FALSE(ref);
}

// Switches off another object and destroys its own from within Update. Destroy only queues the
// object, so gameObject() can still be used on the line after it.
class SelfDestroyer : public Recorder {
public:
    Ref<GameObject> other;
    bool destroySelf = false;
    void Update() override {
        Recorder::Update();
        if (other) other->SetActive(false);
        if (destroySelf) {
            Destroy(&gameObject());
            gameObject().SetActive(false);
        }
    }
};

TEST_F(LifeCycle, ComponentMayDeactivateAnotherAndDestroyItselfInsideUpdate) {
    GameObject* a = MakeObject("a");
    auto* s = enginetest::AddTagged<SelfDestroyer>(a, "S");
    s->destroySelf = true;
    GameObject* b = MakeObject("b");
    Add(b, "B");
    s->other = b;
    Ref<GameObject> aref(a);
    Journal().clear();
    Step();
    // B is deactivated before its turn, so it gets no Update this frame.
    EXPECT_EQ(Journal(), (V{"S.Start", "B.Start", "S.Update", "B.OnDisable", "S.OnDisable", "S.OnDestroy"}));
    EXPECT_FALSE(aref);
    Step();
    EXPECT_FALSE(b->activeInHierarchy());
}

TEST_F(LifeCycle, DestroyingAComponentLeavesTheObject) {
    GameObject* g = MakeObject("a");
    Recorder* r = Add(g, "A");
    Ref<Recorder> ref(r);
    Journal().clear();
    // Queued before the first frame, yet the component still starts and updates once; only the
    // component goes, and the object can still be queried.
    Destroy(r);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Journal(), (V{"A.Start", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifeCycle, QuitSendsOnApplicationQuitThenDestroysEverythingPersistentToo) {
    struct Quitter : Recorder {
        void OnApplicationQuit() override { Journal().push_back(tagName + ".Quit"); }
    };
    GameObject* a = MakeObject("a");
    enginetest::AddTagged<Quitter>(a, "A");
    GameObject* p = MakeObject("p");
    enginetest::AddTagged<Quitter>(p, "P");
    // P is made persistent so that the test covers objects outside the ordinary scene content as
    // well.
    DontDestroyOnLoad(p);
    Journal().clear();
    // Quit is followed by a Step before the results are read. The filter then compares only the
    // quit and destroy entries, leaving out whatever else that frame wrote.
    runtime().Quit();
    Step();
    auto quits = Only(".Quit");
    EXPECT_EQ(quits, (V{"A.Quit", "P.Quit"}));
    auto destroys = Only(".OnDestroy");
    EXPECT_EQ(destroys, (V{"A.OnDestroy", "P.OnDestroy"}));
    EXPECT_TRUE(runtime().hasShutDown());
}

TEST_F(LifeCycle, FocusAndPauseGoToComponentsInCreationOrder) {
    struct Focus : eng::Behaviour {
        std::string n;
        void OnApplicationFocus(bool f) override { Journal().push_back(n + (f ? ".focus" : ".blur")); }
        void OnApplicationPause(bool p) override { Journal().push_back(n + (p ? ".pause" : ".resume")); }
    };
    GameObject* b = MakeObject("b");
    b->AddComponent<Focus>()->n = "1";
    GameObject* a = MakeObject("a");
    a->AddComponent<Focus>()->n = "2";
    // The third component sits on the first object, which tells creation order apart from object
    // order: going object by object would give 1, 3, 2.
    b->AddComponent<Focus>()->n = "3";
    runtime().SendApplicationFocus(false);
    runtime().SendApplicationPause(true);
    EXPECT_EQ(Journal(), (V{"1.blur", "2.blur", "3.blur", "1.pause", "2.pause", "3.pause"}));
}

TEST_F(LifeCycle, NotificationsFollowCreationOrderNotAwakeOrderAndSkipWhatNeverAwoke) {
    struct Focus : eng::Behaviour {
        std::string n;
        void OnApplicationFocus(bool f) override { Journal().push_back(n + (f ? ".focus" : ".blur")); }
        void OnApplicationPause(bool p) override { Journal().push_back(n + (p ? ".pause" : ".resume")); }
        void OnApplicationQuit() override { Journal().push_back(n + ".quit"); }
    };
    // "late" is made first but wakes last; "never" is never activated, so it never awakes.
    GameObject* late = MakeObject("late");
    late->SetActive(false);
    late->AddComponent<Focus>()->n = "late";
    GameObject* never = MakeObject("never");
    never->SetActive(false);
    never->AddComponent<Focus>()->n = "never";
    GameObject* early = MakeObject("early");
    auto* off = early->AddComponent<Focus>();
    off->n = "early";
    off->SetEnabled(false);  // disabled components hear them too
    // Waking now makes the awake order early, late, while the creation order is late, early; the
    // expected list can only come from the latter.
    late->SetActive(true);

    runtime().SendApplicationFocus(false);
    runtime().SendApplicationPause(true);
    runtime().Quit();
    Step();
    EXPECT_EQ(Journal(), (V{"late.blur", "early.blur", "late.pause", "early.pause", "late.quit", "early.quit"}));
}

TEST_F(LifeCycle, FindLooksAtActiveObjectsOnly) {
    GameObject* a = MakeObject("hero");
    a->tag = "Player";
    GameObject* b = MakeObject("ghost");
    b->tag = "Player";
    b->SetActive(false);
    EXPECT_EQ(GameObject::Find("hero"), a);
    EXPECT_EQ(GameObject::Find("ghost"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    // One result although two objects carry the tag, since the inactive one is skipped.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    Add(a, "A");
    b->AddComponent<Recorder>();
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    // Passing true also includes the component on the inactive object, even though it has never
    // awoken.
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(LifeCycle, ComponentLookupsInChildrenAndParent) {
    GameObject* root = MakeObject("root");
    GameObject* mid = GameObject::Create("mid");
    mid->transform().SetParent(&root->transform());
    GameObject* leaf = GameObject::Create("leaf");
    leaf->transform().SetParent(&mid->transform());
    Recorder* onLeaf = Add(leaf, "L");
    Recorder* onRoot = Add(root, "R");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), onRoot) << "self first";
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), onLeaf);
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), onLeaf);
    // The search starts at the object itself and climbs: leaf finds its own component, while mid
    // has none and reaches root.
    EXPECT_EQ(mid->GetComponentInParent<Recorder>(), onRoot);
    leaf->SetActive(false);
    // With its only holder inactive the default search finds nothing; passing true brings that
    // component back.
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(true), onLeaf);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
}

}  // namespace

namespace {

// Each one's Start makes another like it: a chain of Starts that never ends by itself.
class Breeder : public eng::Behaviour {
public:
    // The count lasts for the whole process, so the test resets it before use. It also numbers the
    // objects: the Start that raises it to 5 creates "breeder 5".
    static int& made() {
        static int n = 0;
        return n;
    }
    void Start() override {
        // The bound of 200 ends the chain if the runtime's limit fails. It lies above the 128
        // Starts of the two tested frames, so it does not hide that limit.
        if (++made() < 200) eng::GameObject::Create("breeder " + std::to_string(made()))->AddComponent<Breeder>();
    }
};

// Each one's OnDestroy makes and destroys another like it.
class Phoenix : public eng::Behaviour {
public:
    // Works like the count in Breeder: reset by the test, and used to number the next object.
    static int& burnt() {
        static int n = 0;
        return n;
    }
    void OnDestroy() override {
        if (++burnt() >= 200) return;
        eng::GameObject* next = eng::GameObject::Create("phoenix " + std::to_string(burnt()));
        next->AddComponent<Phoenix>();
        // Adds to the destroy queue while that queue is being worked off, so each pass leaves one
        // more object for the next.
        eng::Destroy(next);
    }
};

TEST_F(LifeCycle, StartsMadeInsideStartsStopAfterTheLimitWithAWarning) {
    Breeder::made() = 0;
    MakeObject("breeder 0")->AddComponent<Breeder>();
    // "breeder 0" starts in pass 1 and makes "breeder 1", and so on; pass 64 starts "breeder 63"
    // and leaves "breeder 64" waiting.
    Step();
    // 64 passes in the frame; the 65th pass waits for the next frame, named.
    EXPECT_EQ(Breeder::made(), 64);
    EXPECT_TRUE(log.Expect(LogLevel::Warning,
                           "Start: components made inside Start kept making more for 64 passes; 1 (the first on "
                           "'breeder 64') start next frame. Make objects in Awake or Update, not a chain of Starts."));
    Step();
    // The limit applies per frame: the waiting object starts first and another 64 passes follow,
    // so the next warning names "breeder 128".
    EXPECT_EQ(Breeder::made(), 128);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Start: components made inside Start kept making more for 64 passes; 1 (the "
                                           "first on 'breeder 128') start next frame. Make objects in Awake or "
                                           "Update, not a chain of Starts."),
              1);
}

TEST_F(LifeCycle, DestroysMadeInsideOnDestroyStopAfterTheLimitWithAWarning) {
    Phoenix::burnt() = 0;
    GameObject* first = MakeObject("phoenix 0");
    first->AddComponent<Phoenix>();
    Destroy(first);
    // Pass 1 destroys "phoenix 0" and pass 64 "phoenix 63", which leaves "phoenix 64" queued for
    // the next frame.
    Step();
    EXPECT_EQ(Phoenix::burnt(), 64);
    EXPECT_TRUE(log.Expect(LogLevel::Warning,
                           "Destroy: OnDestroy kept destroying more for 64 passes; 'phoenix 64' and the rest are "
                           "destroyed next frame. Do not destroy new objects from OnDestroy."));
    Step();
    EXPECT_EQ(Phoenix::burnt(), 128);
    EXPECT_TRUE(log.Expect(LogLevel::Warning,
                           "Destroy: OnDestroy kept destroying more for 64 passes; 'phoenix 128' and the rest are "
                           "destroyed next frame. Do not destroy new objects from OnDestroy."));
}

TEST_F(LifeCycle, AttachWithNeitherParentNorSceneNamesTheObjectAndTheWayOut) {
    auto stray = std::make_unique<GameObject>("Stray");
    // Taken before the move, because stray is null afterwards and the handle is the only way to
    // see that the object was destroyed.
    Ref<GameObject> held = stray.get();
    Hierarchy::Attach(std::move(stray), nullptr, nullptr);
    EXPECT_FALSE(held);
    EXPECT_TRUE(log.Expect(LogLevel::Error,
                           "Hierarchy::Attach: 'Stray' has neither a parent nor a scene, so nothing can own it; it is "
                           "destroyed. Give a parent or a scene (GameObject::Create places a new object in the active "
                           "scene)."));
}

TEST_F(LifeCycle, EndOfFrameActionsThatKeepQueuingStopAfterTheLimitWithAWarning) {
    int runs = 0;
    // The action is captured by reference so that it can name itself; each run queues exactly one
    // more.
    std::function<void()> again = [&] {
        ++runs;
        runtime().AtEndOfFrame(again);
    };
    runtime().AtEndOfFrame(again);
    Step();
    // One action runs in each of the 16 passes, and the one queued by the last pass waits for the
    // next frame.
    EXPECT_EQ(runs, 16);
    EXPECT_TRUE(log.Expect(LogLevel::Warning,
                           "AtEndOfFrame: actions kept adding actions for 16 passes; 1 run at the end of the next "
                           "frame. Do not queue an action from its own run."));
    Step();
    EXPECT_EQ(runs, 32);
    // Both frames log the same text, so the count of 2 shows that this warning repeats each time
    // the limit is hit.
    EXPECT_EQ(log.Count(LogLevel::Warning, "AtEndOfFrame: actions kept adding actions for 16 passes; 1 run at the end "
                                           "of the next frame. Do not queue an action from its own run."),
              2);
    again = [] {};  // lets the chain end quietly
    // Runs what is still queued before the test returns, since the action refers to the local
    // variables runs and again.
    Step();
}

}  // namespace
