/*
 * Runs status effects frame by frame on units built by the shared fixture, and checks what each
 * effect writes to stats, target masks, layers, control flags, camera noise and sounds, and what
 * it puts back when it ends. A test first registers a template with AddTemplate, then makes a
 * unit, applies the effect and calls Step. The order matters because applying an effect only
 * activates it; its first action comes in the next Step. Ending an effect through the holder
 * restores values at once, so many checks follow RemoveStatus with no frame between. The interplay
 * of speed-changing effects is covered by a parameterised suite in which each parameter is a whole
 * sequence of steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "game/audio_ui/AudioData.h"
#include "game/audio_ui/AudioSourceController.h"

#include "engine/core/Log.h"
#include "engine/pool/Pool.h"
#include "game/audio_ui/GameplayAudioManager.h"
#include "game/characters/InputManager.h"
#include "game/combat/AtkDown.h"
#include "game/combat/AtkUp.h"
#include "game/combat/Bind.h"
#include "game/combat/Blind.h"
#include "game/combat/Burn.h"
#include "game/combat/Confuse.h"
#include "game/combat/Cure.h"
#include "game/combat/DefDown.h"
#include "game/combat/DefUp.h"
#include "game/combat/Freeze.h"
#include "game/combat/Invincible.h"
#include "game/combat/Paralyze.h"
#include "game/combat/Poison.h"
#include "game/combat/Slow.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/ClearShot.h"
#include "engine/render/VirtualCamera.h"
#include "game/stages/CameraController.h"
#include "game/stages/FollowTransform.h"
#include "tests/game/combat/StatusFixture.h"

namespace game::testing {

namespace {

using Type = StatusEffectType;
using Buff = StatusEffectEquip::BuffType;

// Adds optional sound to the shared fixture. The audio pointer stays null until MakeAudio has run,
// and Played dereferences it, so a test must call MakeAudio before Played.
class StatusEffectTest : public StatusFixture {
protected:
    // The battle's sound manager with the freeze sounds; Played lists the clips started.
    void MakeAudio() {
        MakeObject("Listener")->AddComponent<eng::AudioListener>();
        audio = MakeObject("Gameplay Audio")->AddComponent<GameplayAudioManager>();
        audio->AudioListenerTransform = &MakeObject("Listener Point")->transform();
        for (const char* name : {"Freeze", "Breaking Ice", "Freeze Break"}) {
            clips.push_back(std::make_unique<eng::AudioClip>(name, 10.0f));
            auto data = std::make_unique<AudioData>();
            data->Name = name;
            data->AudioClipList.push_back(clips.back().get());
            // The list gets the bare address while ownership moves to assets on the next line.
            // Moving a unique_ptr does not move the object it owns, so the address stays valid.
            audio->OtherAudioDataList.push_back(data.get());
            assets.push_back(std::move(data));
        }
    }
    // A multiset keeps duplicates, so a clip started twice shows up twice and an exact comparison
    // would fail. Entries without a controller, source or clip are skipped. The result reflects
    // what the manager currently lists, which is why tests call StopAllSfx to start from a clean
    // list.
    std::multiset<std::string> Played() const {
        std::multiset<std::string> names;
        for (const auto& controller : audio->playingSounds()) {
            if (controller && controller->source() && controller->source()->clip()) {
                names.insert(controller->source()->clip()->name);
            }
        }
        return names;
    }

    GameplayAudioManager* audio = nullptr;
    // Owns the clips, which the audio data refers to only by bare pointer.
    std::vector<std::unique_ptr<eng::AudioClip>> clips;
};

// With frames of 0.02 s and a lifespan of 0.04 s, the effect ends on the third frame, when its age
// of 0.06 first exceeds the lifespan. The same count starts again after the refresh.
TEST_F(StatusEffectTest, OneTimeTimingIsStrictAndARefreshDoesNotActAgain) {
    AddTemplate<AtkUp>(0.04f);
    Unit u = MakeUnit(CharacterTypes::Enemy, 9);
    // The duration of -1 leaves the template's 0.04 s in force, as the timing below shows.
    u.holder->ApplyBuffOnThisCharacter(Buff::AtkUp, 20, 0, -1.0f, false, true);
    StatusEffect* effect = Active(u, Type::AtkUp);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->gameObject().transform().parent(), &u.body->transform());
    EXPECT_FALSE(effect->HasApplied());  // acts on its first frame

    Step(kFrame);
    EXPECT_EQ(u.character->CurrentCharacterStatus.Strength, 12);
    Step(kFrame);  // 0.04 is not above the lifespan of 0.04
    ASSERT_TRUE(u.holder->HasEffect(Type::AtkUp));

    // The effect is already 0.04 s old here, so if the refresh did not restart its clock, the next
    // frame would end it. The new rate of 50 would make a Strength of 15 if it were taken up; 12
    // shows that the first 20 percent of 10 still stands.
    u.holder->ApplyBuffOnThisCharacter(Buff::AtkUp, 50, 0, 0.04f, false, true);  // a refresh
    Step(kFrame);
    Step(kFrame);
    EXPECT_EQ(u.character->CurrentCharacterStatus.Strength, 12);  // no second change, no new rate
    EXPECT_TRUE(u.holder->HasEffect(Type::AtkUp));
    Step(kFrame);
    EXPECT_FALSE(u.holder->HasEffect(Type::AtkUp));
    EXPECT_EQ(u.character->CurrentCharacterStatus.Strength, 10);
    // The finished effect's object goes back to the pool instead of being destroyed, so the
    // pointer taken at the start can still be used here.
    EXPECT_TRUE(eng::Pool::IsPooled(&effect->gameObject()));
}

TEST_F(StatusEffectTest, ALifespanShorterThanAFrameEndsWithoutActing) {
    AddTemplate<AtkDown>(0.01f);
    Unit u = MakeUnit(CharacterTypes::Enemy, 9);
    u.holder->ApplyBuffOnThisCharacter(Buff::AtkDown, 50, 0, -1.0f, false, true);
    // The value is changed between applying and the first frame to tell the outcomes apart: 15
    // would mean the effect had acted, and 10 that a value saved on applying had been written
    // back.
    u.character->CurrentCharacterStatus.Strength = 30;  // changed by something else
    Step(kFrame);
    EXPECT_FALSE(u.holder->HasEffect(Type::AtkDown));
    EXPECT_EQ(u.character->CurrentCharacterStatus.Strength, 30);  // never lowered, nothing written back
}

// Each row gets a new unit, so its list of recorded calls starts empty. In the third row the age
// reaches 0.06 on frame three, above both the lifespan of 0.05 and the interval of 0.04, and
// ending takes precedence over acting.
TEST_F(StatusEffectTest, PeriodicTiming) {
    struct Row {
        float lifespan;
        float interval;
        int frames;
        std::vector<std::string> calls;
    };
    // Frames of 0.02 s: the period is passed strictly; the excess is dropped.
    const Row rows[] = {
        {1.0f, 0.04f, 3, {"Damage 5"}},                // 0.06 > 0.04 on the third frame
        {1.0f, 0.04f, 6, {"Damage 5", "Damage 5"}},    // reset to 0, then 0.06 again
        {0.05f, 0.04f, 3, {}},                         // lifespan and period in one frame: no last action
        {0.01f, 0.0f, 1, {}},                          // finished before the first action
    };
    AddTemplate<Poison>(1.0f, [](Poison& p) { p.EffectRate = 5; });
    for (const Row& row : rows) {
        Unit u = MakeUnit(CharacterTypes::Enemy, 9);
        u.holder->ApplyStatusOnThisCharacter(Type::Poison, row.lifespan, false, true, 0);
        // The interval is set on the live effect rather than on the template, which works because
        // no frame has run since it was applied.
        Active(u, Type::Poison)->Interval = row.interval;
        for (int i = 0; i < row.frames; ++i) Step(kFrame);
        EXPECT_EQ(u.controller->calls, row.calls) << row.lifespan << " " << row.frames;
        // The rows with a lifespan of 1 s leave their poison active, so it is ended here and does
        // not run on into later rows.
        u.holder->RemoveAllStatus();
    }
}

// It is the change that is rounded, not the result. Half of 5 is 2.5, which rounds to 2 and gives
// 7, whereas rounding the sum 7.5 to even would give 8. The two rows with 50 percent of 5 and of 7
// also tell this rounding from always rounding up (8 for the first) and from truncating (10 for
// the second).
TEST_F(StatusEffectTest, StatChangesRoundHalvesToEvenAndComeBackExactly) {
    struct Row {
        Buff buff;
        int rate;
        int stat;
        int changed;
    };
    const Row rows[] = {
        {Buff::AtkUp, 20, 7, 8},     // 1.4 -> 1
        {Buff::AtkUp, 50, 5, 7},     // 2.5 -> 2
        {Buff::AtkUp, 50, 7, 11},    // 3.5 -> 4
        {Buff::DefDown, 20, 7, 6},
        {Buff::DefUp, 0, 9, 9},      // active, but no change
        {Buff::AtkDown, 50, 3, 1},   // 1.5 -> 2
    };
    AddTemplate<AtkUp>(0.1f);
    AddTemplate<AtkDown>(0.1f);
    AddTemplate<DefUp>(0.1f);
    AddTemplate<DefDown>(0.1f);
    for (const Row& row : rows) {
        Unit u = MakeUnit(CharacterTypes::Enemy, 9);
        const bool attack = row.buff == Buff::AtkUp || row.buff == Buff::AtkDown;
        // A reference into the unit's live status, so the checks below read what the effect wrote
        // and the additions below reach the unit.
        int& stat = attack ? u.character->CurrentCharacterStatus.Strength : u.character->CurrentCharacterStatus.Defense;
        stat = row.stat;
        u.holder->ApplyBuffOnThisCharacter(row.buff, row.rate, 0, -1.0f, false, true);
        Step(kFrame);
        EXPECT_EQ(stat, row.changed) << row.rate << " of " << row.stat;
        // This tells restoring a saved value from undoing the change. For Strength 7 raised to 8,
        // subtracting the 1 again would leave 107, while the saved value gives 7.
        stat += 100;  // whatever changes it meanwhile, the saved value comes back
        // The frame already run counts towards the age, so another 0.1 s takes the effect past its
        // lifespan of 0.1 s.
        RunFor(0.1f, kFrame);
        EXPECT_FALSE(u.holder->HasEffect(StatusEffectEquip::ConvertFromBuff(row.buff)));
        EXPECT_EQ(stat, row.stat);
    }
}

TEST_F(StatusEffectTest, DamageOverTimeIsAShareOfMaximumHealth) {
    AddTemplate<Poison>(1.0f, [](Poison& p) {
        p.EffectRate = 5;
        p.Interval = 0.0f;
    });
    AddTemplate<Burn>(1.0f, [](Burn& b) {
        b.EffectRate = 10;
        b.Interval = 0.0f;
    });
    for (auto [type, maxHealth, expected] : {std::tuple{Type::Poison, 130, "Damage 6"}, std::tuple{Type::Poison, 150, "Damage 8"},
                                             std::tuple{Type::Burn, 45, "Damage 4"}}) {
        Unit u = MakeUnit(CharacterTypes::Enemy, 9);
        u.character->CurrentCharacterStatus.MaxHealth = maxHealth;
        u.character->CurrentHealth = maxHealth;
        Apply(u, type);
        Step(kFrame);
        EXPECT_EQ(u.controller->calls, std::vector<std::string>{expected}) << maxHealth;
        // Skips the seven characters of "Damage " to get the number, so the health lost must equal
        // the damage in the recorded call.
        EXPECT_EQ(u.character->CurrentHealth, maxHealth - std::stoi(std::string(expected).substr(7)));
    }
}

// The facing is read anew at each action, not kept from when the effect was applied. The unit
// starts out facing right and is pushed left; once turned left it is pushed right.
TEST_F(StatusEffectTest, ParalyzePushesAgainstTheFacing) {
    AddTemplate<Paralyze>(1.0f, [](Paralyze& p) {
        p.EffectForce = 3.0f;
        p.Interval = 0.0f;
    });
    Unit u = MakeUnit(CharacterTypes::Enemy, 9);
    Apply(u, Type::Paralyze);
    Step(kFrame);
    u.character->SetCurrentFacing(CharacterFacing::Left);
    Step(kFrame);
    EXPECT_EQ(u.controller->calls, (std::vector<std::string>{"Knockback 3 Left", "Knockback 3 Right"}));
}

// Each step: apply (A) or end (E) a type, then one frame; the speed after it.
struct SpeedStep {
    char op;
    Type type;
    float speed;
};

// Each parameter runs as its own test with a new fixture, while the steps inside one parameter
// build on each other.
class SpeedInterplayTest : public StatusFixture, public ::testing::WithParamInterface<std::vector<SpeedStep>> {};

// The knight's normal speed is 4. Slow at 50 percent makes it 2, Confuse reverses its sign, and
// Bind and Freeze hold it at 0. When one effect ends, the speed must suit those still active, not
// jump back to 4.
TEST_P(SpeedInterplayTest, SpeedAfterEachStep) {
    AddTemplate<Bind>(10.0f);
    AddTemplate<Freeze>(10.0f);
    AddTemplate<Slow>(10.0f, [](Slow& s) { s.EffectRate = 50; });
    // The long interval keeps Confuse from acting again during the sequence, so only its start and
    // end affect the speed.
    AddTemplate<Confuse>(10.0f, [](Confuse& c) { c.Interval = 100.0f; });
    Unit u = MakeKnight();
    int i = 0;
    for (const SpeedStep& step : GetParam()) {
        if (step.op == 'A') {
            Apply(u, step.type);
        } else {
            u.holder->RemoveStatus(step.type);
        }
        // A frame follows removals as well as applications, so the speed is checked after the
        // remaining effects have had a chance to write to it.
        Step(kFrame);
        EXPECT_FLOAT_EQ(u.character->CurrentCharacterStatus.Speed, step.speed) << "step " << i;
        ++i;
    }
}

// Order matters: Slow applied to an already confused knight gives 0, but Confuse applied to a
// slowed one gives -2. Every sequence ends with no effect active and must return to exactly 4.
INSTANTIATE_TEST_SUITE_P(
    Orders, SpeedInterplayTest,
    ::testing::Values(
        // A confused knight who is slowed stands still; the slow's end gives the reversed speed back.
        std::vector<SpeedStep>{{'A', Type::Confuse, -4.0f}, {'A', Type::Slow, 0.0f}, {'E', Type::Slow, -4.0f},
                               {'E', Type::Confuse, 4.0f}},
        // Bind ending under Freeze keeps 0; Freeze ending gives normal x factor.
        std::vector<SpeedStep>{{'A', Type::Bind, 0.0f}, {'A', Type::Freeze, 0.0f}, {'E', Type::Bind, 0.0f},
                               {'E', Type::Freeze, 4.0f}},
        std::vector<SpeedStep>{{'A', Type::Slow, 2.0f}, {'A', Type::Freeze, 0.0f}, {'E', Type::Freeze, 2.0f},
                               {'E', Type::Slow, 4.0f}},
        std::vector<SpeedStep>{{'A', Type::Slow, 2.0f}, {'A', Type::Bind, 0.0f}, {'E', Type::Slow, 0.0f},
                               {'E', Type::Bind, 4.0f}},
        std::vector<SpeedStep>{{'A', Type::Slow, 2.0f}, {'A', Type::Confuse, -2.0f}, {'E', Type::Confuse, 2.0f},
                               {'E', Type::Slow, 4.0f}},
        std::vector<SpeedStep>{{'A', Type::Freeze, 0.0f}, {'A', Type::Confuse, 0.0f}, {'E', Type::Freeze, -4.0f},
                               {'E', Type::Confuse, 4.0f}}));

TEST_F(StatusEffectTest, SlowLowersTheKnightsDashRecoveryButNeverBelowZero) {
    // Rates of 80 and 95 both give 0, which shows the lower limit holding as the slow grows
    // stronger.
    for (auto [rate, recovery] : {std::pair{50, 0.3f}, std::pair{80, 0.0f}, std::pair{95, 0.0f}}) {
        // Templates from the previous pass are dropped so that the Slow with this pass's rate is
        // the only one registered.
        objects->StatusEffectPrefab.clear();
        AddTemplate<Slow>(10.0f, [rate](Slow& s) { s.EffectRate = rate; });
        Unit u = MakeKnight();
        Apply(u, Type::Slow);
        Step(kFrame);
        EXPECT_FLOAT_EQ(u.player->DashRecoverSpeed, recovery) << rate;
        EXPECT_EQ(u.holder->SpeedFactor, rate);
        // The recovery speed and the factor are back as soon as this returns, with no Step needed.
        // A factor of 100 means no slowing.
        u.holder->RemoveStatus(Type::Slow);
        EXPECT_FLOAT_EQ(u.player->DashRecoverSpeed, 1.0f);
        EXPECT_EQ(u.holder->SpeedFactor, 100);
    }
}

// Both effects replace the controller's target mask, so the original is saved once for the pair.
// If Confuse saved its own copy while Blind was active, it would save 0 and leave the enemy
// without targets after both had ended.
TEST_F(StatusEffectTest, BlindAndConfuseShareOneSavedMaskOnAnEnemy) {
    AddTemplate<Blind>(10.0f);
    AddTemplate<Confuse>(10.0f, [](Confuse& c) { c.Interval = 100.0f; });
    Unit u = MakeUnit(CharacterTypes::Enemy, 9);
    u.controller->TargetLayerMask = kPlayerBit;
    u.ability->TargetLayerMask = kPlayerBit;

    Apply(u, Type::Blind);
    Step(kFrame);
    EXPECT_EQ(u.controller->TargetLayerMask, 0);
    Apply(u, Type::Confuse);
    Step(kFrame);
    EXPECT_EQ(u.controller->TargetLayerMask, 0);  // blind wins
    // Blind's 0 overrides only the controller's mask; the ability's mask still shows the confused
    // state.
    EXPECT_EQ(u.ability->TargetLayerMask, kPlayerBit | kEnemyBit);
    u.holder->RemoveStatus(Type::Blind);  // ends while confused: both targets
    EXPECT_EQ(u.controller->TargetLayerMask, kPlayerBit | kEnemyBit);
    u.holder->RemoveStatus(Type::Confuse);
    EXPECT_EQ(u.controller->TargetLayerMask, kPlayerBit);
    EXPECT_EQ(u.ability->TargetLayerMask, kPlayerBit);
    EXPECT_EQ(u.controller->calls, (std::vector<std::string>{"RemoveTarget 10", "RemoveTarget 00", "RemoveTarget 01"}));
}

// Applies the two effects in the opposite order to the enemy test and ends the one applied first,
// so the restored mask must not depend on which effect saved it. The familiar starts with enemies
// as targets and must end with them, not with the player's bit.
TEST_F(StatusEffectTest, AFamiliarGetsItsOwnMaskBackNeverTheKnight) {
    AddTemplate<Blind>(10.0f);
    AddTemplate<Confuse>(10.0f, [](Confuse& c) { c.Interval = 100.0f; });
    Unit u = MakeUnit(CharacterTypes::Familiar, 8);
    u.controller->TargetLayerMask = kEnemyBit;

    Apply(u, Type::Confuse);
    Step(kFrame);
    EXPECT_EQ(u.controller->TargetLayerMask, kPlayerBit | kEnemyBit);
    Apply(u, Type::Blind);
    Step(kFrame);
    EXPECT_EQ(u.controller->TargetLayerMask, 0);
    u.holder->RemoveStatus(Type::Confuse);
    EXPECT_EQ(u.controller->TargetLayerMask, 0);  // still blind
    u.holder->RemoveStatus(Type::Blind);
    EXPECT_EQ(u.controller->TargetLayerMask, kEnemyBit);
    // The saved mask is cleared once neither effect is active. A leftover value would be out of
    // date if the mask changed before the next Blind or Confuse.
    EXPECT_FALSE(u.holder->MaskBeforeBlindConfuse().has_value());
}

// The enemy's three calls are the first pick on frame one and new picks on frames two and four.
// The familiar runs through the same frames with the same interval but picks only once.
TEST_F(StatusEffectTest, ConfuseRetargetsEnemiesEveryInterval) {
    AddTemplate<Confuse>(10.0f, [](Confuse& c) { c.Interval = 0.03f; });
    Unit enemy = MakeUnit(CharacterTypes::Enemy, 9);
    Unit familiar = MakeUnit(CharacterTypes::Familiar, 8);
    Apply(enemy, Type::Confuse);
    Apply(familiar, Type::Confuse);
    for (int i = 0; i < 4; ++i) Step(kFrame);  // 0.04 > 0.03 on the second frame, again on the fourth
    EXPECT_EQ(enemy.controller->calls,
              (std::vector<std::string>{"RemoveTarget 00", "RemoveTarget 00", "RemoveTarget 00"}));
    EXPECT_EQ(familiar.controller->calls, std::vector<std::string>{"RemoveTarget 00"});  // only the first pick
}

// Two abilities have their masks saved and the first is destroyed while the effect is active. The
// end of the effect must cope with the missing entry, restore the other and still finish.
TEST_F(StatusEffectTest, AFailedConfuseRestoreIsReportedAndStillFinishes) {
    AddTemplate<Confuse>(10.0f, [](Confuse& c) { c.Interval = 100.0f; });
    Unit u = MakeUnit(CharacterTypes::Enemy, 9);
    Ability* second = u.body->AddComponent<Ability>();
    u.ability->TargetLayerMask = kPlayerBit;
    second->TargetLayerMask = kPlayerBit;
    Apply(u, Type::Confuse);
    Step(kFrame);
    // Taken while the effect is active, because its object must be checked for pooling after the
    // holder has let go of it.
    StatusEffect* effect = Active(u, Type::Confuse);
    eng::Destroy(u.ability);
    Step(kFrame);

    u.holder->RemoveStatus(Type::Confuse);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "Confuse on 'Unit Body': ability 0 gets no target mask back (it no longer exists or the "
                             "saved masks are fewer); skipped."));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "2 2"));
    EXPECT_EQ(second->TargetLayerMask, kPlayerBit);  // the good entry is still restored
    EXPECT_FALSE(u.holder->HasEffect(Type::Confuse));
    EXPECT_TRUE(eng::Pool::IsPooled(&effect->gameObject()));
    Step(kFrame);
    // Both errors come from the single removal. An effect that failed to finish would try again on
    // the next frame and raise the count.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);  // not again every frame
}

// Ownership is judged by the layer: the effect puts the unit on layer 22 and undoes its work only
// if the unit is still there. Untouched, the unit goes back to 9 and the flag is cleared. If the
// layer has become 23 or 8 meanwhile, both the new layer and the flag are left alone.
TEST_F(StatusEffectTest, InvincibilityRestoresOnlyTheLayerItStillOwns) {
    AddTemplate<Invincible>(10.0f);
    struct Row {
        int layerMeanwhile;  // -1: untouched
        int layerAfter;
        bool invincibleAfter;
    };
    for (const Row& row : {Row{-1, 9, false}, Row{23, 23, true}, Row{8, 8, true}}) {
        Unit u = MakeUnit(CharacterTypes::Enemy, 9);
        Apply(u, Type::Invincibility);
        Step(kFrame);
        EXPECT_EQ(u.body->layer, 22);
        EXPECT_TRUE(u.controller->Invincible);
        if (row.layerMeanwhile >= 0) u.body->layer = row.layerMeanwhile;
        u.holder->RemoveStatus(Type::Invincibility);
        EXPECT_EQ(u.body->layer, row.layerAfter);
        EXPECT_EQ(u.controller->Invincible, row.invincibleAfter);
    }
}

// No frame runs between applying and removing, so neither effect has acted. The layer is
// deliberately set to 22, the one Invincible itself uses, so a check of the layer alone would take
// it for the effect's own work and put back 9. Freeze likewise must not grant control that was
// already denied.
TEST_F(StatusEffectTest, AnEffectEndedBeforeActingWritesNothingBack) {
    AddTemplate<Invincible>(10.0f);
    AddTemplate<Freeze>(10.0f);
    Unit u = MakeUnit(CharacterTypes::Enemy, 9);
    u.controller->ControlPermited = false;
    Apply(u, Type::Invincibility);
    Apply(u, Type::Freeze);
    u.body->layer = 22;  // put there by something else
    u.controller->Invincible = true;
    u.holder->RemoveAllStatus();
    EXPECT_EQ(u.body->layer, 22);
    EXPECT_TRUE(u.controller->Invincible);
    EXPECT_FALSE(u.controller->ControlPermited);
    EXPECT_TRUE(u.holder->ActiveStatusDict.empty());
}

// The second pass starts with control already denied, so ending the freeze must leave it denied
// rather than simply switch it on.
TEST_F(StatusEffectTest, FreezeGivesBackOnlyTheControlItTook) {
    MakeAudio();
    AddTemplate<Freeze>(10.0f);
    for (bool permitted : {true, false}) {
        Unit u = MakeUnit(CharacterTypes::Enemy, 9);
        u.controller->ControlPermited = permitted;
        Apply(u, Type::Freeze);
        Step(kFrame);
        EXPECT_FALSE(u.controller->ControlPermited);
        EXPECT_TRUE(Played().contains("Freeze"));
        u.holder->RemoveStatus(Type::Freeze);
        EXPECT_EQ(u.controller->ControlPermited, permitted);
        EXPECT_TRUE(Played().contains("Freeze Break"));
        // Clears the sounds so that the next pass can find only clips it started itself.
        audio->StopAllSfx(false);
    }
}

// Three taps free the knight. The first two only raise the struggle count, and the third ends the
// effect within its own frame, long before the 10 s lifespan.
TEST_F(StatusEffectTest, AFrozenKnightBreaksFreeByTapping) {
    MakeAudio();
    auto* input = MakeObject("Input")->AddComponent<InputManager>();
    input->SetEnabled(false);  // its input is set by hand
    eng::GameObject* group = MakeObject("Main Virtual Camera");
    auto* clearShot = group->AddComponent<eng::ClearShot>();
    eng::GameObject* child = MakeObject("Battle Camera");
    child->transform().SetParent(&group->transform());
    child->AddComponent<eng::VirtualCamera>();
    auto* noise = child->AddComponent<eng::CameraNoise>();
    // Starts at zero so that any later rise must come from a shake; the check after the first
    // frame shows that being frozen does not cause one by itself.
    noise->amplitudeGain = 0.0f;
    MakeObject("Main Camera")->AddComponent<CameraController>()->ClearShotCamera = clearShot;
    AddTemplate<Freeze>(10.0f);
    Unit u = MakeKnight();
    Apply(u, Type::Freeze);
    Step(kFrame);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 0.0f);
    auto* freeze = static_cast<Freeze*>(Active(u, Type::Freeze));
    EXPECT_FALSE(u.player->ControlPermited);
    // The list is set once and stays filled, so every following Step counts as one more tap.
    input->InputList = {InputManager::InputType::TriggerInput};
    for (int tap = 1; tap <= 2; ++tap) {
        // Cleared before the frame, so the exact comparison below sees only the sound of this tap.
        audio->StopAllSfx(false);
        Step(kFrame);
        EXPECT_EQ(freeze->CurrentStruggleAmount(), tap);
        EXPECT_EQ(Played(), std::multiset<std::string>{"Breaking Ice"});
        EXPECT_FLOAT_EQ(noise->amplitudeGain, 1.5f);  // every tap shakes the camera
        EXPECT_FLOAT_EQ(noise->frequencyGain, 1.0f);
        // Reset so that the next tap has to raise it again; otherwise the first shake would
        // satisfy the check for both.
        noise->amplitudeGain = 0.0f;
    }
    EXPECT_TRUE(u.holder->HasEffect(Type::Freeze));
    audio->StopAllSfx(false);
    Step(kFrame);
    EXPECT_FALSE(u.holder->HasEffect(Type::Freeze));
    EXPECT_TRUE(u.player->ControlPermited);
    EXPECT_FLOAT_EQ(u.character->CurrentCharacterStatus.Speed, 4.0f);
    // The final tap plays its own cracking sound as well as the break sound.
    EXPECT_EQ(Played(), (std::multiset<std::string>{"Breaking Ice", "Freeze Break"}));
}

// The ailments and buffs get a frame to act before Cure is applied, so Cure has to undo a slow
// that is really in force: the speed must go from 2 back to 4. Cure does not end itself or the
// invincibility.
TEST_F(StatusEffectTest, CureEndsTheAilmentsAndKeepsTheBuffs) {
    AddTemplate<Poison>(10.0f, [](Poison& p) { p.Interval = 100.0f; });
    AddTemplate<Slow>(10.0f, [](Slow& s) { s.EffectRate = 50; });
    AddTemplate<AtkUp>(10.0f);
    AddTemplate<Invincible>(10.0f);
    AddTemplate<Cure>(10.0f);
    Unit u = MakeUnit(CharacterTypes::Enemy, 9);
    for (Type type : {Type::Poison, Type::Slow, Type::AtkUp, Type::Invincibility}) Apply(u, type);
    Step(kFrame);
    Apply(u, Type::Cure);
    Step(kFrame);
    EXPECT_FALSE(u.holder->HasEffect(Type::Poison));
    EXPECT_FALSE(u.holder->HasEffect(Type::Slow));
    EXPECT_TRUE(u.holder->HasEffect(Type::AtkUp));
    EXPECT_TRUE(u.holder->HasEffect(Type::Invincibility));
    EXPECT_TRUE(u.holder->HasEffect(Type::Cure));
    EXPECT_FLOAT_EQ(u.character->CurrentCharacterStatus.Speed, 4.0f);
}

TEST_F(StatusEffectTest, ABlindKnightGetsAnOverlayThatFollowsHim) {
    eng::GameObject* overlayTemplate = MakeObject("Blind Overlay");
    // The template stays inactive; the overlay checked below is the object that Blind itself
    // provides.
    overlayTemplate->SetActive(false);
    overlayTemplate->AddComponent<FollowTransform>();
    AddTemplate<Blind>(10.0f, [&](Blind& b) { b.BlindEffectPrefab = overlayTemplate; });
    Unit u = MakeKnight();
    u.root->transform().SetPosition({3.0f, 1.0f, 0.0f});
    Apply(u, Type::Blind);
    Step(kFrame);
    auto* blind = static_cast<Blind*>(Active(u, Type::Blind));
    eng::GameObject* overlay = blind->BlindOverlay();
    ASSERT_NE(overlay, nullptr);
    // The overlay has no parent, so its position must come from its follow component, which is
    // aimed at the knight's body. One frame is enough for it to be in place.
    EXPECT_EQ(overlay->transform().parent(), nullptr);
    EXPECT_EQ(overlay->GetComponent<FollowTransform>()->Follow.get(), &u.body->transform());
    EXPECT_EQ(overlay->transform().position(), eng::Vector3(3.0f, 1.0f, 0.0f));
    u.holder->RemoveStatus(Type::Blind);
    // The overlay goes back to the pool along with the end of the effect, so none is left in the
    // scene.
    EXPECT_TRUE(eng::Pool::IsPooled(overlay));
}

}  // namespace
}  // namespace game::testing
