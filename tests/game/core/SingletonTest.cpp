/*
 * Checks the life of the one slot each manager type has: what fills it, what empties it and when a
 * type stops handing out instances. Instance returns the registered manager or one found in the
 * scene, and creates one as a last resort; TryGetInstance never creates and stays silent. A
 * creation step fills the slot, and destroying the registered object frees it for a successor.
 * Quitting the runtime is different: Instance then gives null with a warning until ResetForTests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Scene.h"
#include "game/core/Singleton.h"
#include "tests/game/GameFixture.h"

namespace {

using eng::GameObject;
using game::Singleton;

class ProbeManager : public Singleton<ProbeManager> {
public:
    void Awake() override {
        // The base step does the registering, so an override has to call it.
        Singleton<ProbeManager>::Awake();
        awakeCount++;
    }
    int awakeCount = 0;
};
ENG_REGISTER(ProbeManager, eng::Behaviour)

class OtherManager : public Singleton<OtherManager> {};
ENG_REGISTER(OtherManager, eng::Behaviour)

// Asks for its own type from its creation step, as a manager may through a helper.
class SelfAskingManager : public Singleton<SelfAskingManager> {
public:
    void Awake() override {
        Singleton<SelfAskingManager>::Awake();
        // Asked after the base step, when this object already holds the slot, so Instance must
        // return it and not create a second one.
        seenFromAwake = Instance();
    }
    SelfAskingManager* seenFromAwake = nullptr;
};
ENG_REGISTER(SelfAskingManager, eng::Behaviour)

// Reaches ProbeManager from its creation step, before a later object's steps ran.
class EarlyCaller : public eng::Behaviour {
public:
    void Awake() override { found = ProbeManager::Instance(); }
    ProbeManager* found = nullptr;
};
ENG_REGISTER(EarlyCaller, eng::Behaviour)

// Reaches OtherManager while the runtime tears everything down.
class TeardownCaller : public eng::Behaviour {
public:
    void OnDestroy() override {
        asked = true;
        answer = OtherManager::Instance();
    }
    // Static because the component is gone when the test looks. The flag tells a null answer from
    // a callback that never ran.
    static inline bool asked = false;
    static inline OtherManager* answer = nullptr;
};
ENG_REGISTER(TeardownCaller, eng::Behaviour)

const std::string kProbeDestroyed = "[Singleton] Instance 'ProbeManager' already destroyed. Returning null.";
const std::string kOtherDestroyed = "[Singleton] Instance 'OtherManager' already destroyed. Returning null.";

class SingletonTest : public game::testing::GameFixture {
protected:
    // Cast to int so that it compares with plain literals without mixing signed and unsigned.
    int WorldObjectCount() { return static_cast<int>(eng::AllWorldObjects(true).size()); }
};

TEST_F(SingletonTest, TryGetInstanceNeverCreates) {
    EXPECT_EQ(ProbeManager::TryGetInstance(), nullptr);
    EXPECT_EQ(WorldObjectCount(), 0);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SingletonTest, InstanceCreatesAnUnnamedObjectOfTheCurrentScene) {
    ProbeManager* made = ProbeManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name, "");
    EXPECT_EQ(made->gameObject().scene(), &runtime().activeScene());
    // Creating the object ran its step once; the lookups below return the same object and add
    // none.
    EXPECT_EQ(made->awakeCount, 1);
    EXPECT_EQ(ProbeManager::TryGetInstance(), made);
    EXPECT_EQ(ProbeManager::Instance(), made);
    EXPECT_EQ(WorldObjectCount(), 1);
}

TEST_F(SingletonTest, InstanceFindsTheSceneManager) {
    ProbeManager* placed = MakeObject("Managers")->AddComponent<ProbeManager>();
    EXPECT_EQ(ProbeManager::Instance(), placed);
    EXPECT_EQ(WorldObjectCount(), 1);
}

TEST_F(SingletonTest, InstanceFindsAManagerWhoseCreationStepHasNotRunYet) {
    // One tree placed at once: the caller's creation step runs before the manager's.
    auto root = std::make_unique<GameObject>("Level");
    auto caller = std::make_unique<GameObject>("Caller");
    EarlyCaller* early = caller->AddComponent<EarlyCaller>();
    auto holder = std::make_unique<GameObject>("Manager");
    ProbeManager* placed = holder->AddComponent<ProbeManager>();
    // Attached before the manager, so its creation step comes first. At that moment the slot is
    // still empty, and Instance has to find the manager by searching the placed objects.
    eng::Hierarchy::Attach(std::move(caller), root.get(), nullptr);
    eng::Hierarchy::Attach(std::move(holder), root.get(), nullptr);
    eng::Hierarchy::Attach(std::move(root), nullptr, &runtime().activeScene());

    EXPECT_EQ(early->found, placed);
    // Being found early neither skips nor repeats the creation step.
    EXPECT_EQ(placed->awakeCount, 1);
    EXPECT_EQ(ProbeManager::TryGetInstance(), placed);
    EXPECT_EQ(WorldObjectCount(), 3);  // nothing created besides the tree
}

TEST_F(SingletonTest, TheLaterCreationStepWins) {
    MakeObject("First")->AddComponent<ProbeManager>();
    // The first copy stays in the world but loses the slot, which the later creation step
    // overwrites.
    ProbeManager* second = MakeObject("Second")->AddComponent<ProbeManager>();
    EXPECT_EQ(ProbeManager::TryGetInstance(), second);
    EXPECT_EQ(ProbeManager::Instance(), second);
}

TEST_F(SingletonTest, ACreationStepMayAskForItsOwnType) {
    SelfAskingManager* made = SelfAskingManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->seenFromAwake, made);
}

struct UnloadCase {
    const char* name;
    int copiesInScene;
};
// Lets GoogleTest print the case by name; without it the struct would be shown as raw bytes.
std::ostream& operator<<(std::ostream& os, const UnloadCase& c) { return os << c.name; }

class SingletonUnloadTest : public SingletonTest, public testing::WithParamInterface<UnloadCase> {};

// With two copies only the second holds the slot, and both go down with the scene. The slot must
// end up empty, yet the type must not count as shut down: the next request creates a manager in
// the new scene without the warning.
TEST_P(SingletonUnloadTest, ASceneUnloadOnlyFreesTheSlot) {
    for (int i = 0; i < GetParam().copiesInScene; ++i) MakeObject("Manager")->AddComponent<ProbeManager>();
    ASSERT_NE(ProbeManager::TryGetInstance(), nullptr);

    ChangeScene("Home");
    EXPECT_EQ(ProbeManager::TryGetInstance(), nullptr);

    ProbeManager* next = ProbeManager::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject().scene()->name(), "Home");
    EXPECT_FALSE(log.Contains(kProbeDestroyed));
}

TEST_P(SingletonUnloadTest, TheNextSceneFindsItsOwnManager) {
    for (int i = 0; i < GetParam().copiesInScene; ++i) MakeObject("Manager")->AddComponent<ProbeManager>();
    ProbeManager* next = nullptr;
    // The callback places a manager in the new scene as part of the change. Removing the old
    // copies must not cost it the slot.
    ChangeScene("Scene 03", [&] { next = MakeObject("Manager")->AddComponent<ProbeManager>(); });
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(ProbeManager::TryGetInstance(), next);
    EXPECT_EQ(ProbeManager::Instance(), next);
}

INSTANTIATE_TEST_SUITE_P(Copies, SingletonUnloadTest,
                         testing::Values(UnloadCase{"one", 1}, UnloadCase{"two", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SingletonTest, DestroyingTheInstanceMidSceneFreesTheSlot) {
    eng::Ref<ProbeManager> first(ProbeManager::Instance());
    // The object is gone only after the next step, hence Step before the checks. The Ref then
    // reads false, where a raw pointer would dangle.
    eng::Destroy(&first->gameObject());
    Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(ProbeManager::TryGetInstance(), nullptr);
    ProbeManager* second = ProbeManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->awakeCount, 1);
    EXPECT_FALSE(log.Contains(kProbeDestroyed));
}

TEST_F(SingletonTest, DestroyingAnUnregisteredCopyKeepsTheInstance) {
    ProbeManager* first = MakeObject("First")->AddComponent<ProbeManager>();
    ProbeManager* second = MakeObject("Second")->AddComponent<ProbeManager>();
    // This copy lost the slot when the second was created, so its destruction must not clear a
    // slot that now belongs to another object.
    eng::Destroy(&first->gameObject());
    Step();
    EXPECT_EQ(ProbeManager::TryGetInstance(), second);
}

TEST_F(SingletonTest, AfterQuitInstanceAnswersNoneWithTheWarning) {
    MakeObject("Manager")->AddComponent<ProbeManager>();
    runtime().Quit();
    Step();
    ASSERT_TRUE(runtime().hasShutDown());
    // Drops what the shutdown itself logged, so the counts below come from these calls only.
    log.Clear();

    EXPECT_EQ(ProbeManager::Instance(), nullptr);
    EXPECT_EQ(log.Count(kProbeDestroyed), 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, kProbeDestroyed));
    EXPECT_EQ(ProbeManager::TryGetInstance(), nullptr);
    EXPECT_EQ(log.Count(kProbeDestroyed), 1);  // TryGetInstance stays silent
    EXPECT_EQ(WorldObjectCount(), 0);
}

// Shutdown also covers a type whose slot was never filled, so a late first request cannot create
// an object.
TEST_F(SingletonTest, QuittingEndsTypesThatNeverHadAnInstance) {
    runtime().Quit();
    Step();
    EXPECT_EQ(OtherManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, kOtherDestroyed));
    EXPECT_EQ(WorldObjectCount(), 0);
}

TEST_F(SingletonTest, NothingIsCreatedWhileTheRuntimeTearsDown) {
    // Statics outlive a test, so both are reset before use.
    TeardownCaller::asked = false;
    TeardownCaller::answer = nullptr;
    MakeObject("Caller")->AddComponent<TeardownCaller>();
    // Teardown runs OnDestroy, which asks for a manager that does not exist. Creating one at that
    // point would leave an object behind.
    ShutdownRuntime();
    EXPECT_TRUE(TeardownCaller::asked);
    EXPECT_EQ(TeardownCaller::answer, nullptr);
    EXPECT_TRUE(log.Contains(kOtherDestroyed));
    EXPECT_EQ(WorldObjectCount(), 0);
}

TEST_F(SingletonTest, ResetForTestsStartsTheTypeAfresh) {
    ProbeManager::Instance();
    RestartRuntime();  // the old runtime quit: the type is shut down
    EXPECT_EQ(ProbeManager::Instance(), nullptr);
    EXPECT_TRUE(log.Expect(eng::LogLevel::Warning, "[Singleton] Instance 'ProbeManager' already destroyed. Returning null."));
    // A new runtime alone does not reopen the type: its shut-down state outlives the runtime until
    // this call.
    ProbeManager::ResetForTests();
    EXPECT_NE(ProbeManager::Instance(), nullptr);
}

TEST_F(SingletonTest, TypesShareNothing) {
    ProbeManager::Instance();
    // Filling one type's slot leaves the other type's slot empty.
    EXPECT_EQ(OtherManager::TryGetInstance(), nullptr);
    EXPECT_NE(OtherManager::Instance(), nullptr);
    EXPECT_EQ(WorldObjectCount(), 2);
}

}  // namespace
