/*
 * Drives a fighter with scripted buttons and stick, one stepped frame at a time, and checks
 * attacks, charging, dashes, energy, defeat and walking. The fixture first sets up the shared
 * world of level, floor, input and sounds; MakeKnight then adds a fighter and returns pointers to
 * its parts. A test scripts a press, steps frames so that the input reaches the controller, and
 * reads the result from the character, the use counters or the sounds playing. Scripted input and
 * the chosen consumable are static state, so the fixture resets them when a test ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "game/audio_ui/AudioData.h"
#include "game/audio_ui/AudioSourceController.h"
#include "game/audio_ui/GameplayAudioManager.h"
#include "game/characters/Floor.h"
#include "game/characters/InputManager.h"
#include "game/characters/PlayerController.h"
#include "game/characters/WalkableFloor.h"
#include "game/combat/UltimateAbility.h"
#include "game/progression/ConsumableManager.h"
#include "game/stages/LevelManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/stages/StageReference.h"
#include "game/stages/StatusUIController.h"
#include "tests/game/StateOnlyLevel.h"
#include "tests/game/characters/FighterFixture.h"

namespace game::testing {

// Counts its uses.
class CountingAbility : public Ability {
public:
    int uses = 0;
    // Counts first and then runs the base ability, so counting does not replace the normal
    // behaviour. A press that is dropped never gets here and leaves the count alone.
    void UseAbility() override {
        ++uses;
        Ability::UseAbility();
    }
    static void Reflect(eng::TypeBuilder<CountingAbility>&) {}
};
ENG_REGISTER(CountingAbility, Ability)

// An ability set whose default ability a test may choose.
class TestAbilityHandle : public AbilityHandle {
public:
    void SetDefault(Ability* a) { _defaultAbility = a; }
    static void Reflect(eng::TypeBuilder<TestAbilityHandle>&) {}
};
ENG_REGISTER(TestAbilityHandle, AbilityHandle)


namespace {

using Action = CharacterStates::ActionState;
using Script = eng::Input::Script;
using Dir = DamageArea::ForceDirection;

// Pointers to the objects that MakeKnight creates. Copies refer to the same fighter, and nothing
// is freed when one goes out of scope.
struct Knight {
    eng::GameObject* root = nullptr;
    eng::GameObject* body = nullptr;
    Character* character = nullptr;
    PlayerController* controller = nullptr;
    TestAbilityHandle* handle = nullptr;
    CountingAbility* melee = nullptr;   // "Attack", ordinary, 0.5 s clip
    CountingAbility* charge = nullptr;  // "Attack", chargeable, 1 s clip
    eng::GameObject* chargeParticle = nullptr;
};

class PlayerControllerTest : public FighterFixture {
protected:
    PlayerControllerTest() {
        Script::ReleaseAll();
        level = MakeStateOnlyLevel(log);
        level->BattleReady = true;
        auto* floor = MakeObject("Floor")->AddComponent<Floor>();
        floor->WalkableArea = eng::Bounds({0, 0, 0}, {100, 20, 0});
        MakeObject("Walkable")->AddComponent<WalkableFloor>()->FloorList.emplace_back(floor);
        input = MakeObject("Input")->AddComponent<InputManager>();  // steps before the knight
        input->DashButtonName = "Dash";
        MakeObject("Listener")->AddComponent<eng::AudioListener>();
        sounds = MakeObject("Sounds")->AddComponent<GameplayAudioManager>();
        sounds->AudioListenerTransform = &MakeObject("Listener Point")->transform();
        for (const char* name : {"Charge Attack", "Charge Finish", "Air Blast", "Voice Lose"}) {
            clips.push_back(std::make_unique<eng::AudioClip>(name, 10.0f));
            auto data = std::make_unique<AudioData>();
            data->Name = name;
            data->AudioClipList.push_back(clips.back().get());
            // The raw pointer is taken before the move on the next line, which leaves data null.
            sounds->OtherAudioDataList.push_back(data.get());
            soundData.push_back(std::move(data));
        }
    }
    // The battle sounds playing now, by name, oldest first.
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& c : sounds->playingSounds()) {
            if (c && c->source() && c->source()->clip()) names.push_back(c->source()->clip()->name);
        }
        return names;
    }
    ~PlayerControllerTest() override {
        Script::ReleaseAll();
        // One test sets this static id to 5; putting -1 back keeps that choice out of later tests.
        StageReference::ConsumableUsedUniqueId = -1;
    }

    // chargeFirst puts the chargeable entry first, so it is the set's current ability at start.
    Knight MakeKnight(bool holdable, bool chargeFirst = false, bool withDefault = true,
                      eng::Image* dashBar = nullptr) {
        // The list is shared by the knights of a test and replaced whole, so the last call decides
        // whether Attack can be held.
        input->ButtonList = {ButtonInput{"Attack", holdable}, ButtonInput{"Ultimate", false}};
        Knight k;
        k.root = MakeObject("Knight");
        k.body = MakeObject("Body");
        // The body stays inactive while its parts are added and filled in, so that their set-up
        // runs on complete data at the SetActive(true) below.
        k.body->SetActive(false);
        k.body->transform().SetParent(&k.root->transform());
        k.body->layer = 8;
        k.body->AddComponent<eng::Animator>()->SetRuntimeAnimatorController(FighterController());
        k.character = k.body->AddComponent<Character>();
        k.character->CharacterType = CharacterTypes::Player;
        k.character->CurrentCharacterStatus.MaxHealth = 100;
        k.character->CurrentCharacterStatus.MaxEnergy = 100;
        k.character->CurrentCharacterStatus.Speed = 5.0f;
        // Copied after the values above are set, so both records start equal. Tests then change
        // just one of them.
        k.character->CharacterStatusNormal = k.character->CurrentCharacterStatus;
        if (dashBar) k.body->AddComponent<StatusUIController>()->DashPointSlider = dashBar;
        k.controller = k.body->AddComponent<PlayerController>();
        k.controller->CharacterBounds = eng::Bounds({0, 0, 0}, {1, 1, 0});
        k.controller->MaxDashPoint = 3.0f;
        k.controller->UseDashPoint = 1.0f;
        // No refill by default, so that dash points change through dashes alone; the refill tests
        // set a rate of 1 point a second.
        k.controller->DashRecoverSpeed = 0.0f;
        k.body->AddComponent<StatusEffectEquip>();
        k.body->AddComponent<AttackTracker>();
        k.melee = k.body->AddComponent<CountingAbility>();
        k.melee->InputButtonName = "Attack";
        k.melee->AnimationHash = 1;
        k.charge = k.body->AddComponent<CountingAbility>();
        k.charge->InputButtonName = "Attack";
        k.charge->ChargeableAbility = true;
        k.charge->AnimationHash = 2;
        k.handle = k.body->AddComponent<TestAbilityHandle>();
        AbilityData melee{k.melee, 1}, charge{k.charge, 1};
        k.handle->AbilityDataList = chargeFirst ? std::vector<AbilityData>{charge, melee} : std::vector<AbilityData>{melee, charge};
        // Without a default, a tap falls back to the tapped entry's own ability.
        if (withDefault) k.handle->SetDefault(k.melee);
        k.chargeParticle = MakeObject("Charge Particle");
        k.chargeParticle->transform().SetParent(&k.body->transform());
        k.controller->ChargeParticle = k.chargeParticle->AddComponent<eng::ParticleSystem>();
        k.chargeParticle->SetActive(false);
        k.body->SetActive(true);
        return k;
    }
    // Runs two frames, one with the button down and one with it up, so a tap takes 2 x dt. The
    // second frame matters for a holdable button, whose tap is known only at the release.
    void Tap(const char* button, float dt) {
        Script::PressButton(button);
        Step(dt);
        Script::ReleaseButton(button);
        Step(dt);
    }

    LevelManager* level = nullptr;
    InputManager* input = nullptr;
    GameplayAudioManager* sounds = nullptr;
    // These own the clips and sound data, while the audio lists are given raw pointers. Growing a
    // vector moves the unique_ptrs but not what they point to, so those pointers stay valid.
    std::vector<std::unique_ptr<eng::AudioClip>> clips;
    std::vector<std::unique_ptr<AudioData>> soundData;
};

TEST_F(PlayerControllerTest, FollowUpsAreDroppedOnceTheComboWindowCloses) {
    constexpr float dt = 0.025f;
    Knight k = MakeKnight(false);
    Tap("Attack", dt);
    RunFor(0.05f, dt);
    Tap("Attack", dt);  // 0.1 s after the first press: queued behind the 0.5 s attack
    RunFor(1.5f, dt);
    // The press at 0.1 s came too early in the 0.5 s attack to be kept until its end, so no second
    // attack follows.
    EXPECT_EQ(k.melee->uses, 1);

    Knight c = MakeKnight(false);
    for (int press = 0; press < 5; ++press) {
        Tap("Attack", dt);
        RunFor(0.2f, dt);  // a press every 0.25 s
    }
    RunFor(1.5f, dt);
    // Presses fall at 0, 0.25, 0.5, 0.75 and 1 s. At 0.5 s an attack, three can start by 1 s. The
    // first knight is still in the scene, so the count is read from c.
    EXPECT_GE(c.melee->uses, 3);
}

TEST_F(PlayerControllerTest, ADashNeedsMoreThanItsCost) {
    constexpr float dt = 0.125f;
    Knight k = MakeKnight(false);
    k.controller->SetCurrentDashPoint(1.0f);
    Tap("Dash", dt);
    // A balance equal to the cost is refused: with 1 point and a cost of 1, no dash starts and
    // nothing is paid.
    EXPECT_NE(k.character->CharacterCurrentAction(), Action::Dash);
    EXPECT_FLOAT_EQ(k.controller->CurrentDashPoint(), 1.0f);
    k.controller->SetCurrentDashPoint(1.5f);
    Script::PressButton("Dash");
    Step(dt);
    EXPECT_EQ(k.character->CharacterCurrentAction(), Action::Dash);
    EXPECT_FLOAT_EQ(k.controller->CurrentDashPoint(), 0.5f);
}

TEST_F(PlayerControllerTest, TheDashBarFollowsTheRefillToTheLastFrame) {
    constexpr float dt = 0.125f;
    eng::GameObject* bar = MakeObject("Dash Bar");
    bar->AddComponent<eng::RectTransform>();
    auto* image = bar->AddComponent<eng::Image>();
    Knight k = MakeKnight(false, false, true, image);
    k.controller->DashRecoverSpeed = 1.0f;
    Step(dt);
    k.controller->SetCurrentDashPoint(1.5f);
    Step(dt);
    // 1.5 plus 0.125 s of refill at 1 point a second is 1.625, out of a maximum of 3. The bar
    // therefore shows the value after this frame's refill, not the one before it.
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.625f / 3.0f);
    k.controller->SetCurrentDashPoint(2.95f);
    Step(dt);  // this frame fills the bar: 2.95 + 0.125 is held at 3
    EXPECT_FLOAT_EQ(k.controller->CurrentDashPoint(), 3.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(PlayerControllerTest, ADashDuringAKnockbackIsIgnoredWithThatFramesRefill) {
    constexpr float dt = 0.125f;
    Knight k = MakeKnight(false);
    k.controller->DashRecoverSpeed = 1.0f;
    k.controller->SetCurrentDashPoint(2.0f);
    k.controller->KnockbackCharacter(0.0f, Dir::None);
    Script::PressButton("Dash");
    Step(dt);
    EXPECT_EQ(k.character->CharacterCurrentAction(), Action::Knockback);
    // Neither cost nor refill was applied: a dash would have taken 1 point, and a plain refill
    // would have given 2.125.
    EXPECT_FLOAT_EQ(k.controller->CurrentDashPoint(), 2.0f);
    Script::ReleaseButton("Dash");
    Step(dt);
    EXPECT_FLOAT_EQ(k.controller->CurrentDashPoint(), 2.125f);
}

TEST_F(PlayerControllerTest, ADashCancelsAnAttack) {
    constexpr float dt = 0.125f;
    Knight k = MakeKnight(false);
    Tap("Attack", dt);
    // The tap used 0.25 s of the 0.5 s attack, so it must still be running; without this check the
    // dash could have started from idle.
    ASSERT_EQ(k.character->CharacterCurrentAction(), Action::Attack);
    Script::PressButton("Dash");
    // No dash points are set here, so the test also relies on a new knight starting with more than
    // the cost of 1.
    Step(dt);
    EXPECT_EQ(k.character->CharacterCurrentAction(), Action::Dash);
}

TEST_F(PlayerControllerTest, HoldingPastTheThresholdChargesThroughTheLevels) {
    // 0.125 is exact in binary, so eight frames add up to exactly 1 s and rounding cannot shift
    // the threshold by a frame.
    constexpr float dt = 0.125f;
    Knight k = MakeKnight(true);
    Script::PressButton("Attack");
    for (int i = 0; i < 24; ++i) Step(dt);  // 1 s to the threshold, then 2 s of charge
    EXPECT_TRUE(k.controller->IsCharging());
    EXPECT_TRUE(k.chargeParticle->activeSelf());
    Script::ReleaseButton("Attack");
    Step(dt);
    // The two Charge Attack sounds come with the two levels, not with the start of the charge: the
    // ten-frame hold in the next test reaches no level and plays nothing. Air Blast follows at the
    // release.
    EXPECT_EQ(Played(), (std::vector<std::string>{"Charge Attack", "Charge Attack", "Air Blast"}));
    EXPECT_EQ(k.handle->CurrentAbility.get(), k.charge);
    EXPECT_EQ(k.controller->CurrentChargeLevel, 2);
    EXPECT_EQ(k.character->CharacterCurrentAction(), Action::Attack);
    EXPECT_FALSE(k.chargeParticle->activeSelf());
    RunFor(0.5f, dt);
    EXPECT_EQ(k.charge->uses, 1);
    EXPECT_EQ(k.controller->CurrentChargeLevel, 2);  // still there for the ability to read
}

TEST_F(PlayerControllerTest, AReleaseBeforeTheFirstLevelGivesNoAttack) {
    constexpr float dt = 0.125f;
    Knight k = MakeKnight(true);
    Script::PressButton("Attack");
    // Eight frames reach the 1 s threshold and two more charge. From a resting value of 0.5, which
    // the next test reads back, 0.25 s of charge gives 0.75.
    for (int i = 0; i < 10; ++i) Step(dt);  // two frames of charge: the meter is at 0.75
    Script::ReleaseButton("Attack");
    RunFor(1.0f, dt);
    EXPECT_EQ(k.controller->CurrentChargeLevel, 0);
    EXPECT_NE(k.character->CharacterCurrentAction(), Action::Attack);
    // Both counters are summed because a hold past the threshold is no longer a tap, so the
    // default ability must not run either.
    EXPECT_EQ(k.melee->uses + k.charge->uses, 0);
    EXPECT_TRUE(Played().empty());
}

TEST_F(PlayerControllerTest, AChargeWhoseReleaseWasLostWhileInputWasOffEndsWithoutAttack) {
    constexpr float dt = 0.125f;
    Knight k = MakeKnight(true);
    Script::PressButton("Attack");
    for (int i = 0; i < 12; ++i) Step(dt);
    ASSERT_TRUE(k.controller->IsCharging());
    input->ChangeControlPermit(false);
    // The button goes up while control is not permitted, so the knight gets no release. The charge
    // has to end without one, or it would go on with the button up.
    Script::ReleaseButton("Attack");
    RunFor(0.5f, dt);
    input->ChangeControlPermit(true);
    RunFor(0.5f, dt);
    EXPECT_FALSE(k.controller->IsCharging());
    EXPECT_FLOAT_EQ(k.controller->ChargeMeter(), 0.5f);
    EXPECT_FALSE(k.chargeParticle->activeSelf());
    EXPECT_EQ(k.melee->uses + k.charge->uses, 0);
}

TEST_F(PlayerControllerTest, ATappedChargeableButtonGivesTheDefaultAbility) {
    constexpr float dt = 0.125f;
    struct Row {
        const char* name;
        bool withDefault;
        bool expectMelee;  // otherwise the tapped entry's own ability
    };
    for (const Row& row : {Row{"with a default", true, true}, Row{"without one", false, false}}) {
        SCOPED_TRACE(row.name);
        Knight k = MakeKnight(true, true, row.withDefault);
        // Cleared so that the ability found below must come from the tap; the chargeable entry is
        // first here and would otherwise be current already.
        k.handle->CurrentAbility = nullptr;
        Tap("Attack", dt);  // the press arrives in the release frame
        EXPECT_EQ(k.handle->CurrentAbility.get(), row.expectMelee ? k.melee : k.charge);
        EXPECT_EQ(k.character->CharacterCurrentAction(), Action::Attack);
        // Lets the attack finish before the next row, whose new knight shares the scene and the
        // input with this one.
        RunFor(1.5f, dt);
    }
}

TEST_F(PlayerControllerTest, TheUltimateButtonWithoutFullEnergyDoesNothing) {
    constexpr float dt = 0.125f;
    Knight u = MakeKnight(false);
    // The set takes its ultimate when it is set up: add it and set the knight up again.
    u.body->SetActive(false);
    auto* ultimate = u.body->AddComponent<UltimateAbility>();
    ultimate->InputButtonName = "Ultimate";
    ultimate->AnimationTag = "Ultimate";
    u.handle->AbilityDataList.push_back(AbilityData{ultimate, 1});
    u.body->SetActive(true);
    // The new entry comes after melee and charge, hence index 2. If the set had not taken it, the
    // checks below would say nothing about an ultimate.
    ASSERT_EQ(u.controller->GetUltimateAbilityIndex(), 2);

    Step(dt);  // the first frame adds the current energy once more; set it after that
    u.character->CurrentEnergy = 50;
    Tap("Ultimate", dt);
    EXPECT_EQ(u.character->CharacterCurrentAction(), Action::Idle);
    EXPECT_EQ(u.handle->CurrentAbility.get(), u.melee);
    u.character->CurrentEnergy = 100;
    Tap("Ultimate", dt);
    EXPECT_EQ(u.handle->CurrentAbility.get(), ultimate);
    EXPECT_EQ(u.character->CharacterCurrentAction(), Action::Attack);
}

TEST_F(PlayerControllerTest, EveryLandedHitGivesEnergyButTheUltimates) {
    Knight k = MakeKnight(false);
    k.controller->OnHitTarget();
    // A hit gives 10, starting from 0. No frame is stepped in this test, so the energy changes
    // through OnHitTarget alone.
    EXPECT_EQ(k.character->CurrentEnergy, 10);

    StageReference::ConsumableUsedUniqueId = 5;
    Manager()->ActivePlayerData.AddItemToInventory(CollectibleItem{5, CollectibleType::Consumable, 1, 0},
                                                   CollectibleType::Consumable);
    // The id 5 links three things: the consumable chosen for the stage, the item in the inventory,
    // and the identity that holds its type and its 50 percent.
    auto* consumables = MakeObject("Consumables")->AddComponent<ConsumableManager>();
    consumables->ConsumableIdentities.push_back(ConsumableIdentity{5, ConsumableType::UltimateUp, 50, {}});
    k.controller->OnHitTarget();  // 10 + round(0.5 x 10)
    EXPECT_EQ(k.character->CurrentEnergy, 25);

    auto* ultimate = k.body->AddComponent<UltimateAbility>();
    // Being the current ability is enough to stop the gain: this ultimate is not in the set's list
    // and has not been used.
    k.handle->CurrentAbility = ultimate;
    k.controller->OnHitTarget();
    EXPECT_EQ(k.character->CurrentEnergy, 25);
}

TEST_F(PlayerControllerTest, TheKnightsDefeatEndsTheStageAsLost) {
    Knight k = MakeKnight(false);
    CharacterStatus attacker;
    // Twice the knight's 100 health, so one hit is enough. No frame is stepped afterwards, so the
    // defeat, the lost stage and the voice must all come from within OnGetDamage.
    attacker.Strength = 200;
    attacker.CharacterLayer = 9;
    k.controller->OnGetDamage(attacker, 1.0f, 0.0f, Dir::Left);
    EXPECT_EQ(k.character->CharacterCurrentAction(), Action::Defeated);
    EXPECT_TRUE(level->HasEnded());
    EXPECT_FALSE(level->Won());
    EXPECT_FALSE(k.controller->stateMachine().CurrentState());
    EXPECT_EQ(Played(), std::vector<std::string>{"Voice Lose"});
}

TEST_F(PlayerControllerTest, WithSpeedZeroTheKnightTurnsButStays) {
    constexpr float dt = 0.125f;
    Knight k = MakeKnight(false);
    // Only the current status loses its speed; the normal one keeps 5. Staying at 0 shows that
    // stick movement reads the current one, while the turn needs no speed.
    k.character->CurrentCharacterStatus.Speed = 0.0f;
    SetStick(-1.0f, 0.0f);
    Script::SetStickTouchPhase(eng::TouchPhase::Moved);
    RunFor(0.5f, dt);
    EXPECT_EQ(k.character->CurrentFacing(), CharacterFacing::Left);
    EXPECT_FLOAT_EQ(k.root->transform().position().x, 0.0f);
}

TEST_F(PlayerControllerTest, TheScriptedWalkGoesSevenUnitsASecondWithoutASpeed) {
    constexpr float dt = 0.025f;
    Knight k = MakeKnight(false);
    // With a normal speed of 0 the scripted walk still covers 7 units a second: 1.4 / 7 = 0.2 s.
    k.character->CharacterStatusNormal.Speed = 0.0f;
    int arrived = 0;
    k.controller->MoveToward({1.4f, 0.0f, 0.0f}, [&] { ++arrived; });
    RunFor(0.175f, dt);  // 0.175 + the starting frame's step: 1.4 takes 0.2 s
    EXPECT_EQ(arrived, 0);
    RunFor(0.1f, dt);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(k.root->transform().position().x, 1.4f, 1e-4f);
    // Runs on after the arrival to check that the callback is not called again.
    RunFor(0.2f, dt);
    EXPECT_EQ(arrived, 1);
}

}  // namespace
}  // namespace game::testing
