/*
 * Checks the store of shared scene templates and the small components that run on spawned effects.
 * A test fills in only the template fields it needs, then asks the manager for a sparkle or a
 * template and looks at the spawned copy, the returned pointer or the log. The later tests leave
 * the manager aside and step frames with a follower, a deactivator, a despawner or a rotator.
 * Warnings are compared word for word because they name the object and field that need attention.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/StatusEffect.h"
#include "game/stages/FollowTransform.h"
#include "game/stages/GeneralObjectManager.h"
#include "game/stages/ParticleDeactivator.h"
#include "game/stages/ParticleDespawner.h"
#include "game/stages/Rotate.h"
#include "tests/game/GameFixture.h"

namespace game::testing {
namespace {

using eng::LogLevel;

class GeneralObjectManagerTest : public GameFixture {
protected:
    // The manager starts with no templates assigned, which is the very case that the tests for
    // empty fields rely on.
    GeneralObjectManagerTest() { objects = MakeObject("General Objects")->AddComponent<GeneralObjectManager>(); }
    // The time scale is global and one test sets it to zero. Resetting it here works even when
    // that test stops early, and keeps the next one from standing still.
    ~GeneralObjectManagerTest() override { eng::Time::SetTimeScale(1.0f); }

    // An inactive template, so nothing of it runs until the pool makes a copy.
    eng::GameObject* Template(const std::string& name, bool particles, bool follower) {
        eng::GameObject* t = MakeObject(name);
        t->SetActive(false);
        // Playing on awake is turned off, so a copy that is playing must have been started by the
        // manager.
        if (particles) t->AddComponent<eng::ParticleSystem>()->main.playOnAwake = false;
        if (follower) t->AddComponent<FollowTransform>();
        return t;
    }
    eng::GameObject* StatusTemplate(const std::string& name, StatusEffectType type) {
        eng::GameObject* t = Template(name, false, false);
        t->AddComponent<StatusEffect>()->StatusType = type;
        return t;
    }

    GeneralObjectManager* objects = nullptr;
};

// A fighter with a 2 unit high box: the sparkle sits 1 below him and keeps that offset.
TEST_F(GeneralObjectManagerTest, AHealSparkleRidesAlongBelowTheFighter) {
    objects->HealParticle = Template("Heal", true, true);
    eng::GameObject* fighter = MakeObject("Fighter");
    fighter->transform().SetPosition({2.0f, 3.0f, 0.0f});
    objects->SpawnHealParticle(fighter->transform(), 1.0f);
    eng::GameObject* sparkle = objects->LastSpawned();
    ASSERT_NE(sparkle, nullptr);
    // The sparkle is a copy, and the template itself stays unused for the next spawn.
    EXPECT_NE(sparkle, objects->HealParticle.get());
    EXPECT_EQ(sparkle->transform().position(), eng::Vector3(2.0f, 2.0f, 0.0f));
    EXPECT_TRUE(sparkle->GetComponent<eng::ParticleSystem>()->isPlaying());
    // The fighter moves and the sparkle follows in the next frame with the same offset: 4 - 1 = 3.
    fighter->transform().SetPosition({5.0f, 4.0f, 0.0f});
    Step();
    EXPECT_EQ(sparkle->transform().position(), eng::Vector3(5.0f, 3.0f, 0.0f));
}

TEST_F(GeneralObjectManagerTest, APickupSparkleUsesItsOwnTemplate) {
    objects->PickupParticle = Template("Pickup", true, true);
    eng::GameObject* picker = MakeObject("Picker");
    objects->SpawnPickupParticle(picker->transform(), 0.5f);
    ASSERT_NE(objects->LastSpawned(), nullptr);
    // The name of the copy shows which template it came from. The picker stands at the origin, so
    // half a height of 0.5 puts the sparkle at -0.5.
    EXPECT_EQ(objects->LastSpawned()->name, "Pickup(Clone)");
    EXPECT_EQ(objects->LastSpawned()->transform().position(), eng::Vector3(0.0f, -0.5f, 0.0f));
}

TEST_F(GeneralObjectManagerTest, AnEmptySparkleTemplateSpawnsNothingAndSaysWhichField) {
    eng::GameObject* fighter = MakeObject("Fighter");
    // Both calls are made because each one has to name its own field. A single shared message
    // would leave the scene's author guessing.
    objects->SpawnHealParticle(fighter->transform(), 1.0f);
    objects->SpawnPickupParticle(fighter->transform(), 1.0f);
    EXPECT_EQ(objects->LastSpawned(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "GeneralObjectManager on 'General Objects': HealParticle is not set; no sparkle is "
                             "spawned. Assign the template in the scene."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "GeneralObjectManager on 'General Objects': PickupParticle is not set; no sparkle is "
                             "spawned. Assign the template in the scene."));
}

TEST_F(GeneralObjectManagerTest, ASparkleWithoutFollowerOrParticlesIsStillPlaced) {
    objects->HealParticle = Template("Bare Heal", false, false);
    eng::GameObject* fighter = MakeObject("Fighter");
    fighter->transform().SetPosition({1.0f, 1.0f, 0.0f});
    objects->SpawnHealParticle(fighter->transform(), 1.0f);
    ASSERT_NE(objects->LastSpawned(), nullptr);
    // The missing parts cost only the following and the playing; the copy still goes 1 below the
    // fighter, at 1 - 1 = 0. Both warnings are expected, so the first gap must not end the checks.
    EXPECT_EQ(objects->LastSpawned()->transform().position(), eng::Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "GeneralObjectManager: the HealParticle template 'Bare Heal' has no FollowTransform; the "
                             "sparkle stays where it was spawned."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "GeneralObjectManager: the HealParticle template 'Bare Heal' has no ParticleSystem; "
                             "nothing is played."));
}

TEST_F(GeneralObjectManagerTest, TheStatusTemplateIsTheFirstOfItsTypeAndTheIndexIsBuiltOnce) {
    eng::GameObject* poison = StatusTemplate("Poison A", StatusEffectType::Poison);
    eng::GameObject* plain = Template("No Effect", false, false);
    eng::GameObject* secondPoison = StatusTemplate("Poison B", StatusEffectType::Poison);
    eng::GameObject* burn = StatusTemplate("Burn", StatusEffectType::Burn);
    // The list has to be complete before the first lookup, which builds the index from it. Entry 1
    // has no effect and is skipped, and entry 2 repeats Poison and loses to entry 0.
    objects->StatusEffectPrefab = {poison, plain, secondPoison, burn};
    EXPECT_EQ(objects->GetStatusPrefab(StatusEffectType::Poison), poison);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "GeneralObjectManager: StatusEffectPrefab entry 1 has no StatusEffect and is left out. "
                             "Give the template a StatusEffect."));
    EXPECT_EQ(objects->GetStatusPrefab(StatusEffectType::Burn), burn);
    EXPECT_EQ(objects->GetStatusPrefab(StatusEffectType::Freeze), nullptr);
    objects->StatusEffectPrefab.emplace_back(StatusTemplate("Freeze", StatusEffectType::Freeze));
    EXPECT_EQ(objects->GetStatusPrefab(StatusEffectType::Freeze), nullptr);  // added after the first call
    // One warning after five lookups shows that the list was walked once, and that the second
    // Poison is passed over silently.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(GeneralObjectManagerTest, WithoutStatusTemplatesThereIsNone) {
    EXPECT_EQ(objects->GetStatusPrefab(StatusEffectType::Poison), nullptr);
}

TEST_F(GeneralObjectManagerTest, IceAndPoisonHaveTheirOwnBombAndEveryOtherKindTakesTheNormalOne) {
    objects->BombPrefab = MakeObject("Bomb");
    objects->IceBombPrefab = MakeObject("Ice Bomb");
    objects->PoisonBombPrefab = MakeObject("Poison Bomb");
    struct Row {
        BombType type;
        eng::GameObject* expected;
    };
    // Light has no template of its own and stands for the kinds that fall back to the normal bomb.
    const Row rows[] = {{BombType::Normal, objects->BombPrefab.get()},
                        {BombType::Poison, objects->PoisonBombPrefab.get()},
                        {BombType::Ice, objects->IceBombPrefab.get()},
                        {BombType::Light, objects->BombPrefab.get()}};
    for (const Row& row : rows) EXPECT_EQ(objects->GetBombPrefab(row.type), row.expected);
}

TEST_F(GeneralObjectManagerTest, AFollowerWhoseTargetIsGoneStaysAndWarnsOnce) {
    eng::GameObject* target = MakeObject("Target");
    target->transform().SetPosition({3.0f, 0.0f, 0.0f});
    auto* follower = MakeObject("Follower")->AddComponent<FollowTransform>();
    follower->Follow = &target->transform();
    // Position is an offset from the target: (3, 0) and (0, 2) give (3, 2).
    follower->Position = {0.0f, 2.0f, 0.0f};
    Step();
    EXPECT_EQ(follower->transform().position(), eng::Vector3(3.0f, 2.0f, 0.0f));
    eng::Destroy(target);
    // Many frames pass without a target. The follower keeps its last place, and the exact count of
    // 1 makes sure that the warning is not repeated in every frame.
    RunFor(0.5f);
    EXPECT_EQ(follower->transform().position(), eng::Vector3(3.0f, 2.0f, 0.0f));
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "FollowTransform on 'Follower': Follow is not set or was destroyed; the object stays where it "
                        "is."),
              1);
}

TEST_F(GeneralObjectManagerTest, ADeactivatorEmitsForItsDurationAfterEveryEnable) {
    eng::GameObject* effect = MakeObject("Effect");
    // The countdown begins on enable, so the duration must be set while the object is still off.
    effect->SetActive(false);
    effect->AddComponent<eng::ParticleSystem>();
    auto* deactivator = effect->AddComponent<ParticleDeactivator>();
    deactivator->ToDeactivateDuration = 1.0f;
    effect->SetActive(true);
    auto* particles = effect->GetComponent<eng::ParticleSystem>();
    RunFor(0.9f);
    EXPECT_TRUE(particles->emission.enabled);
    RunFor(0.2f);
    EXPECT_FALSE(particles->emission.enabled);
    EXPECT_FALSE(deactivator->IsActive());
    // Switching off and on turns the emission back on and starts a full new second. Time left over
    // from the first run would end it before the check at 0.9 s. Pooled effects depend on this
    // when they are used again.
    effect->SetActive(false);
    effect->SetActive(true);
    EXPECT_TRUE(particles->emission.enabled);
    RunFor(0.9f);
    EXPECT_TRUE(particles->emission.enabled);
    RunFor(0.2f);
    EXPECT_FALSE(particles->emission.enabled);
}

TEST_F(GeneralObjectManagerTest, ADespawnerReturnsItsEffectToThePoolAtNormalSizeOnceItsParticlesDied) {
    eng::GameObject* t = MakeObject("Spark");
    t->SetActive(false);
    auto* ps = t->AddComponent<eng::ParticleSystem>();
    // Particles are emitted for 0.1 s and live for 0.2 s, so the last one dies at about 0.3 s. The
    // effect must still be active after 0.2 s, when emission is over but particles remain.
    ps->main.duration = 0.1f;
    ps->main.loop = false;
    ps->main.startLifetime = 0.2f;
    ps->main.stopAction = eng::ParticleSystemStopAction::Callback;
    eng::GameObject* spark = eng::Pool::Spawn(*t, {0.0f, 0.0f, 0.0f});
    ASSERT_NE(spark, nullptr);
    auto* despawner = spark->GetComponent<ParticleDespawner>();
    EXPECT_EQ(despawner, nullptr);
    // The despawner names the pooled object it returns; added on the copy, as authoring does.
    spark->SetActive(false);
    despawner = spark->AddComponent<ParticleDespawner>();
    despawner->ParentParticle = spark;
    spark->SetActive(true);
    // The copy is enlarged so that the reset can be seen. Without it, the next user of the pooled
    // object would get a spark of double size.
    spark->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    RunFor(0.2f);
    EXPECT_TRUE(spark->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return !spark->activeSelf(); }, 2.0f));
    EXPECT_TRUE(eng::Pool::IsPooled(spark));
    EXPECT_EQ(spark->transform().localScale(), eng::Vector3(1.0f, 1.0f, 1.0f));
}

// 100 degrees a second of game time.
TEST_F(GeneralObjectManagerTest, RotateTurnsFiftyDegreesInHalfASecondAndStandsStillAtScaleZero) {
    auto* spinner = MakeObject("Spinner")->AddComponent<Rotate>();
    Step(0.0f);  // its start
    // 30 frames of 1/60 s make half a second, and 100 degrees a second give 50.
    for (int frame = 0; frame < 30; ++frame) Step(1.0f / 60.0f);
    EXPECT_NEAR(spinner->angle.y, 50.0f, 1e-3f);
    // Frames go on at scale zero but no game time passes, so the angle must stay at 50. A rotation
    // driven by real time would turn another 100 degrees in this second.
    eng::Time::SetTimeScale(0.0f);
    RunFor(1.0f);
    EXPECT_NEAR(spinner->angle.y, 50.0f, 1e-3f);
    EXPECT_NEAR(spinner->transform().eulerAngles().y, 50.0f, 1e-2f);
}

}  // namespace
}  // namespace game::testing
