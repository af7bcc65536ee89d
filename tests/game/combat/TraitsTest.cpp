/*
 * Runs a stealth cycle, an enchantment on the knight and a regrowing orb in steps of a quarter
 * second. The timed checks run to one step before a limit, confirm the old state, then take one
 * more step and confirm the new one. This works because the step adds up without rounding error,
 * so a limit is met on an exact step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/pool/Pool.h"
#include "game/combat/Bind.h"
#include "game/combat/Enchantment.h"
#include "game/combat/EnchantmentSource.h"
#include "game/combat/Irregularity.h"
#include "tests/game/combat/StatusFixture.h"

namespace game::testing {
namespace {

constexpr float kDt = 0.25f;  // sums of it are exact

class TraitsTest : public StatusFixture {};

TEST_F(TraitsTest, TheStealthCycleAlternatesCooldownAndDuration) {
    auto* trait = MakeObject("Enemy")->AddComponent<Irregularity>();
    trait->SetCanStealth(true);
    // Visible 5 s, stealthy 10 s, visible 5 s, ...
    for (int k = 1; k <= 140; ++k) {
        Step(kDt);
        const float t = kDt * static_cast<float>(k);
        // One cycle lasts 15 s, visible for the first 5: t = 5 gives true, t = 14.75 still true
        // and t = 15 false again. The 140 steps reach 35 s, where the third stealth phase begins.
        const bool expected = std::fmod(t, 15.0f) >= 5.0f;
        ASSERT_EQ(trait->StealthActive(), expected) << "at " << t << " s";
    }
}

TEST_F(TraitsTest, AStartedPhaseRunsToItsEndAndALateSwitchStartsAtOnce) {
    auto* trait = MakeObject("Enemy")->AddComponent<Irregularity>();
    // Six seconds exceed the 5 s cooldown, so stealth is already due when the switch goes on and
    // needs just the next step.
    RunFor(6.0f, kDt);  // the timer runs while the switch is off
    EXPECT_FALSE(trait->StealthActive());
    trait->SetCanStealth(true);
    Step(kDt);
    EXPECT_TRUE(trait->StealthActive());
    trait->SetCanStealth(false);
    // Stealth began at 6.25 s and ends at 16.25 s; this run stops at 16 s.
    RunFor(9.75f, kDt);
    EXPECT_TRUE(trait->StealthActive());
    Step(kDt);
    EXPECT_FALSE(trait->StealthActive());  // 10 s after it began, switch or no switch
    // Longer than a whole 15 s cycle, so a new phase would have shown if the switch were ignored
    // at its start.
    RunFor(20.0f, kDt);
    EXPECT_FALSE(trait->StealthActive());
}

class EnchantmentTest : public StatusFixture {
protected:
    EnchantmentTest() {
        // This function runs inside MakeKnight, before knight is assigned, so it must work on u.
        // The body is still inactive, which gives the enchantment its settings before activation.
        knight = MakeKnight([this](Unit& u) {
            enchantment = u.body->AddComponent<Enchantment>();
            enchantment->EnchantDuration = 30.0f;
            enchantment->BonusSpeedFromWind = 2.0f;
            aura = MakeObject("Aura")->AddComponent<eng::Animator>();
            aura->SetRuntimeAnimatorController(AuraController());
            enchantment->AuraAnimator = aura;
        });
    }
    eng::AnimatorController* AuraController() {
        auto c = eng::LoadAnimatorController("Aura", R"({
          "parameters": [{"name": "Enchantment Type", "type": "Int"}, {"name": "Animation State", "type": "Int"}],
          "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [{"name": "Idle", "length": 1, "loop": true}]}]})");
        // Taken before the move, since c gives up the controller to assets, which then keeps it
        // alive for the animator.
        eng::AnimatorController* raw = c.get();
        assets.push_back(std::move(c));
        return raw;
    }
    float Speed() const { return knight.character->CurrentCharacterStatus.Speed; }

    Unit knight;
    Enchantment* enchantment = nullptr;
    eng::Animator* aura = nullptr;
};

TEST_F(EnchantmentTest, WindAddsSpeedUntilTheEnchantmentEnds) {
    enchantment->Enchant(EnchantState::Wind);
    EXPECT_FLOAT_EQ(Speed(), 6.0f);
    EXPECT_EQ(aura->GetInteger("Enchantment Type"), 3);
    // The end must bring back the normal 4 and not take the bonus off the current value, which
    // would leave 1 - 2 = -1.
    knight.character->CurrentCharacterStatus.Speed = 1.0f;  // a status effect meanwhile
    RunFor(29.75f, kDt);
    EXPECT_EQ(enchantment->EnchantmentState, EnchantState::Wind);
    Step(kDt);
    EXPECT_EQ(enchantment->EnchantmentState, EnchantState::Normal);
    EXPECT_FLOAT_EQ(Speed(), 4.0f);
    EXPECT_EQ(aura->GetInteger("Enchantment Type"), 0);
    knight.character->CurrentCharacterStatus.Speed = 1.5f;
    // Longer than a full duration, so a second expiry or a repeated reset would overwrite the 1.5.
    RunFor(40.0f, kDt);
    EXPECT_FLOAT_EQ(Speed(), 1.5f);  // nothing more until the next orb
}

TEST_F(EnchantmentTest, AnotherElementKeepsTheWindSpeedAndRestartsTheDuration) {
    enchantment->Enchant(EnchantState::Wind);
    RunFor(20.0f, kDt);
    // Ten seconds of wind are left here. They are replaced by a full 30, not extended to 40, and
    // the bonus stays at 2 without being added again or removed.
    enchantment->Enchant(EnchantState::Fire);
    EXPECT_FLOAT_EQ(Speed(), 6.0f);
    EXPECT_FLOAT_EQ(enchantment->EnchantTimer(), 30.0f);
    RunFor(29.75f, kDt);
    EXPECT_EQ(enchantment->EnchantmentState, EnchantState::Fire);
    EXPECT_FLOAT_EQ(Speed(), 6.0f);
    Step(kDt);
    EXPECT_FLOAT_EQ(Speed(), 4.0f);
    enchantment->SetState(2);
    EXPECT_EQ(aura->GetInteger("Animation State"), 2);
}

class OrbTest : public StatusFixture {
protected:
    OrbTest() {
        orbTemplate = MakeObject("Orb Template");
        orbTemplate->SetActive(false);
        orbTemplate->AddComponent<eng::BoxCollider2D>()->isTrigger = true;
        auto* source = orbTemplate->AddComponent<EnchantmentSource>();
        source->EnchantType = EnchantState::Ice;
        source->RegenDuration = 30.0f;
        eng::GameObject* look = MakeObject("Orb");
        look->transform().SetParent(&orbTemplate->transform());
        eng::GameObject* shadow = MakeObject("Shadow");
        shadow->transform().SetParent(&orbTemplate->transform());
        source->Orb = look;
        source->Shadow = shadow;
    }
    static bool Whole(EnchantmentSource& s) {
        // The flag, both child objects and the collider must agree; an orb that is visible but
        // cannot be touched does not count as whole.
        return s.Active() && s.Orb->activeSelf() && s.Shadow->activeSelf() && s.GetComponent<eng::Collider2D>()->enabled();
    }
    eng::GameObject* orbTemplate = nullptr;
};

TEST_F(OrbTest, ATakenOrbGrowsBackAfterItsRegenTime) {
    auto* orb = eng::Pool::Spawn(*orbTemplate, {0, 0, 0})->GetComponent<EnchantmentSource>();
    ASSERT_TRUE(Whole(*orb));
    orb->HitSource();
    EXPECT_FALSE(orb->Active());
    EXPECT_FALSE(orb->Orb->activeSelf());
    EXPECT_FALSE(orb->Shadow->activeSelf());
    EXPECT_FALSE(orb->GetComponent<eng::Collider2D>()->enabled());
    RunFor(29.75f, kDt);
    EXPECT_FALSE(orb->Active());
    Step(kDt);
    EXPECT_TRUE(Whole(*orb));
}

TEST_F(OrbTest, APooledOrbTakenOnceComesBackWhole) {
    eng::GameObject* first = eng::Pool::Spawn(*orbTemplate, {0, 0, 0});
    first->GetComponent<EnchantmentSource>()->HitSource();
    // No time passes between the hit and the new spawn, so the 30 s regrowth cannot be what
    // restores the orb; the reuse itself must do it.
    eng::Pool::Despawn(first);
    eng::GameObject* again = eng::Pool::Spawn(*orbTemplate, {1, 0, 0});
    ASSERT_EQ(again, first);  // the same instance, reused
    EXPECT_TRUE(Whole(*again->GetComponent<EnchantmentSource>()));
}

}  // namespace
}  // namespace game::testing
