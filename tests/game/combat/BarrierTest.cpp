/*
 * Checks the barrier that shields a fighter: which hits it counts, when it breaks and comes back,
 * and which layer the fighter has meanwhile. Protection spawns the barrier from the shared prefab
 * and the fighter's body moves to layer 22; breaking or despawning the barrier gives the body its
 * own layer 9 back. Depending on its kind a barrier counts melee hits, opponent projectiles or
 * lost satellites, and blinks at hits that do not count. A test that needs another kind must
 * replace the prefab before it makes the fighter.
 */
#include <gtest/gtest.h>

#include "engine/anim/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/pool/Pool.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/Floor.h"
#include "game/characters/WalkableFloor.h"
#include "game/combat/Barrier.h"
#include "game/combat/BarrierSatellite.h"
#include "game/combat/Invincible.h"
#include "game/combat/ProjectileBase.h"
#include "game/combat/Protection.h"
#include "game/stages/LevelManager.h"
#include "tests/game/StateOnlyLevel.h"
#include "tests/game/combat/StatusFixture.h"

namespace game::testing {
namespace {

class BarrierTest : public StatusFixture {
protected:
    // Sets up a melee barrier without satellites as the default, plus two hit volumes: a sword,
    // and an arrow that carries a projectile component. That component is what the barrier tells
    // them apart by.
    BarrierTest() {
        hitParticle = ParticleTemplate("Hit");
        popupParticle = ParticleTemplate("Barrier Popup");
        objects->PlayerHitParticle = hitParticle;
        objects->BarrierPopupParticle = popupParticle;
        objects->BarrierPrefab = BarrierTemplate(BarrierBreaker::Melee, 0);
        satelliteTemplate = MakeObject("Satellite Template");
        satelliteTemplate->SetActive(false);
        satelliteTemplate->tag = "Barrier Satellite";
        // A wait of 100 seconds outlasts the longest run here, about 45 seconds, so satellites
        // move only when a test calls Reposition.
        satelliteTemplate->AddComponent<BarrierSatellite>()->RepositionDuration = {100.0f, 100.0f};
        objects->BarrierSatellitePrefab = satelliteTemplate;
        meleeVolume = MakeObject("Sword")->AddComponent<eng::BoxCollider2D>();
        meleeVolume->isTrigger = true;
        eng::GameObject* arrow = MakeObject("Arrow");
        arrow->layer = 8;
        // The owner's layer, not only the arrow's own, marks whose projectile it is; one test
        // changes just this value.
        arrow->AddComponent<ProjectileBase>()->OwnerLayer = 8;
        arrowVolume = arrow->AddComponent<eng::BoxCollider2D>();
        arrowVolume->isTrigger = true;
    }
    eng::GameObject* ParticleTemplate(const char* name) {
        eng::GameObject* t = MakeObject(name);
        t->SetActive(false);
        t->AddComponent<eng::ParticleSystem>();
        return t;
    }
    eng::GameObject* BarrierTemplate(BarrierBreaker kind, int satellites) {
        eng::GameObject* t = MakeObject("Barrier Template");
        t->SetActive(false);
        t->tag = "Barrier";
        auto* barrier = t->AddComponent<Barrier>();
        barrier->BreakerType = kind;
        // Only attackers on the player layer can break the barrier; the fighter's own layer is
        // left out.
        barrier->BreakerLayer = kPlayerBit;
        barrier->SatelliteNumber = satellites;
        barrier->Renderer = t->AddComponent<eng::SpriteRenderer>();
        t->AddComponent<eng::BoxCollider2D>()->isTrigger = true;
        return t;
    }
    // An enemy on layer 9 whose barrier takes hits from the knight's layer.
    Unit Protected(int startLayer = 9) {
        // The start layer can differ from the character's own layer 9, which is the one a barrier
        // gives back. The protection member points to the latest fighter made, so a test with
        // several must finish with one before making the next.
        return MakeUnit(CharacterTypes::Enemy, startLayer, [this](Unit& u) {
            u.character->CharacterStatusNormal.CharacterLayer = 9;
            protection = u.body->AddComponent<Protection>();
            protection->OpponentLayer = kPlayerBit;
        });
    }
    // Matches by the start of the name, as spawned copies may carry a suffix, and counts only
    // systems that are playing.
    int Spawned(eng::GameObject* particleTemplate) {
        int n = 0;
        for (eng::ParticleSystem* p : eng::FindObjectsOfType<eng::ParticleSystem>()) {
            if (p->gameObject().name.rfind(particleTemplate->name, 0) == 0 && p->isPlaying()) ++n;
        }
        return n;
    }

    eng::GameObject* hitParticle = nullptr;
    eng::GameObject* popupParticle = nullptr;
    eng::GameObject* satelliteTemplate = nullptr;
    eng::BoxCollider2D* meleeVolume = nullptr;
    eng::BoxCollider2D* arrowVolume = nullptr;
    Protection* protection = nullptr;
};

TEST_F(BarrierTest, CountedHitsAgainstBlinks) {
    struct Row {
        int attackerLayer;
        bool projectile;
        int counted;
        bool blinks;
    };
    const Row rows[] = {
        {8, false, 1, false},  // a melee hit from a breaker layer counts
        {8, true, 0, true},    // a projectile's hit volume only blinks
        {10, false, 0, true},  // a layer that does not break it blinks
        {9, false, 0, false},  // the fighter's own layer is ignored
    };
    for (const Row& row : rows) {
        Unit u = Protected();
        Barrier* barrier = protection->CurrentBarrier();
        ASSERT_NE(barrier, nullptr);
        // The body's layer while a barrier is up, which the later tests also look for.
        EXPECT_EQ(u.body->layer, 22);
        barrier->GetHit(row.attackerLayer, row.projectile ? *arrowVolume : *meleeVolume);
        EXPECT_EQ(barrier->HitCounter(), row.counted) << row.attackerLayer;
        EXPECT_EQ(barrier->IsBlinking(), row.blinks) << row.attackerLayer;
        // Takes the barrier down before the next row makes its own fighter and barrier.
        eng::Pool::Despawn(&barrier->gameObject());
    }
}

TEST_F(BarrierTest, AMeleeBarrierBreaksOnItsThirdHit) {
    Unit u = Protected();
    u.root->transform().SetPosition({2.0f, 1.0f, 0.0f});
    Barrier* barrier = protection->CurrentBarrier();
    // The barrier follows the fighter frame by frame, so the moved root shows only after a step.
    Step(kFrame);
    EXPECT_EQ(barrier->transform().position(), eng::Vector3(2.0f, 1.0f, 0.0f));  // kept on the fighter
    barrier->GetHit(8, *meleeVolume);
    barrier->GetHit(8, *meleeVolume);
    EXPECT_EQ(Spawned(hitParticle), 2);
    // The inactive templates were never moved to this place, so the loop holds only because the
    // search leaves them out.
    for (eng::ParticleSystem* p : eng::FindObjectsOfType<eng::ParticleSystem>()) {
        EXPECT_EQ(p->transform().position(), eng::Vector3(2.0f, 1.0f, 0.0f));
    }
    EXPECT_EQ(u.body->layer, 22);
    // Two hits left it standing. The third gives the layer back, returns the barrier to the pool
    // and ends the protection in the same call, with no frame in between.
    barrier->GetHit(8, *meleeVolume);
    EXPECT_EQ(u.body->layer, 9);
    EXPECT_TRUE(eng::Pool::IsPooled(&barrier->gameObject()));
    EXPECT_FALSE(protection->Active());
}

TEST_F(BarrierTest, ABlinkLastsThreeTenths) {
    Protected();
    Barrier* barrier = protection->CurrentBarrier();
    barrier->GetHit(8, *arrowVolume);
    EXPECT_EQ(Spawned(popupParticle), 1);
    // 0.28 seconds is just inside the blink of 0.3, and the further 0.04 brings it to 0.32, just
    // past it.
    RunFor(0.28f, kFrame);
    EXPECT_TRUE(barrier->IsBlinking());
    RunFor(0.04f, kFrame);
    EXPECT_FALSE(barrier->IsBlinking());
}

TEST_F(BarrierTest, AProjectileBarrierCountsOpponentProjectilesThatTouchIt) {
    // Has to come before Protected, which spawns the barrier from this prefab.
    objects->BarrierPrefab = BarrierTemplate(BarrierBreaker::Projectile, 0);
    Protected();
    Barrier* barrier = protection->CurrentBarrier();
    barrier->OnTriggerEnter2D(*arrowVolume);
    EXPECT_EQ(barrier->HitCounter(), 1);
    // Owned by the fighter's own layer now. The arrow object is still on layer 8, so the owner
    // alone decides.
    arrowVolume->GetComponent<ProjectileBase>()->OwnerLayer = 9;  // a friend's
    barrier->OnTriggerEnter2D(*arrowVolume);
    // On the opponent's layer but without a projectile component, so touching the barrier counts
    // for nothing.
    meleeVolume->gameObject().layer = 8;  // no projectile
    barrier->OnTriggerEnter2D(*meleeVolume);
    EXPECT_EQ(barrier->HitCounter(), 1);
    barrier->GetHit(8, *meleeVolume);  // hit volumes of melee count here too
    EXPECT_EQ(barrier->HitCounter(), 2);
}

TEST_F(BarrierTest, SatellitesBreakTheirBarrierAndRegrow) {
    objects->BarrierPrefab = BarrierTemplate(BarrierBreaker::Satellite, 2);
    Unit u = Protected();
    Barrier* barrier = protection->CurrentBarrier();
    // A satellite barrier breaks once as many satellites are lost as it has, in this case 2.
    EXPECT_EQ(barrier->HitBreak, 2);
    std::vector<BarrierSatellite*> satellites = barrier->Satellites();
    ASSERT_EQ(satellites.size(), 2u);
    // Striking the barrier itself only makes it blink; the way in is through its satellites.
    barrier->GetHit(8, *meleeVolume);
    EXPECT_TRUE(barrier->IsBlinking());
    EXPECT_EQ(barrier->HitCounter(), 0);

    satellites[0]->HitBarrier(9);  // the fighter's own layer
    EXPECT_EQ(satellites[0]->HitCounter(), 0);
    // A satellite falls at its third hit. The loss counts as one hit on the barrier and takes the
    // satellite off its list.
    for (int i = 0; i < 3; ++i) satellites[0]->HitBarrier(8);
    EXPECT_EQ(barrier->HitCounter(), 1);
    EXPECT_EQ(barrier->Satellites().size(), 1u);
    // A lost satellite returns after 45 seconds: not yet at 44.9, but there at 45.1. Its return
    // also takes back the hit it had cost, so the count drops from 1 to 0.
    RunFor(44.9f, 0.1f);
    EXPECT_EQ(barrier->HitCounter(), 1);
    RunFor(0.2f, 0.1f);
    EXPECT_EQ(barrier->HitCounter(), 0);
    // Fetched again, since the earlier list still names the satellite that was lost.
    satellites = barrier->Satellites();
    ASSERT_EQ(satellites.size(), 2u);

    // Runs over a local copy because each satellite that falls leaves the barrier's own list.
    // Losing both brings the count to 2 and breaks the barrier.
    for (BarrierSatellite* s : satellites) {
        for (int i = 0; i < 3; ++i) s->HitBarrier(8);
    }
    EXPECT_TRUE(eng::Pool::IsPooled(&barrier->gameObject()));
    EXPECT_EQ(u.body->layer, 9);
}

TEST_F(BarrierTest, SatellitesGoWithTheirBarrier) {
    objects->BarrierPrefab = BarrierTemplate(BarrierBreaker::Satellite, 2);
    Unit u = Protected();
    Barrier* barrier = protection->CurrentBarrier();
    std::vector<BarrierSatellite*> satellites = barrier->Satellites();
    u.body->SetActive(false);  // defeated
    // The layer comes back as soon as the body is switched off, while the barrier itself waits for
    // the next frame.
    EXPECT_EQ(u.body->layer, 9);
    Step(kFrame);  // the late step sees the target gone
    EXPECT_TRUE(eng::Pool::IsPooled(&barrier->gameObject()));
    for (BarrierSatellite* s : satellites) {
        EXPECT_TRUE(eng::Pool::IsPooled(&s->gameObject()));
        // The link is cleared on the way into the pool, so a satellite used again does not report
        // to its old barrier.
        EXPECT_EQ(s->MainBarrier(), nullptr);
    }
}

TEST_F(BarrierTest, ANewBarrierComesUpSevenSecondsAfterABreak) {
    Unit u = Protected();
    protection->CurrentBarrier()->Break();
    EXPECT_EQ(u.body->layer, 9);
    // The wait is 7 seconds from the break: at 6.9 there is no barrier yet, at 7.1 there is.
    RunFor(6.9f, 0.1f);
    EXPECT_FALSE(protection->Active());
    RunFor(0.2f, 0.1f);
    EXPECT_TRUE(protection->Active());
    EXPECT_EQ(u.body->layer, 22);
}

TEST_F(BarrierTest, AFighterArmedWhileInvincibleGetsItsOwnLayerBack) {
    for (int meanwhile : {22, 23}) {
        Unit u = Protected();
        protection->CurrentBarrier()->Break();
        // The layer to give back must come from the character's own setting. Taken from the body
        // at this moment it would be 22 or 23, and the fighter would stay on that layer after the
        // break.
        u.body->layer = meanwhile;  // invincible or in an ultimate when the next barrier comes
        // Just past the 7 seconds, so the new barrier is up while the body still has the borrowed
        // layer.
        RunFor(7.02f, kFrame);
        ASSERT_TRUE(protection->Active());
        EXPECT_EQ(protection->CurrentBarrier()->ProtectionTargetLayer(), 9);
        protection->CurrentBarrier()->Break();
        EXPECT_EQ(u.body->layer, 9) << meanwhile;
    }
}

TEST_F(BarrierTest, InvincibilityEndingUnderABarrierLeavesTheBarriersLayer) {
    AddTemplate<Invincible>(10.0f);
    Unit u = Protected();
    Apply(u, StatusEffectType::Invincibility);
    Step(kFrame);
    // Both states put the body on layer 22, so the one that ends first must not undo the other.
    // The controller stays invincible until the barrier goes too.
    u.holder->RemoveStatus(StatusEffectType::Invincibility);
    EXPECT_EQ(u.body->layer, 22);
    EXPECT_TRUE(u.controller->Invincible);
    protection->CurrentBarrier()->Break();
    EXPECT_EQ(u.body->layer, 9);
}

TEST_F(BarrierTest, ADisabledBarrierLetsGoOfItsTarget) {
    Unit u = Protected();
    Barrier* barrier = protection->CurrentBarrier();
    // Despawned without a break, as when something else clears the barrier away; the layer must
    // come back on this path as well.
    eng::Pool::Despawn(&barrier->gameObject());
    EXPECT_EQ(u.body->layer, 9);
    EXPECT_EQ(barrier->ProtectionTarget.get(), nullptr);
    barrier->HitBarrier();  // no target: no particle at a stale place
    EXPECT_EQ(Spawned(hitParticle), 0);
}

TEST_F(BarrierTest, SatellitesWanderInTheMiddleOfTheFloor) {
    // Spawned by itself, without a barrier, since repositioning needs only the floor.
    auto* satellite = eng::Pool::Spawn(*satelliteTemplate, {5.0f, 5.0f, 0.0f})->GetComponent<BarrierSatellite>();
    satellite->Reposition();  // no floor: it stays
    EXPECT_EQ(satellite->transform().position(), eng::Vector3(5.0f, 5.0f, 0.0f));
    MakeStateOnlyLevel(log);  // round area 0
    auto* floor = MakeObject("Floor")->AddComponent<Floor>();
    // Centre 1 with size 8 gives x from -3 to 5, whose middle half is -1 to 3. In y the floor runs
    // from -2 to 2 and its middle half from -1 to 1.
    floor->WalkableArea = eng::Bounds({1, 0, 0}, {8, 4, 0});
    MakeObject("Walkable")->AddComponent<WalkableFloor>()->FloorList.emplace_back(floor);
    // Starting values beyond the opposite ends, so the first position replaces both.
    float lowestX = 10.0f, highestX = -10.0f;
    for (int i = 0; i < 200; ++i) {
        satellite->Reposition();
        const eng::Vector3 p = satellite->transform().position();
        EXPECT_LE(eng::Mathf::Abs(p.x - 1.0f), 2.0f);  // the middle half of x from -3 to 5
        EXPECT_LE(eng::Mathf::Abs(p.y), 1.0f);
        lowestX = eng::Mathf::Min(lowestX, p.x);
        highestX = eng::Mathf::Max(highestX, p.x);
    }
    // The bounds above would also hold for a satellite that never leaves the centre; these two
    // checks demand that the 200 positions really spread to both sides.
    EXPECT_LT(lowestX, 0.0f);
    EXPECT_GT(highestX, 2.0f);
}

}  // namespace
}  // namespace game::testing
