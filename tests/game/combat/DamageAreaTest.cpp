/*
 * Checks what a damage area does when it touches something, mostly by comparing an ordered list of
 * calls. Recording subclasses replace the fighter's controller and status holder and write to one
 * shared list instead of acting. The tests build a knight and a victim, bind an area to the
 * knight's ability, then call the trigger methods by hand, so no physics step decides when contact
 * happens. Positions still matter, because the area uses them for push direction and depth.
 * Barriers, orbs and breakables are judged by their own state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/combat/Ability.h"
#include "game/combat/Barrier.h"
#include "game/combat/BarrierSatellite.h"
#include "game/combat/DamageArea.h"
#include "game/combat/Enchantment.h"
#include "game/combat/EnchantmentSource.h"
#include "game/combat/GeneralDamageArea.h"
#include "game/combat/StatusEffectEquip.h"
#include "game/stages/BreakableObject.h"
#include "game/stages/CameraController.h"
#include "tests/game/GameFixture.h"

namespace game::testing {

// One shared record of the calls the hit road makes, in order.
inline std::vector<std::string>& Calls() {
    // A function-local static, so every recorder in the program writes to the same list. It
    // outlives a single test and has to be cleared between them.
    static std::vector<std::string> calls;
    return calls;
}

// Stands in for a fighter's controller. The overrides do not call the base class, so a hit leaves
// only its record and no damage or movement that could affect later steps.
class RecordingController : public CharacterControllerBase {
public:
    void OnGetDamage(const CharacterStatus& attacker, float skillVal, float force, ForceDirection dir) override {
        // Floats are cut to whole numbers to keep the expected strings short, so test values
        // should be whole: 2.0 is written as "v2", but 2.9 would be too.
        Calls().push_back(gameObject().name + ".OnGetDamage s" + std::to_string(attacker.Strength) + " v" +
                          std::to_string(static_cast<int>(skillVal)) + " f" + std::to_string(static_cast<int>(force)) +
                          " d" + std::to_string(static_cast<int>(dir)));
    }
    // The force is not recorded, so a test on this call can tell only the direction.
    void KnockbackCharacterWithoutIFrame(float, ForceDirection dir) override {
        Calls().push_back(gameObject().name + ".Knockback d" + std::to_string(static_cast<int>(dir)));
    }
    void OnHitTarget() override { Calls().push_back(gameObject().name + ".OnHitTarget"); }
    static void Reflect(eng::TypeBuilder<RecordingController>&) {}
};
ENG_REGISTER(RecordingController, CharacterControllerBase)

class RecordingHolder : public StatusEffectEquip {
public:
    // The target may be null, which is written as "none"; a victim without a holder can therefore
    // be recorded too.
    void ApplyStatusOnHit(StatusEffectEquip* target, bool showIcon) override {
        Calls().push_back(gameObject().name + ".ApplyStatusOnHit to " + (target ? target->gameObject().name : "none") +
                          (showIcon ? " icon" : ""));
    }
    // The two unnamed flags are left out of the record. A duration of -1 survives the conversion
    // to a whole number.
    void ApplyStatusOnThisCharacter(StatusEffectType type, float duration, bool, bool, int priority) override {
        Calls().push_back(gameObject().name + ".Apply " + std::to_string(static_cast<int>(type)) + " " +
                          std::to_string(static_cast<int>(duration)) + " p" + std::to_string(priority));
    }
    static void Reflect(eng::TypeBuilder<RecordingHolder>&) {}
};
ENG_REGISTER(RecordingHolder, StatusEffectEquip)

namespace {

// Bit 9 matches the layer number 9 given to the enemies below; layer 8 is the player's.
constexpr int kEnemyMask = 1 << 9;

class DamageAreaTest : public GameFixture {
protected:
    // The fixture is constructed anew for each test, so this is where calls from the previous one
    // are dropped.
    DamageAreaTest() { Calls().clear(); }

    // A fighter root at x with a body named name on layer, carrying the recording parts.
    eng::GameObject* MakeBody(const std::string& name, int layer, float x, float y = 0.0f, bool holder = true) {
        // The position goes on the root, and the body hangs beneath it at local zero, so both
        // share one ground point. Depth checks in the tests work with that root.
        eng::GameObject* root = MakeObject(name + " Root");
        root->transform().SetPosition({x, y, 0});
        eng::GameObject* body = MakeObject(name);
        // Kept inactive until all parts are added, so that components starting up together can
        // find one another.
        body->SetActive(false);
        body->transform().SetParent(&root->transform(), false);
        body->layer = layer;
        body->AddComponent<Character>()->CharacterType = layer == 8 ? CharacterTypes::Player : CharacterTypes::Enemy;
        body->AddComponent<RecordingController>();
        // Leaving the holder out makes the area identify its owner in another way, which one test
        // relies on.
        if (holder) body->AddComponent<RecordingHolder>();
        body->AddComponent<eng::BoxCollider2D>()->isTrigger = true;
        body->SetActive(true);
        return body;
    }
    // The knight's ability and a volume bound to it, standing at (x, y).
    DamageArea* MakeArea(eng::GameObject& owner, float x, float y = 0.0f) {
        // Kept in a member so that tests can change its flags after the area is bound. Those
        // changes take effect because the area consults the ability when it hits.
        ability = owner.AddComponent<Ability>();
        ability->SkillValue = 2.0f;
        ability->KnockbackForce = 5.0f;
        eng::GameObject* object = MakeObject("Area");
        object->transform().SetPosition({x, y, 0});
        object->AddComponent<eng::BoxCollider2D>()->isTrigger = true;
        auto* area = object->AddComponent<DamageArea>();
        CharacterStatus stats;
        // These two values describe the attacker: the strength appears as "s12" in the expected
        // calls, and layer 8 is the knight's own.
        stats.Strength = 12;
        stats.CharacterLayer = 8;
        area->InitializeDamageArea(*ability, stats);
        area->SetTarget(kEnemyMask);
        area->SetForceDirection(DamageArea::ForceDirection::Right);
        return area;
    }
    static eng::Collider2D& ColliderOf(eng::GameObject* o) { return *o->GetComponent<eng::Collider2D>(); }

    Ability* ability = nullptr;
};

TEST_F(DamageAreaTest, TheHitRoadCallsInItsOrder) {
    MakeObject("Camera")->AddComponent<CameraController>();
    eng::GameObject* knight = MakeBody("Knight", 8, 0.0f);
    eng::GameObject* slime = MakeBody("Slime", 9, 2.0f);
    DamageArea* area = MakeArea(*knight, 1.0f);
    // Forced knockback adds the separate Knockback call; without it a hit on a fighter gives three
    // calls instead of four.
    ability->ForceKnockback = true;
    ability->ScreenFlash = true;
    area->OnTriggerEnter2D(ColliderOf(slime));
    // The knight stands left of the slime, so the forced push goes right (1).
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Knight.OnHitTarget", "Slime.Knockback d1",
                                                 "Slime.OnGetDamage s12 v2 f5 d1",
                                                 "Knight.ApplyStatusOnHit to Slime icon"}));
    EXPECT_EQ(CameraController::TryGetInstance()->FlashScreenCount(), 1);
}

TEST_F(DamageAreaTest, WhatTheRoadLeavesAlone) {
    eng::GameObject* knight = MakeBody("Knight", 8, 0.0f);
    eng::GameObject* slime = MakeBody("Slime", 9, 2.0f);
    auto* unbound = MakeObject("Unbound")->AddComponent<DamageArea>();
    unbound->SetTarget(kEnemyMask);
    unbound->OnTriggerEnter2D(ColliderOf(slime));  // no owner ability yet
    EXPECT_TRUE(Calls().empty());

    DamageArea* area = MakeArea(*knight, 1.0f);
    // The knight's own layer is added to the mask, so the layer test lets it through and only the
    // ownership check can refuse it. The mask is then narrowed again to test the layer check
    // alone.
    area->SetTarget(kEnemyMask | (1 << 8));
    area->OnTriggerEnter2D(ColliderOf(knight));  // its own body
    EXPECT_TRUE(Calls().empty());
    area->SetTarget(kEnemyMask);
    area->OnTriggerEnter2D(ColliderOf(knight));  // not a target layer
    EXPECT_TRUE(Calls().empty());
}

TEST_F(DamageAreaTest, AnOwnerWithoutAHolderIsKnownByItsFighterData) {
    eng::GameObject* knight = MakeBody("Knight", 8, 0.0f, 0.0f, false);
    DamageArea* area = MakeArea(*knight, 1.0f);
    // The mask covers only the knight's layer, so nothing but recognising the owner can stop this
    // hit, although there is no status holder to compare.
    area->SetTarget(1 << 8);
    area->OnTriggerEnter2D(ColliderOf(knight));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(DamageAreaTest, ADepthCheckWaitsUntilTheAreaIsNotAboveTheVictim) {
    eng::GameObject* knight = MakeBody("Knight", 8, 0.0f);
    eng::GameObject* slime = MakeBody("Slime", 9, 2.0f, 0.0f);
    // The area is at y = 1 and the slime's root at y = 0, so contact makes the slime a candidate
    // and no more. Once the area is down at 0 the two are level, which counts as not above, and
    // the next stay call lands the hit.
    DamageArea* area = MakeArea(*knight, 1.0f, 1.0f);  // above the slime's ground point
    area->CheckSortingPivot = true;
    eng::Collider2D& target = ColliderOf(slime);

    area->OnTriggerEnter2D(target);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(area->CandidateCount(target), 1);
    area->OnTriggerStay2D(target);
    EXPECT_TRUE(Calls().empty());
    area->transform().SetPosition({1.0f, 0.0f, 0.0f});
    area->OnTriggerStay2D(target);
    // The hit removed the candidate, so continued contact finds nothing left to do.
    area->OnTriggerStay2D(target);  // hit once only
    EXPECT_EQ(Calls().size(), 3u);  // OnHitTarget, OnGetDamage, ApplyStatusOnHit
    EXPECT_EQ(area->CandidateCount(target), 0);

    // Leaving first means never being hit.
    Calls().clear();
    area->transform().SetPosition({1.0f, 1.0f, 0.0f});
    area->OnTriggerEnter2D(target);
    // Leaving discards the candidate. The later stay call finds none, even though the depth would
    // now allow a hit.
    area->OnTriggerExit2D(target);
    area->transform().SetPosition({1.0f, 0.0f, 0.0f});
    area->OnTriggerStay2D(target);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(DamageAreaTest, ATopLevelVictimIsItsOwnRoot) {
    eng::GameObject* knight = MakeBody("Knight", 8, 0.0f);
    // Lone has no parent, so its own y of 1.0 is compared with the area's 0.5. The area is lower
    // and the hit is immediate.
    DamageArea* area = MakeArea(*knight, 1.0f, 0.5f);
    area->CheckSortingPivot = true;
    eng::GameObject* lone = MakeObject("Lone");
    lone->layer = 9;
    lone->transform().SetPosition({2.0f, 1.0f, 0.0f});  // higher than the area: no wait
    lone->AddComponent<Character>();
    lone->AddComponent<RecordingController>();
    lone->AddComponent<eng::BoxCollider2D>()->isTrigger = true;
    area->OnTriggerEnter2D(ColliderOf(lone));
    EXPECT_EQ(area->CandidateCount(ColliderOf(lone)), 0);
    // Still three calls, although this victim has no status holder.
    EXPECT_EQ(Calls().size(), 3u);
}

TEST_F(DamageAreaTest, BarriersSatellitesSourcesAndBreakables) {
    eng::GameObject* knight = MakeBody("Knight", 8, 0.0f);
    // Gives the knight something that can take over the element of the orb struck below.
    auto* enchantment = knight->AddComponent<Enchantment>();
    DamageArea* area = MakeArea(*knight, 1.0f);

    // The barrier and satellite get layer 0, outside the target mask, yet both must react: they
    // are handled by tag before the layer matters. The orb, box and rock are on layer 9.
    auto special = [&](const char* name, const char* tag, int layer) {
        eng::GameObject* o = MakeObject(name);
        o->tag = tag;
        o->layer = layer;
        o->AddComponent<eng::BoxCollider2D>()->isTrigger = true;
        return o;
    };
    eng::GameObject* barrier = special("Barrier", "Barrier", 0);
    auto* b = barrier->AddComponent<Barrier>();
    eng::GameObject* satellite = special("Satellite", "Barrier Satellite", 0);
    auto* s = satellite->AddComponent<BarrierSatellite>();
    eng::GameObject* orb = special("Orb", "Enchantment Source", 9);
    auto* source = orb->AddComponent<EnchantmentSource>();
    source->EnchantType = EnchantState::Ice;
    eng::GameObject* box = special("Box", "Breakable", 9);
    auto* breakable = box->AddComponent<BreakableObject>();
    eng::GameObject* rock = special("Rock", "Untagged", 9);  // on a target layer, but no fighter

    for (eng::GameObject* o : {barrier, satellite, orb, box, rock}) area->OnTriggerEnter2D(ColliderOf(o));
    EXPECT_TRUE(b->IsBlinking());  // an unarmed barrier counts nothing, it only blinks
    EXPECT_EQ(s->HitCounter(), 1);
    EXPECT_FALSE(source->Active());
    EXPECT_EQ(enchantment->CurrentState(), EnchantState::Ice);
    // The breakable keeps its own count, so its damage shows here and not in the shared list.
    EXPECT_EQ(breakable->DamageTaken(), 1);
    // The breakable and the rock still count as landed hits; neither takes damage.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Knight.OnHitTarget", "Knight.OnHitTarget"}));
}

TEST_F(DamageAreaTest, ForcedMovementAtTheSameXFollowsTheFacing) {
    // Attacker and victim share x = 2, so neither side can be chosen for the push. The direction
    // falls back to 3, following the facing, instead of the Right that MakeArea set.
    eng::GameObject* knight = MakeBody("Knight", 8, 2.0f);
    eng::GameObject* slime = MakeBody("Slime", 9, 2.0f);
    DamageArea* area = MakeArea(*knight, 2.0f);
    ability->ForceKnockback = true;
    area->OnTriggerEnter2D(ColliderOf(slime));
    // Index 0 is the knight's OnHitTarget, so the push and the damage are at 1 and 2.
    EXPECT_EQ(Calls()[1], "Slime.Knockback d3");
    EXPECT_EQ(Calls()[2], "Slime.OnGetDamage s12 v2 f5 d3");
    // The fallback is stored in the area as well, so the forced hit replaces the direction set
    // earlier.
    EXPECT_EQ(area->GetForceDirection(), DamageArea::ForceDirection::SameAsCharacterFacing);
}

TEST_F(DamageAreaTest, TheGeneralVolumeHitsAndAppliesItsEffects) {
    eng::GameObject* slime = MakeBody("Slime", 9, 2.0f);
    eng::GameObject* holder = MakeObject("Shark");
    holder->transform().SetPosition({2.0f, 1.0f, 0.0f});  // the holder is above the slime
    eng::GameObject* object = MakeObject("Jaws");
    // Attached at local zero, so the area starts at the holder's height of 1, above the slime at
    // 0, and the first contact only makes a candidate.
    object->transform().SetParent(&holder->transform(), false);
    auto* area = object->AddComponent<GeneralDamageArea>();
    CharacterStatus stats;
    stats.Strength = 30;
    // This area has no owning ability. Mask, attacker values and skill value are handed over
    // directly, and force and direction follow in a second call.
    area->UpdateDamageArea(kEnemyMask, stats, 3.0f);
    area->UpdateForce(4.0f, DamageArea::ForceDirection::Left);
    area->StatusEffectList = {StatusEffectType::Burn, StatusEffectType::Slow};

    area->OnTriggerEnter2D(ColliderOf(slime));
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(area->CandidateCount(ColliderOf(slime)), 1);
    object->transform().SetPosition({2.0f, 0.0f, 0.0f});  // its own y now decides
    area->OnTriggerStay2D(ColliderOf(slime));
    // Damage comes first, then the effects in list order: Burn as 13, then Slow as 11. There is no
    // OnHitTarget entry because no attacker's controller is involved.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Slime.OnGetDamage s30 v3 f4 d0", "Slime.Apply 13 -1 p0",
                                                 "Slime.Apply 11 -1 p0"}));
}

}  // namespace
}  // namespace game::testing
