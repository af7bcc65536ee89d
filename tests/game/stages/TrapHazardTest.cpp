/*
 * Drives single traps by hand: the tests build a trap and a victim, call the trigger callbacks
 * directly and move time on with Step and RunFor, so no physics contact is needed. What a trap
 * does to a victim is read from two recording components on the victim's body, one for damage and
 * one for status effects. Derived fixtures add a camera rig for the fire trap, and a controller
 * with named switches for traps that are spawned on demand. Timing is checked just before and just
 * after each limit, so the step length matters to the expected values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/pool/Pool.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/ClearShot.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/characters/WalkableFloor.h"
#include "game/combat/StatusEffectEquip.h"
#include "game/stages/CameraController.h"
#include "game/stages/ControlableTrap.h"
#include "game/stages/FireTrap.h"
#include "game/stages/FlickeringCollider.h"
#include "game/stages/Trap.h"
#include "game/stages/TrapController.h"
#include "tests/game/GameFixture.h"

namespace game::testing {
namespace {

using eng::LogLevel;
using Type = StatusEffectType;

// Traps take a bit mask, not a layer number: MakeTrap turns this 9 into 1 << 9, which is 512.
constexpr int kVictimLayer = 9;
constexpr float kDt = 0.25f;

// Stands in for a fighter's controller and only notes the damage it is given. The base method is
// not called, so health stays as it was and one victim can be burnt repeatedly with the same
// result.
class BurnRecorder : public CharacterControllerBase {
public:
    void OnGetDamage(int damage) override { damages.push_back(damage); }
    std::vector<int> damages;
};

// Notes each status effect as one line of text in place of applying it, so a test can compare a
// whole list at once. The order of the entries is the order of the calls.
class StatusRecorder : public StatusEffectEquip {
public:
    void ApplyStatusOnThisCharacter(StatusEffectType type, float duration, bool nonLifespan, bool showIcon,
                                    int priority) override {
        // The text holds the type's number, the duration cut to whole seconds, the optional words
        // and the priority: type 0 for 4.0 seconds with an icon at priority 0 becomes "0 4 icon
        // p0". A duration of 4.9 would read as 4 too.
        applied.push_back(std::to_string(static_cast<int>(type)) + " " + std::to_string(static_cast<int>(duration)) +
                          (nonLifespan ? " forever" : "") + (showIcon ? " icon" : "") + " p" + std::to_string(priority));
    }
    std::vector<std::string> applied;
};

// Plain pointers into the objects MakeVictim builds; nothing here owns or frees them.
struct Victim {
    eng::GameObject* root = nullptr;
    eng::Collider2D* area = nullptr;
    StatusRecorder* status = nullptr;
    BurnRecorder* controller = nullptr;
    // Moves the root and not the body, because the trap judges a fighter's height by his root.
    void StandAtY(float y) { root->transform().SetPosition({0.0f, y, 0.0f}); }
};

class TrapHazardTest : public GameFixture {
protected:
    // Spawning through a ControlableTrap needs a WalkableFloor in the scene. Its floor list may
    // stay empty for that, as it does here.
    TrapHazardTest() { MakeObject("Walkable Floor")->AddComponent<WalkableFloor>(); }

    // A fighter's root at height y holding its body: layer, trigger area, status holder.
    Victim MakeVictim(const std::string& name, float y, int maxHealth = 100) {
        Victim v;
        v.root = MakeObject(name + " Root");
        v.root->transform().SetPosition({0.0f, y, 0.0f});
        eng::GameObject* body = MakeObject(name);
        // The body is put together while switched off and switched on last, so no component on it
        // is active with its layer, controller or trigger flag still unset.
        body->SetActive(false);
        body->layer = kVictimLayer;
        body->transform().SetParent(&v.root->transform(), false);
        auto* character = body->AddComponent<Character>();
        // A burn is a share of this normal maximum, so it decides the damage a test expects.
        character->CharacterStatusNormal.MaxHealth = maxHealth;
        v.controller = body->AddComponent<BurnRecorder>();
        character->CharacterController = v.controller;
        v.status = body->AddComponent<StatusRecorder>();
        v.area = body->AddComponent<eng::BoxCollider2D>();
        v.area->isTrigger = true;
        body->SetActive(true);
        return v;
    }
    template <class T = Trap>
    T* MakeTrap(const std::string& name, bool oneTime = false) {
        eng::GameObject* object = MakeObject(name);
        // The sprite is added before the trap, because the trap's fade already applies when this
        // method returns: the fade test reads an alpha of 0 before any step.
        object->AddComponent<eng::SpriteRenderer>();
        auto* trap = object->AddComponent<T>();
        trap->TargetLayer = 1 << kVictimLayer;
        trap->StatusEffectList = {Type::Poison, Type::Slow};
        trap->StatusDuration = 4.0f;
        trap->OneTimeTrap = oneTime;
        return trap;
    }
    static const std::vector<std::string> kBoth;
};
// What one hit by a trap from MakeTrap leaves in the record: poison as number 0, then slow as
// number 11, each for 4 seconds. The order follows StatusEffectList, so changing that list or
// StatusDuration in MakeTrap means changing these lines.
const std::vector<std::string> TrapHazardTest::kBoth{"0 4 icon p0", "11 4 icon p0"};

TEST_F(TrapHazardTest, ATrapFadesInOverAFifthOfASecondEachTimeItIsShown) {
    Trap* trap = MakeTrap("Spikes");
    auto* sprite = trap->GetComponent<eng::SpriteRenderer>();
    EXPECT_TRUE(sprite->enabled());
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
    Step(0.1f);
    // Half of the 0.2 second fade has passed, so the alpha is 0.5.
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-5f);
    Step(0.1f);
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);

    trap->FadeIn = false;
    trap->gameObject().SetActive(false);
    trap->gameObject().SetActive(true);
    // Without FadeIn the sprite is opaque as soon as the trap is shown again, with no step in
    // between.
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
    EXPECT_FALSE(trap->Used());
}

TEST_F(TrapHazardTest, AFighterEnteringFromBelowIsHitOnlyOnceHisRootReachesTheTrapsLine) {
    Trap* trap = MakeTrap("Spikes");
    Victim v = MakeVictim("Slime", -1.0f);
    // The root at -1 is below the trap at 0, so entering only makes the fighter a candidate. Later
    // stay calls compare the heights again.
    trap->OnTriggerEnter2D(*v.area);
    EXPECT_TRUE(trap->IsCandidate(*v.area));
    EXPECT_TRUE(v.status->applied.empty());
    trap->OnTriggerStay2D(*v.area);  // still below
    EXPECT_TRUE(v.status->applied.empty());
    v.StandAtY(0.0f);  // on the line counts as standing on it
    trap->OnTriggerStay2D(*v.area);
    EXPECT_EQ(v.status->applied, kBoth);
    // The hit removes him from the candidates, which is what keeps further stay calls from hitting
    // him on every frame.
    EXPECT_FALSE(trap->IsCandidate(*v.area));
    trap->OnTriggerStay2D(*v.area);  // no longer a candidate: nothing more
    EXPECT_EQ(v.status->applied.size(), 2u);
}

TEST_F(TrapHazardTest, AOneTimeTrapActsOnceAndFadesAwayAfterTheVictimLeaves) {
    Trap* trap = MakeTrap("Snare", true);
    // Lets the fade-in finish, so that the fade-out measured below starts from an alpha of 1.
    Step(0.2f);
    Victim v = MakeVictim("Knight", 1.0f);
    trap->OnTriggerEnter2D(*v.area);
    trap->OnTriggerEnter2D(*v.area);  // touched again while inside
    EXPECT_EQ(v.status->applied, kBoth);
    EXPECT_TRUE(trap->Used());
    RunFor(2.0f, kDt);
    EXPECT_TRUE(trap->gameObject().activeSelf());  // still there while he stands on it
    trap->OnTriggerExit2D(*v.area);
    RunFor(0.5f, kDt);
    EXPECT_TRUE(trap->gameObject().activeSelf());
    // The fade-out takes 0.7 seconds from the exit. After 0.5 the alpha is 1 - 0.5 / 0.7, about
    // 0.286; the next quarter second brings the time to 0.75, past the end, and the trap is
    // switched off.
    EXPECT_NEAR(trap->GetComponent<eng::SpriteRenderer>()->color.a, 1.0f - 0.5f / 0.7f, 1e-4f);
    RunFor(0.25f, kDt);
    EXPECT_FALSE(trap->gameObject().activeSelf());
}

TEST_F(TrapHazardTest, ANewCandidateArmsAUsedOneTimeTrapAgain) {
    Trap* trap = MakeTrap("Snare", true);
    Victim first = MakeVictim("Knight", 1.0f);
    Victim second = MakeVictim("Slime", -2.0f);
    trap->OnTriggerEnter2D(*first.area);
    ASSERT_TRUE(trap->Used());
    // The second fighter enters from below and becomes a candidate, and that alone clears the used
    // mark. The trap can then hit him, although the first fighter has neither left nor been hit
    // twice.
    trap->OnTriggerEnter2D(*second.area);
    EXPECT_FALSE(trap->Used());
    second.StandAtY(0.5f);
    trap->OnTriggerStay2D(*second.area);
    EXPECT_EQ(second.status->applied, kBoth);
}

// Each contact fails one condition: the first has the wrong layer, the second no root above it,
// the third no status holder. None may be hit or use up the trap.
TEST_F(TrapHazardTest, ContactsThatAreNotTargetsAreLeftAlone) {
    Trap* trap = MakeTrap("Spikes");
    Victim wrongLayer = MakeVictim("Ghost", 1.0f);
    wrongLayer.area->gameObject().layer = kVictimLayer + 1;
    trap->OnTriggerEnter2D(*wrongLayer.area);
    EXPECT_TRUE(wrongLayer.status->applied.empty());

    eng::GameObject* loose = MakeObject("Loose Body");  // a status holder with no root above it
    loose->layer = kVictimLayer;
    auto* looseStatus = loose->AddComponent<StatusRecorder>();
    auto* looseArea = loose->AddComponent<eng::BoxCollider2D>();
    // All three callbacks are called, since each of them has to cope with a body that has no
    // parent.
    trap->OnTriggerEnter2D(*looseArea);
    trap->OnTriggerStay2D(*looseArea);
    trap->OnTriggerExit2D(*looseArea);
    EXPECT_TRUE(looseStatus->applied.empty());
    EXPECT_FALSE(trap->Used());

    eng::GameObject* rock = MakeObject("Rock");  // no status holder
    rock->layer = kVictimLayer;
    // The borrowed root stands at height 1, above the trap, so height is not what keeps the rock
    // from being hit.
    rock->transform().SetParent(&wrongLayer.root->transform());
    trap->OnTriggerEnter2D(*rock->AddComponent<eng::BoxCollider2D>());
    EXPECT_FALSE(trap->Used());
}

TEST(FireTrapDamage, ABurnTakesItsShareOfTheNormalMaximumRoundedHalfToEven) {
    struct Row {
        int percent, maxHealth, damage;
    };
    // 7% of 250 is 17.5 and goes up to 18, while 7% of 150 is 10.5 and goes down to 10: a half
    // goes to the even neighbour. Cutting off would give 17 for the first, and rounding halves up
    // would give 11 for the second.
    for (Row row : {Row{7, 250, 18}, Row{7, 150, 10}, Row{7, 100, 7}, Row{10, 25, 2}, Row{0, 500, 0}}) {
        SCOPED_TRACE(std::to_string(row.percent) + "% of " + std::to_string(row.maxHealth));
        EXPECT_EQ(FireTrap::FireDamage(row.percent, row.maxHealth), row.damage);
    }
}

// Adds a fire trap in its quiet state, with the trap area on and the fire area off, and a camera
// whose noise starts at 0. The camera controller reaches the noise through the rig: the ClearShot
// sits on the parent, the virtual camera and its noise on the child. A shake therefore shows up as
// a changed amplitudeGain.
class FireTrapTest : public TrapHazardTest {
protected:
    FireTrapTest() {
        camera = MakeObject("Main Camera")->AddComponent<CameraController>();
        eng::GameObject* rig = MakeObject("Rig");
        camera->ClearShotCamera = rig->AddComponent<eng::ClearShot>();
        eng::GameObject* live = MakeObject("Battle Camera");
        live->transform().SetParent(&rig->transform());
        live->AddComponent<eng::VirtualCamera>();
        noise = live->AddComponent<eng::CameraNoise>();
        noise->amplitudeGain = 0.0f;

        fire = MakeTrap<FireTrap>("Fire Trap");
        // The first value is the amplitude that the cycle test later reads back from the noise.
        fire->CameraShakeParameter = {3.0f, 0.5f, 4.0f};
        eng::GameObject* flames = MakeObject("Flames");
        flames->transform().SetParent(&fire->transform());
        fire->FireCollider = flames->AddComponent<eng::BoxCollider2D>();
        fire->FireCollider->SetEnabled(false);
        fire->FiringParticleEffect = flames->AddComponent<eng::ParticleSystem>();
        fire->TrapCollider = fire->gameObject().AddComponent<eng::BoxCollider2D>();
    }
    CameraController* camera = nullptr;
    eng::CameraNoise* noise = nullptr;
    FireTrap* fire = nullptr;
};

// Three seconds of quiet, then two of fire counted from the first firing frame.
TEST_F(FireTrapTest, QuietThenFireOnAFixedCycleSwappingItsAreas) {
    // Eleven steps of quiet; the twelfth reaches 3.0 seconds and starts the fire.
    RunFor(2.75f, kDt);
    EXPECT_FALSE(fire->Firing());
    EXPECT_TRUE(fire->TrapCollider->enabled());
    Step(kDt);  // 3.0 s
    EXPECT_TRUE(fire->Firing());
    EXPECT_TRUE(fire->FireCollider->enabled());
    EXPECT_FALSE(fire->TrapCollider->enabled());
    EXPECT_TRUE(fire->FiringParticleEffect->isPlaying());
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 3.0f);
    RunFor(1.5f, kDt);  // 4.5 s: the seventh firing frame
    EXPECT_TRUE(fire->Firing());
    // The frame that starts the fire already counts its own quarter second. The frames from 3.0 to
    // 4.5 are seven and make 1.75, and the eighth, at 4.75, makes 2.0 and ends the fire.
    Step(kDt);  // 4.75 s: two seconds counted
    EXPECT_FALSE(fire->Firing());
    EXPECT_FALSE(fire->FireCollider->enabled());
    EXPECT_TRUE(fire->TrapCollider->enabled());
    // The quiet count starts from zero at 4.75 seconds, so the next fire comes twelve steps later,
    // at 7.75.
    RunFor(2.75f, kDt);
    EXPECT_FALSE(fire->Firing());
    Step(kDt);
    EXPECT_TRUE(fire->Firing());
}

TEST_F(FireTrapTest, AQuietTouchOnlyAppliesTheEffectsAndAFieryOneBurnsFirst) {
    Victim big = MakeVictim("Golem", 1.0f, 250);
    fire->OnTriggerEnter2D(*big.area);
    EXPECT_TRUE(big.controller->damages.empty());
    EXPECT_EQ(big.status->applied, kBoth);

    RunFor(3.0f, kDt);
    ASSERT_TRUE(fire->Firing());
    // The trap is not a one-time trap, so it acts on the same fighter again without an exit call
    // before it.
    fire->OnTriggerEnter2D(*big.area);
    Victim small = MakeVictim("Slime", 1.0f, 150);
    fire->OnTriggerEnter2D(*small.area);
    EXPECT_EQ(big.controller->damages, std::vector<int>{18});
    EXPECT_EQ(small.controller->damages, std::vector<int>{10});
    EXPECT_EQ(small.status->applied, kBoth);
}

TEST_F(FireTrapTest, AFireTrapWithoutFlamesStillBurnsInItsFiringPhaseButNeverSwapsOrShakes) {
    // The phases keep turning without the particle effect, but the swap of the areas and the
    // camera shake are left out. The trap area stays on, and a touch in the firing phase still
    // burns: 7% of 100 is 7.
    fire->FiringParticleEffect = nullptr;
    RunFor(3.0f, kDt);
    EXPECT_TRUE(fire->Firing());
    EXPECT_FALSE(fire->FireCollider->enabled());
    EXPECT_TRUE(fire->TrapCollider->enabled());
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 0.0f);
    Victim v = MakeVictim("Slime", 1.0f, 100);
    fire->OnTriggerEnter2D(*v.area);
    EXPECT_EQ(v.controller->damages, std::vector<int>{7});
}

TEST_F(TrapHazardTest, AFlickeringAreaSwitchesAtItsInterval) {
    eng::GameObject* object = MakeObject("Flicker");
    auto* area = object->AddComponent<eng::BoxCollider2D>();
    object->AddComponent<FlickeringCollider>()->FlickerInterval = 0.5f;
    // With an interval of 0.5 and steps of 0.25 the area changes on every second step: off at 0.5
    // seconds, on again at 1.0.
    Step(kDt);
    EXPECT_TRUE(area->enabled());
    Step(kDt);
    EXPECT_FALSE(area->enabled());
    RunFor(0.5f, kDt);
    EXPECT_TRUE(area->enabled());
    object->SetActive(false);  // the count starts again when shown
    object->SetActive(true);
    Step(kDt);
    EXPECT_TRUE(area->enabled());
}

// Sets up a controller with two switches of the same name, both spawning copies of one hidden
// trap. The controller registers the names and switches both traps off when it is switched on, so
// its list has to be filled while its holder is still inactive.
class ControlableTrapTest : public TrapHazardTest {
protected:
    ControlableTrapTest() {
        shark = MakeTrap("Ice Shark Trap");
        // The template stays switched off, so the search in Shown passes over it and counts copies
        // only.
        shark->gameObject().SetActive(false);
        eng::GameObject* holder = MakeObject("Controller");
        holder->SetActive(false);
        controller = holder->AddComponent<TrapController>();
        ice = MakeControlable("Ice Shark");
        other = MakeControlable("Ice Shark");  // a second of the name is not registered
        controller->ControlableTrapList = {ice, other};
        holder->SetActive(true);
    }
    ControlableTrap* MakeControlable(const std::string& name) {
        // The object's name and TrapName differ on purpose of lookup: the controller finds a trap
        // by TrapName, and the object's name appears only in the log.
        auto* trap = MakeObject(name + " Switch")->AddComponent<ControlableTrap>();
        trap->TrapName = name;
        trap->TrapToSpawn = &shark->gameObject();
        trap->SpawnAmount = 3;
        return trap;
    }
    // Spawned copies of the trap still shown.
    static int Shown() {
        int shown = 0;
        for (Trap* t : eng::FindObjectsOfType<Trap>()) shown += t->gameObject().name.starts_with("Ice Shark Trap") ? 1 : 0;
        return shown;
    }
    Trap* shark = nullptr;
    TrapController* controller = nullptr;
    ControlableTrap* ice = nullptr;
    ControlableTrap* other = nullptr;
};

TEST_F(ControlableTrapTest, SwitchedOnByNameForAWhileItSpawnsAndThenTakesItsTrapsAway) {
    EXPECT_EQ(controller->Find("Ice Shark"), ice);
    EXPECT_FALSE(ice->gameObject().activeSelf());
    EXPECT_FALSE(other->gameObject().activeSelf());
    int activations = 0, deactivations = 0;
    ice->OnTrapActivate.AddListener([&] { ++activations; });
    ice->OnTrapDeactivate.AddListener([&] { ++deactivations; });
    controller->ActivateTrap("Fire Rain", 30.0f);  // unknown: ignored
    controller->ActivateTrap("Ice Shark", 30.0f);
    EXPECT_TRUE(ice->gameObject().activeSelf());
    EXPECT_FALSE(other->gameObject().activeSelf());
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(ice->TrapList.size(), 3u);
    Victim v = MakeVictim("Knight", 5.0f);
    ice->TrapList.front()->OnTriggerEnter2D(*v.area);  // someone stands on one of them

    // 119 steps make 29.75 seconds; the next one reaches 30 and switches the trap off.
    RunFor(29.75f, kDt);
    EXPECT_TRUE(ice->IsActive());
    Step(kDt);  // 30 s
    EXPECT_FALSE(ice->IsActive());
    EXPECT_FALSE(ice->gameObject().activeSelf());
    EXPECT_EQ(deactivations, 1);
    // The list is emptied at once, although the copies are still visible. They fade for 0.7
    // seconds, so all three show after 0.5 and none after 0.75.
    EXPECT_TRUE(ice->TrapList.empty());
    RunFor(0.5f, kDt);
    EXPECT_EQ(Shown(), 3);  // fading out
    RunFor(0.25f, kDt);
    EXPECT_EQ(Shown(), 0);  // back in the pool, the one stood on included
}

TEST_F(ControlableTrapTest, DurationsOfMinusOneAndZero) {
    // A duration of -1 never runs out, so only DeactivateTrap ends it.
    controller->ActivateTrap("Ice Shark", -1.0f);
    RunFor(100.0f, 1.0f);
    EXPECT_TRUE(ice->IsActive());
    controller->DeactivateTrap("Ice Shark");
    EXPECT_FALSE(ice->IsActive());
    EXPECT_FALSE(ice->gameObject().activeSelf());
    RunFor(1.0f, kDt);
    EXPECT_EQ(Shown(), 0);

    // A duration of 0 still switches the trap on, and the next step takes it off again.
    controller->ActivateTrap("Ice Shark", 0.0f);
    EXPECT_TRUE(ice->IsActive());
    Step(kDt);
    EXPECT_FALSE(ice->IsActive());
}

// Switched off and on again within the delay: only the new switch-on's spawn comes.
TEST_F(ControlableTrapTest, SwitchingOffBeforeADelayedSpawnCancelsTheSpawn) {
    ice->DelaySpawn = 1.0f;
    controller->ActivateTrap("Ice Shark", -1.0f);
    RunFor(0.5f, kDt);
    controller->DeactivateTrap("Ice Shark");
    controller->ActivateTrap("Ice Shark", -1.0f);
    RunFor(0.75f, kDt);  // 1.25 s: the first spawn would have come at 1 s
    EXPECT_EQ(Shown(), 0);
    Step(kDt);  // 1.5 s: one second after switching on again
    // Three copies and not six: the cancelled spawn does not come late either.
    EXPECT_EQ(Shown(), 3);
}

TEST_F(ControlableTrapTest, WithoutAWalkableFloorNothingIsSpawnedAndTheLogSaysWhy) {
    eng::Destroy(&WalkableFloor::TryGetInstance()->gameObject());
    // The step lies between destroying the floor and switching on, so the floor is gone when the
    // trap looks for it.
    Step(kDt);
    controller->ActivateTrap("Ice Shark", 5.0f);
    EXPECT_EQ(Shown(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "ControlableTrap 'Ice Shark' on 'Ice Shark Switch': the scene has no WalkableFloor, so "
                             "there is no round area to spawn traps in. Add one to the battle scene."));
}

}  // namespace
}  // namespace game::testing
