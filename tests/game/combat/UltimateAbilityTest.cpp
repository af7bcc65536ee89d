/*
 * Follows an ultimate from its use to its finish, then tests the signals that its message
 * component answers. UseAbility spends the energy and applies the first freeze, StopAbility stands
 * for the end of the fighter's animation, and the next step starts the sequence with the second
 * freeze. A signal in the sequence, or a direct call to FinishProcess, gives back control, input
 * and layer. The tests also break this path by a second use, a disabled object or a destroyed
 * registry, and check what is released.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/combat/Freeze.h"
#include "game/stages/FollowTransform.h"
#include "game/stages/GeneralObjectManager.h"
#include "game/stages/LevelManager.h"
#include "tests/game/StateOnlyLevel.h"
#include "tests/game/combat/UltimateFixture.h"

namespace game::testing {

// A follow-up ability that counts its uses and remembers the owner its set-up saw.
class FollowUpProbe : public Ability {
public:
    int uses = 0;
    int setUps = 0;
    Character* ownerAtSetUp = nullptr;
    // Reads the owner after the base set-up, so the probe records what that call left behind. Each
    // further set-up overwrites the remembered owner, while the count keeps growing.
    void Initialize() override {
        Ability::Initialize();
        ++setUps;
        ownerAtSetUp = Owner();
    }
    // Counts before the base call, so a use is recorded whatever the base class then does with it.
    void UseAbility() override {
        ++uses;
        Ability::UseAbility();
    }
    static void Reflect(eng::TypeBuilder<FollowUpProbe>&) {}
};
ENG_REGISTER(FollowUpProbe, Ability)

namespace {

using Action = CharacterStates::ActionState;
// An eighth of a second is exact in binary, so sixteen steps make 2 s to the bit and the
// director's time can be compared without drift.
constexpr float kDt = 0.125f;
// The bit that the culling test below pairs with the layer name "Ultimate".
constexpr int kUltimateLayer = 23;

class UltimateAbilityTest : public UltimateFixture {
protected:
    // The ability's use, the end of its animation and the frame that starts the sequence.
    void UseAndStart(UltimateAbility& ultimate) {
        // The use alone does not play the sequence; it takes the stop and then a step. Tests that
        // look at the state in between make these calls themselves.
        ultimate.UseAbility();
        ultimate.StopAbility();
        Step(kDt);
    }
    // Keeps the order of the fighters passed in, so an expected list is read by position.
    std::vector<bool> Permits(const std::vector<Fighter*>& fighters) const {
        std::vector<bool> out;
        for (const Fighter* f : fighters) out.push_back(f->controller->ControlPermited);
        return out;
    }
};

TEST_F(UltimateAbilityTest, TheBattleFreezesInTwoStepsAndEveryoneComesBackAtTheFinish) {
    auto ultimateTemplate = MakeUltimateTemplate();
    UltimateAbility* ultimate = nullptr;
    Fighter knight = MakeUltimateFighter(CharacterTypes::Player, ultimateTemplate.get(), &ultimate, "Knight");
    Fighter enemy = MakeFighter(CharacterTypes::Enemy, {}, "Enemy");
    Fighter familiar = MakeFighter(CharacterTypes::Familiar, {}, "Familiar");
    Fighter clone = MakeFighter(CharacterTypes::Clone, {}, "Clone");
    Fighter boss = MakeFighter(CharacterTypes::Boss, {}, "Boss");
    CharacterData* rootedData = MakeData(100);
    Fighter rooted = MakeFighter(CharacterTypes::Enemy, [&](Fighter& f) { f.character->_data = rootedData; }, "Rooted");
    // The expected lists below follow this order: knight, enemy, familiar, clone, boss, rooted.
    const std::vector<Fighter*> all{&knight, &enemy, &familiar, &clone, &boss, &rooted};
    // Remembered before the use, because the ultimate moves the body to its own layer and must put
    // it back.
    const int knightLayer = knight.body->layer;
    Step(kDt);  // the ultimate object starts
    // Frozen in ice before the ultimate: the finish gives it its control back all the same.
    auto* objects = MakeObject("Objects")->AddComponent<GeneralObjectManager>();
    eng::GameObject* freezeTemplate = MakeObject("Freeze Template");
    freezeTemplate->SetActive(false);
    // Thirty seconds far outlast the 2 s sequence, so an expiring freeze cannot be what returns
    // the permit at the finish.
    freezeTemplate->AddComponent<Freeze>()->StatusLifespan = 30.0f;
    objects->StatusEffectPrefab.emplace_back(freezeTemplate);
    rooted.statusEquip->ApplyStatusOnThisCharacter(StatusEffectType::Freeze, -1.0f, false, true, 0);
    Step(kDt);
    ASSERT_FALSE(rooted.controller->ControlPermited);
    UltimateAttack* attack = ultimate->Attack();
    ASSERT_NE(attack, nullptr);
    // The sequence comes from a shared template, so its character track has to be bound to this
    // knight's animator before it can move him.
    EXPECT_EQ(attack->Director()->GetBinding("Character Animation Track"), knight.animator);

    ultimate->UseAbility();
    EXPECT_EQ(knight.character->CurrentEnergy, 0);
    // The first step spares the user and the boss; enemy, familiar and clone lose their permit at
    // once, and rooted had already lost it.
    EXPECT_EQ(Permits(all), (std::vector<bool>{true, false, false, false, true, false}));
    EXPECT_FALSE(input->ControlPermit);
    EXPECT_EQ(knight.body->layer, kUltimateLayer);
    EXPECT_TRUE(knight.controller->Invincible);
    EXPECT_EQ(knight.character->CharacterCurrentAction(), Action::Ultimate);
    // The attack counts as in use from the ability's use, before its sequence plays. A second use
    // in this gap is therefore already a repeated one.
    EXPECT_TRUE(attack->InUse());
    EXPECT_FALSE(attack->Director()->isPlaying());

    ultimate->StopAbility();
    Step(kDt);  // the animation's end starts the sequence
    EXPECT_EQ(ultimate->CurrentState, AbilityStates::Idle);
    // The second step takes the permit from the knight and the boss as well, so nobody acts while
    // the sequence plays.
    EXPECT_EQ(Permits(all), (std::vector<bool>{false, false, false, false, false, false}));
    EXPECT_TRUE(attack->Director()->isPlaying());
    // The starting frame does not advance the sequence. Fifteen further steps reach 1.875 s and
    // the sixteenth reaches the signal at 2 s.
    EXPECT_DOUBLE_EQ(attack->Director()->time(), 0.0);

    RunFor(1.875f, kDt);
    EXPECT_TRUE(attack->InUse());
    Step(kDt);  // 2 s: the finish signal
    EXPECT_FALSE(attack->InUse());
    // Everyone gets the permit back, also the fighter that had lost it before.
    EXPECT_EQ(Permits(all), (std::vector<bool>{true, true, true, true, true, true}));
    EXPECT_TRUE(input->ControlPermit);
    EXPECT_EQ(knight.body->layer, knightLayer);
    EXPECT_FALSE(knight.controller->Invincible);
}

TEST_F(UltimateAbilityTest, ABossUltimateHoldsTheKnightAndTheInputForTheWholeSequence) {
    auto ultimateTemplate = MakeUltimateTemplate();
    UltimateAbility* ultimate = nullptr;
    Fighter boss = MakeUltimateFighter(CharacterTypes::Boss, ultimateTemplate.get(), &ultimate, "Boss");
    Fighter knight = MakeFighter(CharacterTypes::Player, {}, "Knight");
    Step(kDt);
    ultimate->UseAbility();
    // The first step leaves the knight his permit, but the player's input is already shut off. He
    // loses the permit when the sequence starts.
    EXPECT_TRUE(knight.controller->ControlPermited);
    EXPECT_FALSE(input->ControlPermit);
    ultimate->StopAbility();
    Step(kDt);
    // Stops one step short of the finish, so the checks cover the last frame in which everything
    // must still be held.
    RunFor(1.875f, kDt);
    EXPECT_FALSE(knight.controller->ControlPermited);
    EXPECT_FALSE(boss.controller->ControlPermited);
    EXPECT_FALSE(input->ControlPermit);
    Step(kDt);
    EXPECT_TRUE(knight.controller->ControlPermited);
    EXPECT_TRUE(boss.controller->ControlPermited);
    EXPECT_TRUE(input->ControlPermit);
}

TEST_F(UltimateAbilityTest, ASecondUseWhileInUseSpendsNoEnergyAndRestartsTheSequence) {
    auto ultimateTemplate = MakeUltimateTemplate();
    UltimateAbility* ultimate = nullptr;
    Fighter knight = MakeUltimateFighter(CharacterTypes::Player, ultimateTemplate.get(), &ultimate, "Knight");
    Fighter enemy = MakeFighter(CharacterTypes::Enemy, {}, "Enemy");
    Step(kDt);
    UseAndStart(*ultimate);
    RunFor(0.5f, kDt);
    eng::SequencePlayer* director = ultimate->Attack()->Director();
    EXPECT_DOUBLE_EQ(director->time(), 0.5);

    // The first use left the energy at 0 and the enemy without a permit. Setting both back makes a
    // second spend or a second freeze visible.
    knight.character->CurrentEnergy = 100;
    enemy.controller->ControlPermited = true;
    ultimate->UseAbility();
    EXPECT_EQ(knight.character->CurrentEnergy, 100);   // no second spend
    EXPECT_TRUE(enemy.controller->ControlPermited);    // no second freeze step
    // The repeated use still restarts the sequence through the same stop and step; its time falls
    // from 0.5 back to 0.
    ultimate->StopAbility();
    Step(kDt);
    EXPECT_TRUE(director->isPlaying());
    EXPECT_DOUBLE_EQ(director->time(), 0.0);  // from its beginning again
}

TEST_F(UltimateAbilityTest, DisablingTheUltimateMidSequenceReleasesControlInputAndLayer) {
    auto ultimateTemplate = MakeUltimateTemplate();
    UltimateAbility* ultimate = nullptr;
    Fighter knight = MakeUltimateFighter(CharacterTypes::Player, ultimateTemplate.get(), &ultimate, "Knight");
    Fighter enemy = MakeFighter(CharacterTypes::Enemy, {}, "Enemy");
    const int knightLayer = knight.body->layer;
    Step(kDt);
    UseAndStart(*ultimate);
    RunFor(0.5f, kDt);
    // Confirms that the layer really changed; otherwise the later comparison with the old layer
    // would pass without a restore.
    ASSERT_EQ(knight.body->layer, kUltimateLayer);

    // Switches off the spawned ultimate object, not the ability. No step follows, so the release
    // has to happen within this call.
    ultimate->UltimateInstance()->SetActive(false);
    EXPECT_FALSE(ultimate->Attack()->InUse());
    EXPECT_TRUE(knight.controller->ControlPermited);
    EXPECT_TRUE(enemy.controller->ControlPermited);
    EXPECT_TRUE(input->ControlPermit);
    EXPECT_EQ(knight.body->layer, knightLayer);
    EXPECT_FALSE(knight.controller->Invincible);
}

TEST_F(UltimateAbilityTest, WithoutARegistryTheFinishStillFreesTheOwnerAndTheNextUseRunsAgain) {
    auto ultimateTemplate = MakeUltimateTemplate();
    UltimateAbility* ultimate = nullptr;
    Fighter knight = MakeUltimateFighter(CharacterTypes::Player, ultimateTemplate.get(), &ultimate, "Knight");
    Fighter enemy = MakeFighter(CharacterTypes::Enemy, {}, "Enemy");
    const int knightLayer = knight.body->layer;
    Step(kDt);
    UseAndStart(*ultimate);
    // Destroyed after both freeze steps, when the enemy has already lost its permit. The registry
    // is the way to reach the other fighters, so the finish can then look after just the owner,
    // the input and the layer.
    eng::Destroy(&registry->gameObject());
    Step(kDt);
    ASSERT_EQ(CharacterManager::TryGetInstance(), nullptr);

    // Called directly: the sequence is only one step in, long before its own signal would arrive.
    ultimate->Attack()->FinishProcess();
    EXPECT_FALSE(ultimate->Attack()->InUse());
    EXPECT_FALSE(enemy.controller->ControlPermited);  // only the registry could release it
    EXPECT_TRUE(input->ControlPermit);
    EXPECT_EQ(knight.body->layer, knightLayer);
    EXPECT_FALSE(knight.controller->Invincible);

    // The next use is a whole one again: energy spent, owner frozen.
    knight.character->CurrentEnergy = 100;
    // The finish cleared the in-use mark, so this use spends the 100 energy again. Had the mark
    // stayed, the use would count as a repeat and the energy would remain at 100.
    ultimate->UseAbility();
    EXPECT_EQ(knight.character->CurrentEnergy, 0);
    EXPECT_TRUE(ultimate->Attack()->InUse());
    EXPECT_EQ(knight.body->layer, kUltimateLayer);
}

TEST_F(UltimateAbilityTest, TheRuneBonusGoesToTheAbilityButNotToTheMessage) {
    // Set before the fighter is built, because the bonus is added during the ability's set-up: 2.0
    // + 0.5 = 2.5. The message keeps the plain 2.0.
    Manager()->ActivePlayerData.RuneEquipStatus.UltimateBonusValue = 0.5f;
    auto ultimateTemplate = MakeUltimateTemplate();
    UltimateAbility* ultimate = nullptr;
    MakeUltimateFighter(CharacterTypes::Player, ultimateTemplate.get(), &ultimate, "Knight", 2.0f);
    EXPECT_FLOAT_EQ(ultimate->SkillValue, 2.5f);
    auto* message = ultimate->UltimateInstance()->GetComponent<UltimateMessage>();
    EXPECT_FLOAT_EQ(message->SkillValue, 2.0f);
    EXPECT_EQ(message->TargetLayer, 1 << 9);
    EXPECT_EQ(ultimate->UltimateInstance()->name, "Ultimate - Body");

    // The bonus must start again from the base value: adding it to the earlier result would give
    // 3.0. The single message found afterwards shows that no second ultimate object was made.
    ultimate->Initialize();  // a second set-up
    EXPECT_FLOAT_EQ(ultimate->SkillValue, 2.5f);
    EXPECT_EQ(eng::FindObjectsOfType<UltimateMessage>().size(), 1u);
}

TEST_F(UltimateAbilityTest, OnlyTheKnightsUltimateMarksTheStage) {
    LevelManager* level = MakeStateOnlyLevel(log);
    auto ultimateTemplate = MakeUltimateTemplate();
    UltimateAbility* bossUltimate = nullptr;
    UltimateAbility* knightUltimate = nullptr;
    MakeUltimateFighter(CharacterTypes::Boss, ultimateTemplate.get(), &bossUltimate, "Boss");
    MakeUltimateFighter(CharacterTypes::Player, ultimateTemplate.get(), &knightUltimate, "Knight");
    Step(kDt);
    // The boss goes first because the flag is still unset; after the knight's use, a wrong mark by
    // the boss could not be told apart.
    bossUltimate->UseAbility();
    EXPECT_FALSE(level->HasUsedUltimate);
    knightUltimate->UseAbility();
    EXPECT_TRUE(level->HasUsedUltimate);
}

TEST_F(UltimateAbilityTest, TheBlackoutFollowsTheCameraAndTheEffectsArePlacedAtTheUse) {
    auto ultimateTemplate = MakeUltimateTemplate();
    eng::GameObject* blackout = Child(*ultimateTemplate, "Blackout");
    blackout->AddComponent<FollowTransform>();
    eng::GameObject* intro = Child(*ultimateTemplate, "Intro");
    eng::GameObject* after = Child(*ultimateTemplate, "After Effect");
    auto* attackTemplate = ultimateTemplate->GetComponent<UltimateAttack>();
    // The references are set on the template before a fighter is built from it, so the spawned
    // ultimate has its own blackout and particles to place.
    attackTemplate->Blackout = blackout;
    attackTemplate->IntroParticle = intro;
    attackTemplate->IntroParticleRelativePos = {0, 1, 0};
    attackTemplate->AfterEffectParticle = after;
    attackTemplate->AfterEffectParticleRelativePos = {0, 0, 5};
    UltimateAbility* ultimate = nullptr;
    Fighter knight = MakeUltimateFighter(CharacterTypes::Player, ultimateTemplate.get(), &ultimate, "Knight");
    // Moved after the fighter is built, so the intro particle can land in the right spot only if
    // its place is worked out at the use: (4, -1, 0) + (0, 1, 0) = (4, 0, 0).
    knight.root->transform().SetPosition({4, -1, 0});
    Step(kDt);
    UltimateAttack* attack = ultimate->Attack();
    auto* follow = attack->Blackout->GetComponent<FollowTransform>();
    // The follow link is made before the first use, at the start of the ultimate object.
    EXPECT_EQ(follow->Follow.get(), &mainCamera->transform());
    EXPECT_EQ(follow->Position, eng::Vector3(0, 0, 10));

    ultimate->UseAbility();
    EXPECT_EQ(attack->IntroParticle->transform().position(), eng::Vector3(4, 0, 0));
    // These two places fit a camera at (1, 2, -10): the blackout's offset of 10 brings its z to 0,
    // and the after effect's offset of 5 brings it to -5.
    EXPECT_EQ(attack->Blackout->transform().position(), eng::Vector3(1, 2, 0));
    EXPECT_EQ(attack->AfterEffectParticle->transform().position(), eng::Vector3(1, 2, -5));
}

TEST_F(UltimateAbilityTest, WithoutTheCharacterTrackOrABlackoutTheUltimateStillRuns) {
    // A sequence with the finish signal alone, placed at 1 s. It has no character track to bind,
    // and the template is given no blackout either.
    auto* plain = MakeSequence(R"({"duration": 1, "tracks": [
      {"type": "Signal", "name": "Signals", "markers": [{"time": 1, "method": "FinishProcess"}]}]})");
    auto ultimateTemplate = MakeUltimateTemplate(plain);
    UltimateAbility* ultimate = nullptr;
    Fighter knight = MakeUltimateFighter(CharacterTypes::Player, ultimateTemplate.get(), &ultimate, "Knight");
    Step(kDt);
    // The warning appears when the ultimate object starts, before a use, and does not stop the
    // sequence from running to its finish.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "UltimateAttack on 'Ultimate - Body': the sequence has no output named \"Character "
                             "Animation Track\", so it does not animate the fighter. Name its animation track so."));
    UseAndStart(*ultimate);
    RunFor(1.0f, kDt);
    EXPECT_FALSE(ultimate->Attack()->InUse());
    EXPECT_TRUE(knight.controller->ControlPermited);
}

TEST_F(UltimateAbilityTest, FollowUpAbilitiesAreSetUpForTheFighterAndCalledByIndex) {
    auto ultimateTemplate = MakeUltimateTemplate();
    auto* probeTemplate = ultimateTemplate->AddComponent<FollowUpProbe>();
    // The list points at the template's own probe here. After spawning, the entry must point at
    // the copy's probe, or the calls would reach the template.
    ultimateTemplate->GetComponent<UltimateMessage>()->FollowUpAbility.push_back(probeTemplate);
    UltimateAbility* ultimate = nullptr;
    Fighter knight = MakeUltimateFighter(CharacterTypes::Player, ultimateTemplate.get(), &ultimate, "Knight");
    auto* message = ultimate->UltimateInstance()->GetComponent<UltimateMessage>();
    auto* probe = ultimate->UltimateInstance()->GetComponent<FollowUpProbe>();
    ASSERT_EQ(message->FollowUpAbility.size(), 1u);
    EXPECT_EQ(message->FollowUpAbility[0].get(), probe);
    EXPECT_EQ(probe->setUps, 2);  // its creation step without an owner, then the one that counts
    EXPECT_EQ(probe->ownerAtSetUp, knight.character);

    message->CallAbility(0);
    EXPECT_EQ(probe->uses, 1);
    // With one entry, 0 is the sole valid index. The calls just below it and just past it leave
    // the count at 1 and log a warning each.
    message->CallAbility(-1);
    message->CallAbility(1);
    EXPECT_EQ(probe->uses, 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "UltimateMessage on 'Ultimate - Body': CallAbility(-1) names no follow-up ability (there "
                             "are 1); nothing is used. Give the signal an index from 0 to the list's length minus 1."));
    EXPECT_TRUE(log.ContainsSubstring("CallAbility(1) names no follow-up ability"));
}

class UltimateMessageTest : public UltimateFixture {
protected:
    UltimateMessage* MakeMessage() {
        auto* m = MakeObject("Message")->AddComponent<UltimateMessage>();
        // The step lets the message start and look for its cameras. A test that wants the camera
        // group found at the start has to create it before calling this.
        Step(kDt);
        return m;
    }
};

TEST_F(UltimateMessageTest, CullingClearsAndSetsTheLayersBit) {
    UltimateMessage* message = MakeMessage();
    struct Row {
        std::string layer;
        int bit;
    };
    for (const Row& row : {Row{"Foreground", 11}, Row{"Ultimate", 23}, Row{"Player", 8}}) {
        SCOPED_TRACE(row.layer);
        // A mask of -1 has all 32 bits set, so a wrongly cleared bit stands out. The reset keeps
        // one row from affecting the next.
        mainCamera->cullingMask = -1;
        message->CullLayer(row.layer);
        EXPECT_EQ(mainCamera->cullingMask, ~(1 << row.bit));
        // Culling twice must leave the bit cleared; an implementation that toggled it would bring
        // the layer back.
        message->CullLayer(row.layer);
        EXPECT_EQ(mainCamera->cullingMask, ~(1 << row.bit));
        message->UnCullLayer(row.layer);
        EXPECT_EQ(mainCamera->cullingMask, -1);
    }
    // Starting from an empty mask shows the opposite error: un-culling may set bit 11 and nothing
    // else, which gives 2048.
    mainCamera->cullingMask = 0;
    message->CullForeground(false);
    EXPECT_EQ(mainCamera->cullingMask, 1 << 11);
    message->CullForeground(true);
    EXPECT_EQ(mainCamera->cullingMask, 0);
}

TEST_F(UltimateMessageTest, AnUnknownLayerNameLeavesTheCullingAlone) {
    UltimateMessage* message = MakeMessage();
    mainCamera->cullingMask = -1;
    message->CullLayer("Clouds");
    EXPECT_EQ(mainCamera->cullingMask, -1);  // layer 31 stays drawn
    // The full mask above would reveal a wrongly cleared bit, and the empty one here a wrongly set
    // bit. Each call logs its own warning, hence the count of two.
    mainCamera->cullingMask = 0;
    message->UnCullLayer("Clouds");
    EXPECT_EQ(mainCamera->cullingMask, 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "UltimateMessage on 'Message': no layer is named 'Clouds', so the camera's culling is "
                             "left as it is. Use a layer name of the settings."));
}

TEST_F(UltimateMessageTest, TheLastTaggedChildOfTheGroupIsTheUltimateCamera) {
    // The group exists before the message starts, so it is found in the step inside MakeMessage.
    // "Wide" carries no tag and is passed over; of the two tagged children the later one wins.
    eng::ClearShot* group = MakeClearShot();
    AddChildCamera(*group, "Wide", false);
    AddChildCamera(*group, "Ultimate A", true);
    eng::VirtualCamera* last = AddChildCamera(*group, "Ultimate B", true);
    UltimateMessage* message = MakeMessage();
    EXPECT_EQ(message->ClearShotGroup(), group);
    EXPECT_EQ(message->UltimateCamera(), last);
}

TEST_F(UltimateMessageTest, TheCameraSignalsFocusZoomAndRaise) {
    Fighter knight = MakeFighter(CharacterTypes::Player, {}, "Knight");
    UltimateMessage* message = MakeMessage();  // no group yet: the camera signals do nothing
    // The owner is set before these calls, so the missing camera is the sole reason that they do
    // nothing.
    message->Owner = knight.character;
    message->ChangeVCamPriority(30);
    message->FocusOnCharacter(true);
    EXPECT_EQ(message->UltimateCamera(), nullptr);

    eng::ClearShot* group = MakeClearShot();
    eng::VirtualCamera* vcam = AddChildCamera(*group, "Ultimate", true);
    // The message started without a group, so this call has to search again; a failed first search
    // must not be final.
    message->ChangeVCamPriority(30);  // looked up again
    EXPECT_EQ(vcam->priority, 30);
    message->FocusOnCharacter(true);
    EXPECT_EQ(vcam->follow.get(), &knight.body->transform());
    message->FocusOnCharacter(false);
    EXPECT_EQ(vcam->follow.get(), nullptr);

    vcam->lens.orthographicSize = 5.0f;
    // The zoom takes half a second at an even rate: from 5 to 3 it stands at 4 after 0.25 s.
    message->ZoomVirtualCamera(3.0f);
    RunFor(0.25f, kDt);
    EXPECT_FLOAT_EQ(vcam->lens.orthographicSize, 4.0f);
    RunFor(0.25f, kDt);
    EXPECT_FLOAT_EQ(vcam->lens.orthographicSize, 3.0f);

    message->ZoomVirtualCamera(5.0f);
    RunFor(0.25f, kDt);
    message->SetEnabled(false);  // cancels the zoom
    // Long enough for the zoom from 3 to 5 to finish had it gone on. The size stays at 4, where it
    // was when the message was disabled, and does not jump to either end.
    RunFor(0.5f, kDt);
    EXPECT_FLOAT_EQ(vcam->lens.orthographicSize, 4.0f);
}

TEST_F(UltimateMessageTest, TheStageLockAndTheFinishEvent) {
    LevelManager* level = MakeStateOnlyLevel(log);
    UltimateMessage* message = MakeMessage();
    message->LockUltimate(true);
    EXPECT_TRUE(level->LockUltimate);
    message->LockUltimate(false);
    EXPECT_FALSE(level->LockUltimate);
    int finished = 0;
    // The listener refers to a local counter, so the event must not be raised after this test
    // returns.
    message->OnUltimateFinish.AddListener([&] { ++finished; });
    message->CallOnFinish();
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace game::testing
