/*
 * Follows instances through the object pool: Spawn clones a template or takes back a waiting
 * instance, and Despawn switches it off and parks it under the pool's root in the persistent
 * scene. Comparing the returned pointers shows whether an instance was reused or made new. A probe
 * component counts its callbacks and writes them to a shared journal, which shows their order. The
 * remaining tests cover delays, parents, scene unloads and objects destroyed behind the pool's
 * back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Scene.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace pooltest {

// One list for all probes, created on first use. It outlives each test, so the fixture clears it.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Counts its steps; `hits` is content state that the pool must not reset.
class PoolProbe : public Behaviour {
public:
    int hits = 0;
    int awakes = 0, enables = 0, disables = 0;
    bool spawnedSeenInEnable = false;
    void Awake() override {
        ++awakes;
        Journal().push_back("Awake");
    }
    void OnEnable() override {
        ++enables;
        // Asked from inside the callback, because the pool must mark an instance as spawned before
        // it switches it on. Asking after Spawn returns would not show a wrong order.
        spawnedSeenInEnable = Pool::IsSpawned(&gameObject());
        Journal().push_back("OnEnable");
    }
    void OnDisable() override {
        ++disables;
        Journal().push_back("OnDisable");
    }
    // Only hits is reflected. A value set on the template reaches a clone, as the component
    // overload test checks.
    static void Reflect(TypeBuilder<PoolProbe>& t) { t.Field("hits", &PoolProbe::hits); }
};

ENG_REGISTER(PoolProbe, eng::Behaviour)

}  // namespace pooltest

namespace {

using pooltest::PoolProbe;

class Pools : public eng::testing::RuntimeFixture {
protected:
    Pools() {
        templ = std::make_unique<GameObject>("Bullet");
        templ->AddComponent<PoolProbe>();
        // A rotation other than the identity, so that a spawn which ignores the template's
        // rotation is noticed.
        templ->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
        // Cleared last, so the journal holds neither entries from earlier tests nor any from
        // building the template.
        pooltest::Journal().clear();
    }
    // Tests spawn through the static Pool calls and use the system itself for the counts kept per
    // template.
    ObjectPool& pool() { return runtime().System<ObjectPool>(); }
    std::unique_ptr<GameObject> templ;  // a detached template, as a bundle holds it
};

TEST_F(Pools, ADespawnedInstanceIsReusedWithItsStateKept) {
    GameObject* a = Pool::Spawn(*templ, Vector3(1, 2, 0));
    ASSERT_NE(a, nullptr);
    auto* p = a->GetComponent<PoolProbe>();
    EXPECT_EQ(p->awakes, 1);
    EXPECT_EQ(p->enables, 1);
    EXPECT_TRUE(Pool::IsSpawned(a));
    p->hits = 5;

    Pool::Despawn(a);
    EXPECT_EQ(p->disables, 1);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(Pool::IsSpawned(a));
    EXPECT_TRUE(Pool::IsPooled(a));
    ASSERT_NE(a->parent(), nullptr);
    EXPECT_EQ(a->parent()->name, ObjectPool::kRootName);
    // Parking in the persistent scene is what lets a waiting instance outlive the level it was
    // spawned in.
    EXPECT_EQ(a->scene(), &runtime().persistentScene());

    // The instance is the same object, so p stays valid and its counters run on: a second OnEnable
    // but no second Awake.
    GameObject* b = Pool::Spawn(*templ, Vector3(5, 6, 0));
    EXPECT_EQ(b, a);
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_EQ(p->awakes, 1);
    EXPECT_EQ(p->enables, 2);
    EXPECT_EQ(p->hits, 5);
    EXPECT_EQ(b->transform().position(), Vector3(5, 6, 0));
    EXPECT_EQ(b->scene(), &runtime().activeScene());
    EXPECT_EQ(b->parent(), nullptr);
}

TEST_F(Pools, NewInstancesRunAwakeThenOnEnableBeforeSpawnReturnsAndSeeThemselvesSpawned) {
    GameObject* a = Pool::Spawn(*templ, Vector3(0, 0, 0));
    EXPECT_EQ(pooltest::Journal(), (std::vector<std::string>{"Awake", "OnEnable"}));
    EXPECT_TRUE(a->GetComponent<PoolProbe>()->spawnedSeenInEnable);
    EXPECT_EQ(a->name, "Bullet(Clone)");
    Pool::Despawn(a);
    // Emptied so that the next check sees only the callbacks of the reuse.
    pooltest::Journal().clear();
    Pool::Spawn(*templ, Vector3(0, 0, 0));
    EXPECT_EQ(pooltest::Journal(), (std::vector<std::string>{"OnEnable"}));
    EXPECT_TRUE(a->GetComponent<PoolProbe>()->spawnedSeenInEnable);
}

TEST_F(Pools, ASpawnedInstanceIsNeverHandedOutAgain) {
    GameObject* a = Pool::Spawn(*templ, Vector3(0, 0, 0));
    GameObject* b = Pool::Spawn(*templ, Vector3(0, 0, 0));
    EXPECT_NE(a, b);
    EXPECT_EQ(pool().SpawnedCount(*templ), 2);
    EXPECT_EQ(pool().PooledCount(*templ), 0);
    // Another template has its own list.
    GameObject other("Other");
    // c is waiting when d is spawned. If the pool kept one list for all templates, it would hand c
    // out here.
    GameObject* c = Pool::Spawn(other, Vector3(0, 0, 0));
    Pool::Despawn(c);
    GameObject* d = Pool::Spawn(*templ, Vector3(0, 0, 0));
    EXPECT_NE(d, c);
}

TEST_F(Pools, DespawningTwiceDoesNothingTheSecondTime) {
    GameObject* a = Pool::Spawn(*templ, Vector3(0, 0, 0));
    Pool::Despawn(a);
    Pool::Despawn(a);
    EXPECT_EQ(a->GetComponent<PoolProbe>()->disables, 1);
    EXPECT_EQ(pool().PooledCount(*templ), 1);
    // Listed once: the second spawn must make a new one.
    GameObject* b = Pool::Spawn(*templ, Vector3(0, 0, 0));
    GameObject* c = Pool::Spawn(*templ, Vector3(0, 0, 0));
    EXPECT_EQ(b, a);
    EXPECT_NE(c, a);
    // Despawning an instance that already waits must not be taken for a foreign object, which the
    // pool would destroy.
    EXPECT_FALSE(log.ContainsSubstring("was not spawned"));
}

TEST_F(Pools, DelayedDespawnFallsDueInScaledTime) {
    GameObject* a = Pool::Spawn(*templ, Vector3(0, 0, 0));
    // After 0.4 s of scaled time 0.1 s is left. The second run at time scale 0 uses up none of it,
    // and one more step of 0.1 s makes the despawn due.
    Pool::Despawn(a, 0.5f);
    RunFor(0.4f, 0.1f);
    EXPECT_TRUE(Pool::IsSpawned(a));
    Time::SetTimeScale(0.0f);
    RunFor(1.0f, 0.1f);
    EXPECT_TRUE(Pool::IsSpawned(a));
    Time::SetTimeScale(1.0f);
    Step(0.1f);
    EXPECT_TRUE(Pool::IsPooled(a));
}

TEST_F(Pools, AStaleDelayedDespawnIsDropped) {
    GameObject* a = Pool::Spawn(*templ, Vector3(0, 0, 0));
    Pool::Despawn(a, 0.5f);
    Step(0.1f);
    Pool::Despawn(a);  // back in the pool early...
    Step(0.1f);
    GameObject* again = Pool::Spawn(*templ, Vector3(0, 0, 0));  // ...and out again
    ASSERT_EQ(again, a);
    // The old delay would fall due 0.3 s into this run. It belonged to the earlier use of the
    // instance, so it must not end the new one.
    RunFor(1.0f, 0.1f);
    EXPECT_TRUE(Pool::IsSpawned(a));
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->GetComponent<PoolProbe>()->disables, 1);
}

TEST_F(Pools, SpawnPlacesInWorldSpaceUnderTheParent) {
    GameObject* parent = MakeObject("Canvas");
    parent->transform().SetPosition(Vector3(10, 0, 0));
    parent->transform().SetLocalScale(Vector3(2, 2, 1));
    // The null rotation asks for the template's own, and the position is in world space although a
    // parent is given. The moved and scaled parent makes a mix-up with local space visible.
    GameObject* a = Pool::Spawn(*templ, Vector3(3, 4, 0), std::nullopt, &parent->transform());
    EXPECT_EQ(a->parent(), parent);
    EXPECT_EQ(a->transform().position(), Vector3(3, 4, 0));
    EXPECT_EQ(a->transform().localPosition(), Vector3(-3.5f, 2, 0));  // (3 - 10) / 2, 4 / 2
    // The template's rotation by default, the given one otherwise.
    EXPECT_TRUE(a->transform().rotation() == Quaternion::Euler(0, 0, 90));
    Pool::Despawn(a);
    GameObject* b = Pool::Spawn(*templ, Vector3(1, 1, 0), Quaternion::Euler(0, 0, 45));
    EXPECT_EQ(b, a);
    // The reused instance was last spawned under the Canvas object and must not return to it when
    // no parent is given.
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(b->transform().position(), Vector3(1, 1, 0));
    EXPECT_TRUE(b->transform().rotation() == Quaternion::Euler(0, 0, 45));
}

TEST_F(Pools, TheComponentOverloadReturnsTheSpawnedComponent) {
    // The component to spawn is the one on the template; the result is its counterpart on the new
    // instance.
    auto* source = templ->GetComponent<PoolProbe>();
    source->hits = 3;
    PoolProbe* p = Pool::Spawn(*source, Vector3(0, 0, 0));
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p, source);
    EXPECT_EQ(p->hits, 3);  // copied from the template
    Pool::Despawn(p);
    EXPECT_TRUE(Pool::IsPooled(&p->gameObject()));
}

TEST_F(Pools, DespawningAnObjectThePoolDidNotMakeDestroysItWithAWarning) {
    GameObject* stray = MakeObject("Stray");
    // The Ref turns false once its object is gone, so it can be asked after the step, when the raw
    // pointer may no longer be used.
    Ref<GameObject> ref(stray);
    Pool::Despawn(stray);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Pool: Stray was not spawned from the pool; destroying it"));
    Step(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(Pools, PooledInstancesSurviveASceneUnloadAndSpawnedOnesDieWithIt) {
    Scene& level = runtime().CreateScene("Level");
    runtime().SetActiveScene(level);
    GameObject* kept = Pool::Spawn(*templ, Vector3(0, 0, 0));
    GameObject* lost = Pool::Spawn(*templ, Vector3(0, 0, 0));
    Ref<GameObject> keptRef(kept), lostRef(lost);
    // Despawning moves this one out of the level into the persistent scene; the other stays in the
    // level and goes with it.
    Pool::Despawn(kept);
    runtime().UnloadSceneNow(level);
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(lostRef);
    EXPECT_FALSE(Pool::IsSpawned(lostRef.get()));
    GameObject* a = Pool::Spawn(*templ, Vector3(0, 0, 0));
    // The only waiting instance has just been handed out, so this call must make a new one and not
    // offer the dead one.
    GameObject* b = Pool::Spawn(*templ, Vector3(0, 0, 0));
    EXPECT_EQ(a, kept);
    EXPECT_NE(b, nullptr);
    EXPECT_TRUE(b->IsAlive());
    Step(0.1f);
}

TEST_F(Pools, AnInstanceDestroyedWhileWaitingIsSkipped) {
    GameObject* a = Pool::Spawn(*templ, Vector3(0, 0, 0));
    Pool::Despawn(a);
    Ref<GameObject> ref(a);
    // The pool is not told and may still list this instance, so the next Spawn must check that an
    // entry is alive before using it.
    Destroy(a);
    Step(0.1f);
    EXPECT_FALSE(ref);
    GameObject* b = Pool::Spawn(*templ, Vector3(0, 0, 0));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->activeInHierarchy());
}

TEST_F(Pools, ClearDestroysTheWaitingInstancesOnly) {
    GameObject* waiting = Pool::Spawn(*templ, Vector3(0, 0, 0));
    GameObject* out = Pool::Spawn(*templ, Vector3(0, 0, 0));
    Ref<GameObject> waitingRef(waiting), outRef(out);
    Pool::Despawn(waiting);
    Pool::Clear();
    // The count drops at once, before the step below in which the destruction is completed.
    EXPECT_EQ(pool().PooledCount(*templ), 0);
    // Spawned before that step on purpose: an instance that is about to be destroyed must not be
    // handed out.
    GameObject* fresh = Pool::Spawn(*templ, Vector3(0, 0, 0));
    EXPECT_NE(fresh, waiting);
    Step(0.1f);
    EXPECT_FALSE(waitingRef);
    EXPECT_TRUE(outRef);
    // Clear does not disown instances that are out; this one returns to the pool in the normal
    // way.
    Pool::Despawn(out);
    EXPECT_TRUE(Pool::IsPooled(out));
}

// Despawns itself from OnEnable: the spawn must not switch it back on.
class PoolSelfDespawner : public Behaviour {
public:
    // Runs while Spawn is still switching the instance on, so the pool is entered again before the
    // first call has finished.
    void OnEnable() override { Pool::Despawn(&gameObject()); }
    static void Reflect(TypeBuilder<PoolSelfDespawner>&) {}
};
ENG_REGISTER(PoolSelfDespawner, eng::Behaviour)

TEST_F(Pools, AnInstanceThatDespawnsItselfOnEnableStaysInThePool) {
    GameObject t("Flash");
    t.AddComponent<PoolSelfDespawner>();
    GameObject* a = Pool::Spawn(t, Vector3(0, 0, 0));
    // Spawn still returns the instance although it is already waiting again, so a result that is
    // not null does not prove that it is active.
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(Pool::IsPooled(a));
}

}  // namespace
