/*
 * Runs scene loads and unloads through SceneManager, frame by frame, and checks what the loaded
 * objects went through. The probe components in the scenes write their lifecycle calls into one
 * journal shared by the whole process, and the tests compare that list, order included. A test
 * requests a load, calls Step to run the frame at whose end the load takes effect, and then looks
 * objects up by name. Where only a later phase matters, the journal is cleared between steps.
 * Failures are read from the fixture's log.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/SceneProbe.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;
using scenetest::Journal;
using scenetest::ScnLinked;
using scenetest::ScnProbe;
using Lines = std::vector<std::string>;

namespace {

class SceneLoad : public eng::testing::RuntimeFixture {
protected:
    // The journal is static, so lines left by an earlier test would otherwise turn up in this
    // test's comparisons. Layer 9 gets its name before any scene is loaded, because a scene file
    // may give a layer by name and the name must already be known then.
    SceneLoad() {
        Journal().clear();
        Settings::Reset();
        Settings::SetLayerName(9, "Enemy");
    }
    // The settings outlive the fixture; without this reset the layer name would reach whatever
    // test runs next in the process.
    ~SceneLoad() override { Settings::Reset(); }

    // Gives null both when no such object is found and when the object has no probe, so callers
    // assert on the result before they use it.
    static ScnProbe* ProbeOn(const std::string& objectName) {
        GameObject* g = GameObject::Find(objectName);
        return g ? g->GetComponent<ScnProbe>() : nullptr;
    }
    // The event lines go into the same journal as the probes' own lines, which makes the order
    // between scene events and lifecycle calls checkable.
    void RecordSceneEvents() {
        SceneManager::sceneLoaded.Add([](Scene& s, LoadSceneMode) { Journal().push_back("loaded:" + s.name()); });
        SceneManager::sceneUnloaded.Add([](Scene& s) { Journal().push_back("unloaded:" + s.name()); });
    }
};

// Resumes once the scene operation it waits for is done.
class LoadWaiter : public Behaviour {
public:
    // Kept apart from the operation's isDone: the operation can be done a frame before the routine
    // gets to run on.
    bool resumed = false;
    // The pointer is taken by value, so the suspended coroutine holds its own share of the
    // operation; a reference parameter could dangle by the time it resumes.
    Routine Wait(std::shared_ptr<SceneLoadOperation> op) {
        co_await op;
        resumed = true;
    }
};

TEST_F(SceneLoad, CreatesAllObjectsThenAwakeInFileOrderThenSceneLoadedThenStart) {
    RecordSceneEvents();
    ASSERT_TRUE(SceneManager::LoadScene("Life Cycle"));
    // Nothing happens before the end of the frame.
    EXPECT_TRUE(Journal().empty());
    // LoadScene has returned true by now, yet the old scene is still active: true means the load
    // was accepted, not that it has happened.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");

    Step();
    // File order A, B, C (C is A's child, listed after B); the inactive object waits,
    // the disabled component wakes without OnEnable.
    EXPECT_EQ(Journal(), (Lines{"unloaded:Untitled", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake",
                                "C.OnEnable", "E.Awake", "loaded:Life Cycle"}));
    Scene& active = SceneManager::GetActiveScene();
    EXPECT_EQ(active.name(), "Life Cycle");
    // The path is the name set between "scenes/" and ".scene.json", with the space kept.
    EXPECT_EQ(active.path(), "scenes/Life Cycle.scene.json");

    // Cleared so that the next comparison holds the second frame alone. In it the Start calls all
    // come before the first Update, and the disabled E gets neither.
    Journal().clear();
    Step();
    EXPECT_EQ(Journal(), (Lines{"A.Start", "B.Start", "C.Start", "A.Update", "B.Update", "C.Update"}));
}

TEST_F(SceneLoad, ReferencesResolveToObjectsOfTheSameFileBeforeAwake) {
    ASSERT_TRUE(SceneManager::LoadScene("Life Cycle"));
    Step();
    ScnProbe* a = ProbeOn("A");
    ScnProbe* b = ProbeOn("B");
    ScnProbe* c = ProbeOn("C");
    ASSERT_TRUE(a && b && c);

    // A refers to C, which comes later in the file; C and the last root ("Off") were
    // already there, active and findable, at A's Awake.
    EXPECT_EQ(a->partnerAtAwake, "C");
    // Both AtAwake fields were filled inside A's Awake, so they show what was visible at that
    // moment, although they are read after the frame.
    EXPECT_TRUE(a->foundAtAwake);
    // Identity is compared, not names: an object, a component and a transform reference must each
    // point at the very instance made for this scene.
    EXPECT_EQ(a->Partner.get(), &c->gameObject());
    EXPECT_EQ(a->Buddy.get(), b);
    EXPECT_EQ(b->Body.get(), &c->transform());
    EXPECT_EQ(c->Partner, nullptr);
    // A reference read through a property's setter arrives once, complete.
    auto* linked = a->GetComponent<ScnLinked>();
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->target().get(), &b->gameObject());
    EXPECT_EQ(linked->setCalls, 1);

    // The sprite "Slime", not the template of the same name.
    ASSERT_TRUE(a->Icon);
    EXPECT_EQ(a->Icon->name, "Slime");
    EXPECT_EQ(a->Icon->size, Vector2(2, 1));
    EXPECT_EQ(a->Icon->color, Color(0, 1, 0, 1));
    // Opened for the reference only: not a loaded bundle.
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(SceneLoad, ObjectsTakeTheirNamesTagsLayersAndTransforms) {
    ASSERT_TRUE(SceneManager::LoadScene("Life Cycle"));
    Step();
    GameObject* a = GameObject::Find("A");
    GameObject* b = GameObject::Find("B");
    GameObject* c = GameObject::Find("C");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->tag, "Player");
    EXPECT_EQ(a->layer, 9);
    EXPECT_EQ(b->layer, 9);  // by the name "Enemy"
    EXPECT_EQ(b->tag, "Untagged");
    // The parent is compared by address; the position below then shows that the child's values
    // were taken as local to that parent.
    EXPECT_EQ(c->transform().parent(), &a->transform());
    // C at local (1, 2, 0) under A at (10, 0, 0), turned 90 degrees, scaled 2:
    // (10, 0, 0) + turn90 * (2, 4, 0) = (10 - 4, 2, 0).
    EXPECT_EQ(c->transform().position(), Vector3(6, 2, 0));
    EXPECT_NE(b->GetComponent<ScnProbe>(), nullptr);

    Scene& scene = SceneManager::GetActiveScene();
    std::vector<std::string> roots;
    for (GameObject* r : scene.GetRootGameObjects()) roots.push_back(r->name);
    // C is missing from the roots because it is A's child. The inactive object and the one with a
    // disabled component are listed, in file order.
    EXPECT_EQ(roots, (Lines{"A", "B", "Sleeper", "Off"}));
    // Taken from the root list by its index, which the comparison above has just fixed.
    GameObject* sleeper = scene.GetRootGameObjects()[2];
    EXPECT_FALSE(sleeper->activeInHierarchy());
    // An inactive object's components have not even had Awake, unlike the disabled component on
    // "Off", whose object is active.
    EXPECT_FALSE(sleeper->GetComponent<ScnProbe>()->hasAwoken());
    GameObject* off = scene.GetRootGameObjects()[3];
    EXPECT_FALSE(off->GetComponent<ScnProbe>()->enabled());
}

// The scene with deliberate faults, kept apart so that the other scenes load cleanly.
using SceneFaults = SceneLoad;

// The alias gives this test a suite name of its own while it runs on the same fixture class. A
// fault costs only the component or reference it sits in; the objects around it are still made.
TEST_F(SceneFaults, AnUnknownTypeAndAnUnknownReferenceAreReportedAndTheRestIsMade) {
    ASSERT_TRUE(SceneManager::LoadScene("Faults"));
    Step();
    EXPECT_TRUE(log.Expect(LogLevel::Error, "Unknown component type 'NoSuchType' on 'B' in scenes/Faults.scene.json"));
    EXPECT_TRUE(log.Expect(LogLevel::Warning, "Unknown reference id 99 in scenes/Faults.scene.json (C/ScnProbe)"));
    ScnProbe* b = ProbeOn("B");
    ScnProbe* c = ProbeOn("C");
    ASSERT_TRUE(b && c);
    // Exactly two: the unknown type leaves no placeholder component behind.
    EXPECT_EQ(b->gameObject().GetComponents<Component>().size(), 2u);  // the transform and the probe
    EXPECT_EQ(c->Partner, nullptr);
}

TEST_F(SceneLoad, AsyncLoadHoldsTheOldSceneUntilActivationIsAllowed) {
    ASSERT_TRUE(SceneManager::LoadScene("Second"));
    Step();
    Step();  // past Start
    // A Ref turns false once its object is destroyed, so it can be tested after the switch, when a
    // raw pointer would dangle.
    Ref<GameObject> old = GameObject::Find("Old");
    ASSERT_TRUE(old);
    Journal().clear();

    auto op = SceneManager::LoadSceneAsync("Life Cycle");
    // Has to be set before the next Step; otherwise the scene would be read and activated at the
    // end of that one frame.
    op->allowSceneActivation = false;
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    for (int i = 0; i < 10; ++i) {
        Step();
        // While activation is withheld the progress stays at 0.9 from the first frame on; 1.0 is
        // reported only once the new scene is active.
        EXPECT_FLOAT_EQ(op->progress(), 0.9f);
        EXPECT_FALSE(op->isDone());
        EXPECT_TRUE(old);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    }
    // Ten copies of one line, one for each held frame: the old scene goes on updating and nothing
    // of the new scene wakes.
    EXPECT_EQ(Journal(), (Lines(10, "O.Update")));

    op->allowSceneActivation = true;
    Journal().clear();
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_FALSE(old);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Life Cycle");
    // Guards the begin() + 4 below, which would run past the end of a shorter journal.
    ASSERT_GE(Journal().size(), 4u);
    // The old scene still gets its Update in the frame of the switch and is torn down completely
    // before the first object of the new scene wakes.
    EXPECT_EQ(Lines(Journal().begin(), Journal().begin() + 4), (Lines{"O.Update", "O.OnDisable", "O.OnDestroy", "A.Awake"}));
}

TEST_F(SceneLoad, RoutinesAwaitTheLoadOperation) {
    GameObject* keeper = MakeObject("Keeper");
    auto* waiter = keeper->AddComponent<LoadWaiter>();
    // Without this the waiter would belong to the scene being replaced and be destroyed with it,
    // along with its routine.
    DontDestroyOnLoad(keeper);
    auto op = SceneManager::LoadSceneAsync("Second");
    waiter->StartRoutine(waiter->Wait(op));

    Step();  // read and activated at its end
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(waiter->resumed);
    Step();  // the wait is checked after Update of the next frame
    EXPECT_TRUE(waiter->resumed);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
}

TEST_F(SceneLoad, PersistentObjectsSurviveALoadAndSceneObjectsAreDestroyed) {
    GameObject* keeper = MakeObject("Keeper");
    auto* k = keeper->AddComponent<ScnProbe>();
    k->label = "K";
    DontDestroyOnLoad(keeper);
    GameObject* temp = MakeObject("Temp");
    auto* t = temp->AddComponent<ScnProbe>();
    t->label = "T";
    // Points from a surviving object into the scene that is about to go, to show below that such a
    // reference reads as null afterwards.
    k->Partner = temp;
    Ref<GameObject> tempRef = temp;
    Ref<ScnProbe> tRef = t;
    RecordSceneEvents();
    // Lets both probes get their Start out of the way, so that the cleared journal holds only what
    // the load itself causes.
    Step();
    Journal().clear();

    ASSERT_TRUE(SceneManager::LoadScene("Second"));
    Step();
    // K shows nothing but its Update: surviving means no disable, no destroy and no second Awake.
    // T is destroyed before the unloaded event, and O has woken before the loaded event.
    EXPECT_EQ(Journal(), (Lines{"K.Update", "T.Update", "T.OnDisable", "T.OnDestroy", "unloaded:Untitled", "O.Awake",
                                "O.OnEnable", "loaded:Second"}));
    EXPECT_FALSE(tempRef);
    EXPECT_FALSE(tRef);
    EXPECT_EQ(k->Partner, nullptr);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_TRUE(keeper->activeInHierarchy());
    // The object has moved to the runtime's persistent scene, which is why replacing the active
    // scene does not touch it.
    EXPECT_EQ(keeper->scene(), &runtime().persistentScene());

    Journal().clear();
    Step();
    EXPECT_EQ(Journal(), (Lines{"O.Start", "K.Update", "O.Update"}));
}

struct BadScene {
    std::string name;
    std::string error;
    // Decides when the asynchronous failure is expected: at the request itself when there is no
    // file, otherwise after the frame that reads it.
    bool fileExists;
};

TEST_F(SceneLoad, UnknownOrBrokenScenesLogAnErrorAndLeaveTheSceneAlone) {
    // The name goes into the path unchanged, so "../scenes/Second" becomes
    // "scenes/../scenes/Second.scene.json" and counts as missing, although plain "Second" loads in
    // other tests.
    const std::vector<BadScene> cases = {
        {"Nowhere", "Scene 'Nowhere' couldn't be loaded: there is no scenes/Nowhere.scene.json", false},
        {"../scenes/Second", "Scene '../scenes/Second' couldn't be loaded: there is no scenes/../scenes/Second.scene.json",
         false},
        {"", "Scene '' couldn't be loaded: there is no scenes/.scene.json", false},
        {"Broken", "Scene 'Broken' couldn't be loaded: scenes/Broken.scene.json is not a scene file", true},
        {"Not A Scene", "Scene 'Not A Scene' couldn't be loaded: scenes/Not A Scene.scene.json is not a scene file", true},
    };
    // Lives in the active scene, so it would turn false if a failed load tore that scene down.
    Ref<GameObject> sentinel = MakeObject("Sentinel");
    for (const BadScene& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared again before the asynchronous half, so that each message found must come from
        // the call just made.
        log.Clear();
        EXPECT_FALSE(SceneManager::LoadScene(c.name));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));

        log.Clear();
        auto op = SceneManager::LoadSceneAsync(c.name);
        // A refused request still yields an operation, already failed, so callers can wait on it
        // without a null check.
        ASSERT_NE(op, nullptr);
        // A missing file fails at once; a bad one when it is read, a frame later.
        EXPECT_EQ(op->isDone(), !c.fileExists);
        Step();
        EXPECT_TRUE(op->isDone());
        EXPECT_TRUE(op->failed());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
        EXPECT_TRUE(sentinel);
    }
}

TEST_F(SceneLoad, TemplateInstancesTakeTheirOverrides) {
    Journal().clear();
    ASSERT_TRUE(SceneManager::LoadScene("With Template"));
    // Overrides are in place before Awake: the first instance's probe already logs as "E1" and not
    // under the template's label "Root".
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Template 'testbundle/Missing' not found for scenes/With Template.scene.json"));
    EXPECT_TRUE(log.Expect(LogLevel::Warning, "Asset 'testbundle/Missing' not found in scenes/With Template.scene.json"));
    // Each instance wakes as a whole, in file order.
    EXPECT_EQ(Journal(), (Lines{"E1.Awake", "E1.OnEnable", "Body.Awake", "Body.OnEnable", "Root.Awake",
                                "Root.OnEnable", "Body.Awake", "Body.OnEnable", "W.Awake", "W.OnEnable"}));

    std::vector<GameObject*> roots = SceneManager::GetActiveScene().GetRootGameObjects();
    // Three roots, not four: the entry whose template is missing leaves no object.
    ASSERT_EQ(roots.size(), 3u);
    GameObject* boss = roots[0];
    GameObject* plain = roots[1];
    EXPECT_EQ(boss->name, "Boss");
    EXPECT_EQ(plain->name, "Enemy");
    EXPECT_EQ(roots[2]->name, "Watcher");
    EXPECT_EQ(boss->transform().position(), Vector3(3, 0, 0));
    EXPECT_EQ(boss->layer, 9);

    auto* bossProbe = boss->GetComponent<ScnProbe>();
    auto* plainProbe = plain->GetComponent<ScnProbe>();
    EXPECT_EQ(bossProbe->label, "E1");
    EXPECT_EQ(bossProbe->Count, 7);
    EXPECT_EQ(plainProbe->label, "Root");
    // 1 is the template's own value; the 7 given to the other instance must not leak into this
    // one.
    EXPECT_EQ(plainProbe->Count, 1);

    // References inside an instance point into that instance.
    ASSERT_EQ(boss->childCount(), 2);
    GameObject* bossBody = boss->child(0);
    EXPECT_EQ(bossBody->name, "Body");
    // Compared by address, because a reference left pointing at the template, or at the other
    // instance, would show the same name "Body".
    EXPECT_EQ(bossProbe->Partner.get(), bossBody);
    EXPECT_EQ(bossBody->GetComponent<ScnProbe>()->Body.get(), &boss->transform());
    EXPECT_EQ(plainProbe->Partner.get(), plain->child(0));
    EXPECT_EQ(bossBody->GetComponent<ScnProbe>()->Icon->name, "Slime");
    EXPECT_EQ(boss->child(1)->name, "Under");

    auto* watcher = roots[2]->GetComponent<ScnProbe>();
    // An object of the scene can refer to an instance's root and, below, to a component on another
    // instance.
    EXPECT_EQ(watcher->Partner.get(), boss);
    EXPECT_EQ(watcher->Buddy.get(), plainProbe);

    // The template itself never ran.
    AssetBundle* bundle = AssetBundle::LoadFromFile("testbundle");
    ASSERT_NE(bundle, nullptr);
    GameObject* tmpl = bundle->LoadAsset<GameObject>("Enemy");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_FALSE(tmpl->activeInHierarchy());
    EXPECT_FALSE(tmpl->GetComponent<ScnProbe>()->hasAwoken());
    // Still "Root": the override "E1" went into the copy and left the shared template unchanged.
    EXPECT_EQ(tmpl->GetComponent<ScnProbe>()->label, "Root");
}

TEST_F(SceneLoad, AdditiveLoadKeepsTheActiveSceneAndUnloadRemovesIt) {
    ASSERT_TRUE(SceneManager::LoadScene("Second"));
    Step();
    ASSERT_TRUE(SceneManager::LoadScene("Life Cycle", LoadSceneMode::Additive));
    Step();
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    Ref<GameObject> a = GameObject::Find("A");
    EXPECT_TRUE(a);
    EXPECT_TRUE(GameObject::Find("Old"));

    auto op = SceneManager::UnloadSceneAsync("Life Cycle");
    // Like a load, an accepted unload takes effect at the end of the frame.
    EXPECT_FALSE(op->isDone());
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FALSE(a);
    EXPECT_EQ(SceneManager::sceneCount(), 1);

    auto last = SceneManager::UnloadSceneAsync("Second");
    // Refused at once, with no Step in between: an operation may be done and failed at the moment
    // it is returned, and one scene stays loaded.
    EXPECT_TRUE(last->isDone());
    EXPECT_TRUE(last->failed());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unloading the last loaded scene 'Second' is not supported"));
}

}  // namespace
