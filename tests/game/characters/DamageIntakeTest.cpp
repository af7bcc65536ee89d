/*
 * Checks what a fighter does with incoming damage: how much health it loses, when hits are
 * counted, and when they lead to knockback, invincibility frames or defeat. Tests build a victim
 * with MakeVictim on layer 9, describe the striker with Attacker, and send the blow through Hit or
 * straight into the controller. Health, counts and actions change within the call, while knockback
 * motion, blinking and the end of the frames need time to run. The level must be battle-ready for
 * damage to land, so the constructor sets that, and the consumable in use is static state that the
 * destructor resets.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Shader.h"
#include "engine/anim/SpriteRenderer.h"
#include "game/characters/Floor.h"
#include "game/characters/WalkableFloor.h"
#include "game/progression/ConsumableManager.h"
#include "game/stages/ComboCounter.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StageReference.h"
#include "tests/game/StateOnlyLevel.h"
#include "tests/game/characters/FighterFixture.h"

namespace game::testing {
namespace {

using Action = CharacterStates::ActionState;
using Dir = DamageArea::ForceDirection;
constexpr float kFrame = 0.02f;

class DamageIntakeTest : public FighterFixture {
protected:
    DamageIntakeTest() {
        level = MakeStateOnlyLevel(log);
        level->BattleReady = true;
    }
    // The id is static and outlives the fixture; left at 77 it would carry a consumable into the
    // next test.
    ~DamageIntakeTest() override { StageReference::ConsumableUsedUniqueId = -1; }

    // A fighter on the enemy layer with the given defence and health, hard to knock back.
    Fighter MakeVictim(CharacterTypes type, int defense, int maxHealth, int hitUntilKnockback = 1000) {
        Fighter f = MakeFighter(type, [&](Fighter& v) {
            v.body->layer = 9;
            v.controller->HitUntilKnockback = hitUntilKnockback;
            v.controller->CharacterBounds = eng::Bounds({0, 0, 0}, {1, 1, 0});
            v.body->AddComponent<eng::SpriteRenderer>();
        });
        f.character->CurrentCharacterStatus.Defense = defense;
        f.character->CurrentCharacterStatus.MaxHealth = maxHealth;
        f.character->CharacterStatusNormal.CharacterLayer = 9;
        f.character->CurrentHealth = maxHealth;
        return f;
    }
    // With a critical rate of 0 no hit is critical. Layer 8 differs from the victim's 9, which
    // makes the striker an opponent; passing 9 makes it an ally.
    static CharacterStatus Attacker(int strength, int critRate = 0, int critMult = 0, int layer = 8) {
        CharacterStatus s;
        s.Strength = strength;
        s.CriticalRate = critRate;
        s.CriticalMultiplier = critMult;
        s.CharacterLayer = layer;
        return s;
    }
    // The damage one hit deals.
    static int Hit(Fighter& v, const CharacterStatus& attacker, float skill = 1.0f) {
        const int before = v.character->CurrentHealth;
        v.controller->OnGetDamage(attacker, skill, 0.0f, Dir::Right);
        return before - v.character->CurrentHealth;
    }
    // The area is centred on the origin, so a width of 10 gives x from -5 to 5.
    void MakeFloor(float width) {
        auto* floor = MakeObject("Floor")->AddComponent<Floor>();
        floor->WalkableArea = eng::Bounds({0, 0, 0}, {width, 4, 0});
        MakeObject("Walkable")->AddComponent<WalkableFloor>()->FloorList.emplace_back(floor);
    }
    // The id 77 has to match in three places: the consumable in use, the inventory item and the
    // manager's identity entry that supplies the type and effect.
    void CarryConsumable(ConsumableType type, int effect) {
        StageReference::ConsumableUsedUniqueId = 77;
        // Only an owned consumable counts as carried.
        Manager()->ActivePlayerData.AddItemToInventory(CollectibleItem{77, CollectibleType::Consumable, 1, 0},
                                                       CollectibleType::Consumable);
        auto* consumables = MakeObject("Consumables")->AddComponent<ConsumableManager>();
        consumables->ConsumableIdentities.push_back(ConsumableIdentity{77, type, effect, {}});
    }

    LevelManager* level = nullptr;
};

// The damage has a random spread, so a row lists a set of results instead of one number.
struct FormulaRow {
    const char* name;
    int strength, defense;
    float skill;
    int critRate, critMult;
    std::set<int> allowed;  // every damage the spread can give
};

TEST_F(DamageIntakeTest, TheDamageFormulaWithItsSpreadAndCriticals) {
    // The spread is 5 percent either way and is rounded before the critical multiplier applies.
    // That is why 11 is missing from the critical row: 7 gives 10 and 8 gives 12.
    const FormulaRow rows[] = {
        // b = 11 x 12 / 11 x 10 x 0.0625 = 7.5; 7.125..7.875 rounds to 7 or 8.
        {"plain", 10, 10, 1.0f, 0, 0, {7, 8}},
        // 7 x 150 / 100 = 10.5 -> 10 (halves to even), 8 x 150 / 100 = 12.
        {"always critical", 10, 10, 1.0f, 100, 150, {10, 12}},
        // b = 15: 14.25..15.75.
        {"skill value 2", 10, 10, 2.0f, 0, 0, {14, 15, 16}},
        {"strength 0", 0, 10, 1.0f, 0, 0, {0}},
    };
    for (const FormulaRow& row : rows) {
        SCOPED_TRACE(row.name);
        Fighter v = MakeVictim(CharacterTypes::Enemy, row.defense, 100000);
        std::set<int> seen;
        // The draws are random, so the test asks that each result be allowed, not that every
        // allowed value turn up. Forty hits stay far below the 1000 needed for a knockback, so
        // none is lost to invincibility.
        for (int i = 0; i < 40; ++i) seen.insert(Hit(v, Attacker(row.strength, row.critRate, row.critMult), row.skill));
        for (int d : seen) EXPECT_TRUE(row.allowed.contains(d)) << d;
        EXPECT_EQ(v.controller->HitCount(), 40);  // a hit of 0 still counts
    }
}

TEST_F(DamageIntakeTest, TheDamageCapHoldsOnlyForEnemiesAndBosses) {
    CarryConsumable(ConsumableType::DamageCap, 0);
    // b = 101 x 12 / 1 x 100 x 0.0625 = 7575, far above a fifth of 1000.
    for (CharacterTypes type : {CharacterTypes::Enemy, CharacterTypes::Boss}) {
        Fighter v = MakeVictim(type, 0, 1000);
        // A fifth of 1000 is 200, and it comes out exact because the cap lies far below the whole
        // spread.
        EXPECT_EQ(Hit(v, Attacker(100)), 200);
    }
    for (CharacterTypes type : {CharacterTypes::Player, CharacterTypes::Familiar}) {
        Fighter v = MakeVictim(type, 0, 100000);
        const int d = Hit(v, Attacker(100));
        // The uncapped range: 7575 x 0.95 = 7196.25 and 7575 x 1.05 = 7953.75, rounded to 7196 and
        // 7954.
        EXPECT_GE(d, 7196);
        EXPECT_LE(d, 7954);
    }
}

TEST_F(DamageIntakeTest, AnAllyOnTheVictimsLayerAddsNoCombo) {
    auto* combo = MakeObject("Combo")->AddComponent<ComboCounter>();
    Fighter v = MakeVictim(CharacterTypes::Enemy, 10, 1000);
    // The combo compares layers, not character types: 9 against the victim's 9 adds nothing, and
    // the same hit from layer 8 adds one.
    Hit(v, Attacker(10, 0, 0, 9));
    EXPECT_EQ(combo->CurrentCombo(), 0);
    Hit(v, Attacker(10, 0, 0, 8));
    EXPECT_EQ(combo->CurrentCombo(), 1);
}

TEST_F(DamageIntakeTest, NothingHappensBeforeTheBattleIsReadyOrOnAnInvincibleFighter) {
    Fighter v = MakeVictim(CharacterTypes::Enemy, 10, 1000);
    level->BattleReady = false;
    // All three ways in, the formula hit, flat damage and percent damage, have to respect the
    // flag, hence one health check after them.
    EXPECT_EQ(Hit(v, Attacker(10)), 0);
    v.controller->OnGetDamage(25);
    v.controller->OnGetDamagePercent(50);
    EXPECT_EQ(v.character->CurrentHealth, 1000);
    level->BattleReady = true;
    v.controller->Invincible = true;
    EXPECT_EQ(Hit(v, Attacker(10)), 0);
    EXPECT_EQ(v.controller->HitCount(), 0);
}

TEST_F(DamageIntakeTest, FlatAndPercentDamage) {
    Fighter v = MakeVictim(CharacterTypes::Enemy, 10, 1000);
    v.controller->OnGetDamage(25);
    EXPECT_EQ(v.character->CurrentHealth, 975);
    EXPECT_EQ(v.controller->DamageTakenCumulative(), 0);  // flat damage is not counted there
    // The share is taken of the maximum, not of the 975 left: 150 comes off, where 15 percent of
    // 975 would be about 146.
    v.controller->OnGetDamagePercent(15);                 // round(0.15 x 1000)
    EXPECT_EQ(v.character->CurrentHealth, 825);
    EXPECT_EQ(v.controller->DamageTakenCumulative(), 150);
    EXPECT_EQ(v.controller->HitCount(), 1);  // percentages never count
}

// One character of events matches one of knockedBy, so both strings need the same length.
struct KnockbackRow {
    const char* name;
    std::string events;  // h: a hit, f: a forced knockback, F: frozen from now on, N/n: into/out of a no-knockback zone
    std::string knockedBy;  // per event: k when that event knocked back, . otherwise
};

TEST_F(DamageIntakeTest, EveryNthCountedHitKnocksBack) {
    // With a limit of 2, "hfhh" runs: hit, count 1; forced knockback, count back to 0; hit, count
    // 1; hit, count 2 and a knockback.
    const KnockbackRow rows[] = {
        {"every second hit", "hhhh", ".k.k"},
        {"a forced knockback restarts the count", "hfhh", ".k.k"},
        {"frozen never", "Fhhhh", "....."},
        {"none inside a no-knockback zone, and the count holds", "hhNhhnhh", ".k.....k"},
    };
    for (const KnockbackRow& row : rows) {
        SCOPED_TRACE(row.name);
        Fighter v = MakeVictim(CharacterTypes::Enemy, 10, 100000, 2);
        // Otherwise the frames after one knockback would swallow the hits that follow and spoil
        // the count.
        v.controller->InvincibleFrameDuration = 0.0f;
        std::string got;
        for (char e : row.events) {
            // The entry's presence is what freezes the fighter; a null effect is enough.
            if (e == 'F') v.statusEquip->ActiveStatusDict[StatusEffectType::Freeze] = nullptr;
            if (e == 'h') v.controller->OnGetDamage(Attacker(10), 1.0f, 0.0f, Dir::Right);
            if (e == 'f') v.controller->KnockbackCharacter(0.0f, Dir::Right);
            if (e == 'N' || e == 'n') v.controller->SetNoKnockback(e == 'N');
            // Read before any frame runs, so it shows what this event did by itself.
            got += v.character->CharacterCurrentAction() == Action::Knockback ? 'k' : '.';
            // Let the knockback and its (empty) invincibility run out before the next event.
            RunUntil([&] { return !v.controller->stateMachine().CurrentState(); }, 2.0f, kFrame);
            Step(kFrame);
            // Clears an old Knockback action, which would otherwise be read as the next event's
            // result.
            v.character->SetCharacterCurrentAction(Action::Idle);
        }
        EXPECT_EQ(got, row.knockedBy);
    }
}

TEST_F(DamageIntakeTest, AHitDuringAKnockbackQueuesAnotherWithoutRestartingIt) {
    Fighter v = MakeVictim(CharacterTypes::Enemy, 10, 100000, 2);
    // Leaves the victim open to hits during the motion, which the two hits below need. No frame
    // runs in between, so this knockback is still the current state when the second hit reaches
    // the limit and queues its own.
    v.controller->KnockbackCharacterWithoutIFrame(0.0f, Dir::Right);
    ASSERT_EQ(v.character->CharacterCurrentAction(), Action::Knockback);
    EXPECT_FALSE(v.controller->InInvincibleFrames());
    v.controller->OnGetDamage(Attacker(10), 1.0f, 0.0f, Dir::Right);
    v.controller->OnGetDamage(Attacker(10), 1.0f, 0.0f, Dir::Right);  // the second: a knockback hit
    EXPECT_FALSE(v.controller->InInvincibleFrames());
    EXPECT_EQ(v.controller->stateMachine().NextStateList.size(), 1u);
}

TEST_F(DamageIntakeTest, TheKnockbackStopsWhereTheBoxTouchesTheEdge) {
    MakeFloor(10.0f);  // x from -5 to 5; a box 1 wide stops at 4.5
    Fighter v = MakeVictim(CharacterTypes::Enemy, 10, 1000);
    v.root->transform().SetPosition({4.2f, 0.0f, 0.0f});
    // Unhindered it would end near 4.65; the limit is the edge at 5 less half the box, 4.5. Pushed
    // right, the fighter turns left.
    v.controller->KnockbackCharacter(10.0f, Dir::Right);  // would cover about 0.45
    RunFor(0.4f, kFrame);
    EXPECT_FLOAT_EQ(v.body->transform().position().x, 4.5f);
    EXPECT_EQ(v.character->CurrentFacing(), CharacterFacing::Left);

    Fighter w = MakeVictim(CharacterTypes::Enemy, 10, 1000);
    w.controller->KnockbackCharacter(10.0f, Dir::Left);
    RunFor(0.4f, kFrame);
    // Slowing to a stop over 0.3 s covers about half of 10 x 0.09.
    EXPECT_NEAR(w.body->transform().position().x, -0.45f, 0.05f);
    // The knockback moves the root and the body rides along, so the two must not drift apart.
    EXPECT_FLOAT_EQ(w.root->transform().position().x, w.body->transform().position().x);
}

TEST_F(DamageIntakeTest, TheFramesGiveTheLayerBackOnlyWhereTheyPutIt) {
    struct Row {
        const char* name;
        int startLayer;                 // the body's layer when the frames start
        int midLayer;                   // set half-way through (-1: untouched)
        bool midInvincible;             // Invincible after the change half-way
        int endLayer;
        bool endInvincible;
    };
    // At the end the layer goes back to 9 only if the frames moved it to 22 and it is still there.
    // A body already on 22 stays there but loses Invincible, while one moved to 23 keeps both its
    // layer and its invincibility.
    const Row rows[] = {
        {"plain", 9, -1, true, 9, false},
        {"the ultimate's layer", 9, 23, true, 23, true},
        {"a dash's exit gave the layer back", 22, 9, false, 9, false},
        {"held on 22 by a stealth or a barrier", 22, -1, true, 22, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fighter v = MakeVictim(CharacterTypes::Enemy, 10, 1000);
        v.body->layer = row.startLayer;
        v.controller->KnockbackCharacter(0.0f, Dir::None);
        EXPECT_EQ(v.body->layer, 22);
        EXPECT_TRUE(v.controller->Invincible);
        RunFor(1.0f, kFrame);
        if (row.midLayer >= 0) v.body->layer = row.midLayer;
        // Written in each row; where nothing changes half-way the value is true, which it already
        // is.
        v.controller->Invincible = row.midInvincible;
        RunFor(1.2f, kFrame);
        EXPECT_FALSE(v.controller->InInvincibleFrames());
        EXPECT_EQ(v.body->layer, row.endLayer);
        EXPECT_EQ(v.controller->Invincible, row.endInvincible);
    }
}

TEST_F(DamageIntakeTest, TheFramesBlinkAndEndAtOnceWhenTheControllerIsDisabled) {
    Fighter v = MakeVictim(CharacterTypes::Enemy, 10, 1000);
    auto* sprite = v.body->GetComponent<eng::SpriteRenderer>();
    v.controller->KnockbackCharacter(0.0f, Dir::None);
    RunFor(0.16f, kFrame);  // the first blink, the strong one, after 0.15 s
    eng::MaterialPropertyBlock block;
    sprite->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetColor(eng::Shader::PropertyToID("_Color")).a, 0.4f);

    // Disabling has to clean up within the call, since the checks follow without a frame.
    v.controller->SetEnabled(false);
    EXPECT_EQ(v.body->layer, 9);
    EXPECT_FALSE(v.controller->Invincible);
    sprite->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetColor(eng::Shader::PropertyToID("_Color")).a, 0.0f);
    // Layer 8 is neither the frames' 22 nor the fighter's own 9, so a late write of either would
    // show.
    v.body->layer = 8;
    RunFor(2.5f, kFrame);  // nothing left running puts a layer back
    EXPECT_EQ(v.body->layer, 8);
}

TEST_F(DamageIntakeTest, ALethalHitDefeatsWithoutKnockbackOrFrames) {
    // The hit deals 7 or 8 against 5 health, and with a limit of 1 it would also knock back.
    // Defeat has to win over both the count and the force of 10.
    Fighter v = MakeVictim(CharacterTypes::Enemy, 10, 5, 1);
    v.controller->OnGetDamage(Attacker(10), 1.0f, 10.0f, Dir::Right);
    EXPECT_EQ(v.character->CharacterCurrentAction(), Action::Defeated);
    EXPECT_EQ(v.controller->defeatedCalls, 1);
    EXPECT_FALSE(v.controller->InKnockbackMotion());
    EXPECT_FALSE(v.controller->InInvincibleFrames());
}

}  // namespace
}  // namespace game::testing
