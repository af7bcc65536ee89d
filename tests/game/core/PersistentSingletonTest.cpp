/*
 * Takes two self-registering manager bases through creation, scene changes, duplicates,
 * destruction and runtime shutdown. Managers come into being either through Instance() or by
 * adding the component to an object, and the tests then compare what Instance() returns and which
 * scene holds the object. Destruction is deferred, so a test calls Step() before it expects a
 * doomed object to be gone. Ref handles watch for that moment, because a raw pointer gives no sign
 * that its object has died. Creation runs are counted in a static that the fixture resets for each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Scene.h"
#include "game/core/PersistentHumbleSingleton.h"
#include "game/core/PersistentSingleton.h"
#include "tests/game/GameFixture.h"

namespace {

using eng::GameObject;

// The base Awake can reject a duplicate, but its return does not end this override. The counter
// therefore rises for a rejected copy too, which is why the duplicate tests expect 2.
class StoreManager : public game::PersistentSingleton<StoreManager> {
public:
    void Awake() override {
        game::PersistentSingleton<StoreManager>::Awake();
        ownAwakeRuns++;  // the subclass's own creation work
    }
    static inline int ownAwakeRuns = 0;
};
ENG_REGISTER(StoreManager, eng::Behaviour)

// Reaches StoreManager from its creation step, before a later object's steps ran.
class StoreCaller : public eng::Behaviour {
public:
    // The result is kept from inside Awake, since a lookup made later would no longer show what
    // was found at that moment.
    void Awake() override { found = StoreManager::Instance(); }
    StoreManager* found = nullptr;
};
ENG_REGISTER(StoreCaller, eng::Behaviour)

class StoreTeardownCaller : public eng::Behaviour {
public:
    // A null answer alone could also mean that this hook did not run, so asked records the call
    // separately. Both are static because the component no longer exists when the test reads them.
    void OnDestroy() override {
        asked = true;
        answer = StoreManager::Instance();
    }
    static inline bool asked = false;
    static inline StoreManager* answer = nullptr;
};
ENG_REGISTER(StoreTeardownCaller, eng::Behaviour)

class NewestKeeper : public game::PersistentHumbleSingleton<NewestKeeper> {};
ENG_REGISTER(NewestKeeper, eng::Behaviour)

class PersistentSingletonTest : public game::testing::GameFixture {
protected:
    // The static counter outlives a test when several run in one process. Resetting it here lets
    // each test expect absolute counts.
    PersistentSingletonTest() { StoreManager::ownAwakeRuns = 0; }
    // The persistent set is a scene of its own, so membership is a comparison of scene addresses.
    bool InPersistentSet(const eng::Component* c) { return c->gameObject().scene() == &runtime().persistentScene(); }
};

TEST_F(PersistentSingletonTest, InstanceCreatesOneManagerThatSurvivesLoads) {
    StoreManager* made = StoreManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name, "");
    EXPECT_TRUE(InPersistentSet(made));
    EXPECT_EQ(StoreManager::Instance(), made);
    // Two Instance() calls have been made by now, and only the first ran a creation step.
    EXPECT_EQ(StoreManager::ownAwakeRuns, 1);
}

TEST_F(PersistentSingletonTest, SurvivesASceneChange) {
    StoreManager* made = StoreManager::Instance();
    // Comparing pointers is not enough here: a manager destroyed and made again could land at the
    // same address. The handle follows the original object.
    eng::Ref<StoreManager> handle(made);
    ChangeScene("Home");
    ChangeScene("Scene 03");
    EXPECT_TRUE(handle);
    EXPECT_EQ(StoreManager::Instance(), made);
}

TEST_F(PersistentSingletonTest, APlacedManagerMarksItselfToSurvive) {
    StoreManager* placed = MakeObject("Store")->AddComponent<StoreManager>();
    // No Step() comes between, so the move to the persistent set has to happen while the component
    // is being added.
    EXPECT_TRUE(InPersistentSet(placed));
    ChangeScene("Home");
    EXPECT_EQ(StoreManager::Instance(), placed);
}

TEST_F(PersistentSingletonTest, ACopyDestroysItselfButItsOwnCreationWorkRuns) {
    StoreManager* first = StoreManager::Instance();
    GameObject* copyHolder = MakeObject("Copy");
    eng::Ref<GameObject> copy(copyHolder);
    copyHolder->AddComponent<StoreManager>();
    // One run belongs to first and one to the copy.
    EXPECT_EQ(StoreManager::ownAwakeRuns, 2);
    // The copy is still alive until the next Step(), so it can be inspected. It must stay in its
    // own scene, or it would outlast the next load.
    EXPECT_FALSE(InPersistentSet(copyHolder->GetComponent<StoreManager>()));
    Step();
    EXPECT_FALSE(copy);
    EXPECT_EQ(StoreManager::Instance(), first);
}

TEST_F(PersistentSingletonTest, TheCopyInAReloadedSceneRemovesItself) {
    StoreManager* first = MakeObject("Store")->AddComponent<StoreManager>();
    eng::Ref<GameObject> copy;
    // The callback fills the scene during the change, when first already lives in the persistent
    // set. This is the case of returning to a scene that contains its own manager.
    ChangeScene("Title Screen", [&] { copy = MakeObject("Store"); copy->AddComponent<StoreManager>(); });
    EXPECT_EQ(StoreManager::ownAwakeRuns, 2);
    Step();
    EXPECT_FALSE(copy);
    EXPECT_EQ(StoreManager::Instance(), first);
}

TEST_F(PersistentSingletonTest, AManagerFoundBeforeItsCreationStepSurvivesTheNextLoad) {
    auto root = std::make_unique<GameObject>("Boot");
    auto caller = std::make_unique<GameObject>("Caller");
    StoreCaller* early = caller->AddComponent<StoreCaller>();
    auto holder = std::make_unique<GameObject>("Store");
    StoreManager* placed = holder->AddComponent<StoreManager>();
    // The tree is built outside any scene, and Caller goes in ahead of Store. Attaching the root
    // then runs the creation steps in that order, so the lookup in StoreCaller meets a manager
    // whose own Awake is still to come.
    eng::Hierarchy::Attach(std::move(caller), root.get(), nullptr);
    eng::Hierarchy::Attach(std::move(holder), root.get(), nullptr);
    eng::Hierarchy::Attach(std::move(root), nullptr, &runtime().activeScene());
    ASSERT_EQ(early->found, placed);
    EXPECT_EQ(StoreManager::ownAwakeRuns, 1);  // its creation step found itself registered
    // Being registered early by a lookup must not skip the move to the persistent set, or the load
    // below would destroy the manager.
    EXPECT_TRUE(InPersistentSet(placed));

    eng::Ref<StoreManager> handle(placed);
    ChangeScene("Home");
    EXPECT_TRUE(handle);
    EXPECT_EQ(StoreManager::Instance(), placed);
}

TEST_F(PersistentSingletonTest, OnceDestroyedTheTypeIsGoneForTheRun) {
    StoreManager* first = StoreManager::Instance();
    eng::Destroy(&first->gameObject());
    Step();
    // Instance() would normally create a manager when none exists; after a destruction it returns
    // null instead.
    EXPECT_EQ(StoreManager::Instance(), nullptr);

    eng::Ref<GameObject> late(MakeObject("Late"));
    late->AddComponent<StoreManager>();
    Step();
    // The whole GameObject goes, not just the component, although no other manager is alive to
    // make this one a duplicate.
    EXPECT_FALSE(late);
    EXPECT_EQ(StoreManager::Instance(), nullptr);
    EXPECT_TRUE(log.entries().empty());  // silent, unlike scene singletons
}

TEST_F(PersistentSingletonTest, TryGetInstanceNeverCreates) {
    EXPECT_EQ(StoreManager::TryGetInstance(), nullptr);
    // Checks the scene contents as well, since a null return would not reveal an object created on
    // the side. Both checks must precede the Instance() call below.
    EXPECT_EQ(eng::FindObjectOfType<StoreManager>(true), nullptr);
    StoreManager* made = StoreManager::Instance();
    EXPECT_EQ(StoreManager::TryGetInstance(), made);
    eng::Destroy(&made->gameObject());
    Step();
    EXPECT_EQ(StoreManager::TryGetInstance(), nullptr);
}

TEST_F(PersistentSingletonTest, NothingIsCreatedWhileTheRuntimeTearsDown) {
    // The fixture constructor resets only the StoreManager counter, so these statics are cleared
    // here.
    StoreTeardownCaller::asked = false;
    StoreTeardownCaller::answer = nullptr;
    MakeObject("Caller")->AddComponent<StoreTeardownCaller>();
    ShutdownRuntime();
    EXPECT_TRUE(StoreTeardownCaller::asked);
    EXPECT_EQ(StoreTeardownCaller::answer, nullptr);
    // A zero count also rules out a manager that was created during teardown and then withheld
    // from the caller.
    EXPECT_EQ(StoreManager::ownAwakeRuns, 0);
}

TEST_F(PersistentSingletonTest, HumbleInstanceCreatesAManagerThatSurvivesLoads) {
    NewestKeeper* made = NewestKeeper::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(InPersistentSet(made));
    ChangeScene("Home");
    EXPECT_EQ(NewestKeeper::Instance(), made);
}

TEST_F(PersistentSingletonTest, HumbleNewerCopyRemovesOlderOnes) {
    NewestKeeper* older = MakeObject("Old")->AddComponent<NewestKeeper>();
    eng::Ref<NewestKeeper> olderHandle(older);
    EXPECT_FLOAT_EQ(older->InitializationTime, 0.0f);
    // Moves the clock between the two creations, giving the stamps 0.0 and 0.5. With equal stamps
    // neither would be removed.
    RunFor(0.5f, 0.25f);
    NewestKeeper* newer = MakeObject("New")->AddComponent<NewestKeeper>();
    EXPECT_FLOAT_EQ(newer->InitializationTime, 0.5f);
    EXPECT_EQ(NewestKeeper::Instance(), older);  // still registered until its destruction
    Step();
    EXPECT_FALSE(olderHandle);
    // Losing the registered object is not final for this base: the lookup moves on to the
    // survivor.
    EXPECT_EQ(NewestKeeper::Instance(), newer);
}

// No time passes between the two, so both carry the same stamp. Only a strictly older copy is
// removed, and the first one made stays registered.
TEST_F(PersistentSingletonTest, HumbleCopiesOfTheSameTimeBothStay) {
    eng::Ref<NewestKeeper> a(MakeObject("A")->AddComponent<NewestKeeper>());
    eng::Ref<NewestKeeper> b(MakeObject("B")->AddComponent<NewestKeeper>());
    Step();
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
    EXPECT_EQ(NewestKeeper::Instance(), a.get());
}

}  // namespace
