/*
 * Exercises the start of a stage run, from placing the knight to the moment the battle is ready.
 * Each test authors its data before Begin, because enabling the level object already places the
 * knight and, with the managers present, opens the dialogue or video. Stepping frames then carries
 * the run through loading screen, opening, walk-in and a three-second wait. Some tests withhold
 * the save, the stage or a manager to see when the loading screen is held or released. The last
 * group covers the familiar equipped in the save.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/FamiliarController.h"
#include "game/core/AssetBundleHandler.h"
#include "game/core/CharacterLookupData.h"
#include "game/core/CollectibleItemData.h"
#include "game/core/EntityDatabase.h"
#include "game/core/ItemSlot.h"
#include "game/story/ShortDialogue.h"
#include "tests/game/stages/StageRunFixture.h"

namespace game::testing {
namespace {

using eng::LogLevel;

class StageStartTest : public StageRunFixture {
protected:
    // The language is global state, so the Indonesian tests would otherwise pass it on to
    // whichever test runs next in the process.
    ~StageStartTest() override { eng::Localization::SetLanguage("English"); }
};

TEST_F(StageStartTest, CreationPlacesTheKnightTenUnitsLeftOfTheStartAndShowsRoundZeroOnly) {
    MakeManagers();
    Begin();
    ASSERT_NE(Knight(), nullptr);
    // He starts walking in the frame the stage run is enabled, so no step has run yet.
    EXPECT_EQ(KnightRoot().position(), eng::Vector3(-6.0f, 1.0f, 0.0f));
    // StartPosition stays at the marker, the walk's destination, while the knight's root begins at
    // 4 - 10 = -6 with the same height.
    EXPECT_EQ(level->StartPosition, eng::Vector3(4.0f, 1.0f, 0.0f));
    EXPECT_EQ(level->StageLevel, 3);
    EXPECT_EQ(level->MaxRoundCount, 3);
    EXPECT_FALSE(level->PlayerCantBeDefeated);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_TRUE(environment->_enviRoundList[0]->activeSelf());
    EXPECT_FALSE(environment->_enviRoundList[1]->activeSelf());
    EXPECT_FALSE(environment->_enviRoundList[2]->activeSelf());
    EXPECT_EQ(level->Envi.get(), environment);
}

TEST_F(StageStartTest, ANegativeStageIdMakesTheKnightUndefeatable) {
    stage->StageId = -1;
    MakeManagers();
    Begin();
    EXPECT_TRUE(level->PlayerCantBeDefeated);
}

class StageStartWithoutSaveTest : public StageRunFixture {
protected:
    // Turning the record off leaves the fixture's data pointer null, so tests built on this class
    // must not touch it.
    StageStartWithoutSaveTest() : StageRunFixture({.saveRecord = false}) {}
};

// Begin does hand over a stage, yet Stage stays null: the missing save record stops creation
// before the stage is taken. The wait for the managers still runs, which is why the loading screen
// outlasts the first step and goes in the step after MakeManagers.
TEST_F(StageStartWithoutSaveTest, CreationStopsAndTheLoadingScreenIsReleasedOnceTheManagersExist) {
    Begin();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No DataManager"));
    EXPECT_EQ(level->Stage.get(), nullptr);
    EXPECT_EQ(level->Player(), nullptr);
    EXPECT_FALSE(level->MidDialogueExists());
    EXPECT_TRUE(loader->WaitMore());
    Step();
    EXPECT_TRUE(loader->WaitMore());
    MakeManagers();
    Step();
    EXPECT_FALSE(loader->WaitMore());
}

TEST_F(StageStartTest, WithoutAnyStageCreationWarnsAndTheLoadingScreenIsReleased) {
    MakeManagers();
    // Built by hand because Begin would store the fixture's stage in
    // StageReference::ChoosenStageData. The holder stays inactive until PlayerPrefab is set, since
    // enabling it starts creation.
    eng::GameObject* holder = MakeObject("Level Manager");
    holder->SetActive(false);
    auto* made = holder->AddComponent<LevelManager>();
    made->PlayerPrefab = knightTemplate;
    holder->SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No StageData"));
    EXPECT_EQ(made->Player(), nullptr);
    EXPECT_FALSE(loader->WaitMore());
    EXPECT_FALSE(made->MidDialogueExists());
}

class StageStartWithoutDialoguesTest : public StageRunFixture {
protected:
    StageStartWithoutDialoguesTest() : StageRunFixture({.dialogueManager = false}) {}
};

TEST_F(StageStartWithoutDialoguesTest, TheRoutineEndsAndReleasesTheLoadingScreen) {
    MakeManagers();
    Begin();
    EXPECT_FALSE(loader->WaitMore());
    // A normal start needs about 10 / 7 + 3 = 4.43 s, so after 6 s a battle that is still not
    // ready shows the routine has ended, not that it is slow.
    RunFor(6.0f);
    EXPECT_FALSE(level->BattleReady);
    EXPECT_EQ(KnightRoot().position(), eng::Vector3(-6.0f, 1.0f, 0.0f));  // never walked in
}

TEST_F(StageStartTest, TheLoadingScreenStaysUpUntilTheLastManagerExists) {
    // Six of the seven managers exist, so the wait hangs on the audio manager alone.
    MakeManagers({.audio = false});
    Begin();
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_TRUE(loader->WaitMore()) << frame;
        Step();
    }
    EXPECT_EQ(spawners->InitializeCount(), 0);
    MakeObject("Gameplay Audio")->AddComponent<GameplayAudioManager>();
    Step();
    EXPECT_FALSE(loader->WaitMore());
    // Spawner set-up sits behind the same wait: the count was 0 through the five held frames and
    // reaches 1 in the step that releases the screen.
    EXPECT_EQ(spawners->InitializeCount(), 1);
}

TEST_F(StageStartTest, WithoutAnOpeningTheWalkInFollowsAtOnceAndTheBattleStartsThreeSecondsAfterIt) {
    MakeManagers();
    auto* lines = MakeObject("Short Dialogue")->AddComponent<ShortDialogue>();
    Begin();
    EXPECT_FALSE(loader->WaitMore());
    // Control is withheld in two places, the input manager and the knight's own controller, and
    // both must be granted again when the battle starts.
    EXPECT_FALSE(input->ControlPermit);
    EXPECT_FALSE(Knight()->ControlPermited);
    Step();
    EXPECT_TRUE(KnightWalking());
    EXPECT_EQ(camera->ClearShotCamera.get(), clearShot);
    // The listener is bound to the knight's root, whereas the camera's follow target, checked at
    // the end, is the body that carries his controller.
    EXPECT_EQ(sounds->AudioListenerTransform.get(), &KnightRoot());

    // 10 units at the default 7 a second: arrived within 1.45 s.
    RunFor(1.45f);
    EXPECT_FALSE(KnightWalking());
    EXPECT_EQ(KnightRoot().position(), eng::Vector3(4.0f, 1.0f, 0.0f));
    ASSERT_EQ(info->ShownBigInfo().size(), 1u);
    EXPECT_EQ(info->ShownBigInfo()[0].Text, "Exploration Start!");
    EXPECT_FALSE(info->ShownBigInfo()[0].Special);

    // The battle is due at about 10 / 7 + 3 = 4.43 s. The runs so far add up to 1.45 + 2.9 = 4.35
    // s plus one step, just short of it; the next 0.15 s passes it.
    RunFor(2.9f);
    EXPECT_FALSE(level->BattleReady);
    EXPECT_EQ(lines->StoryDialogueCalls(), 0);
    RunFor(0.15f);
    EXPECT_TRUE(level->BattleReady);
    EXPECT_EQ(lines->StoryDialogueCalls(), 1);
    EXPECT_TRUE(input->ControlPermit);
    EXPECT_TRUE(Knight()->ControlPermited);
    EXPECT_EQ(clearShot->follow.get(), &Knight()->transform());
}

TEST_F(StageStartTest, BattleTimeCountsScaledTimeOnlyWhileBattleIsReady) {
    MakeManagers();
    Begin();
    // Two seconds end inside the wait after the walk-in, so the clock has had time to run and must
    // still read zero.
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(level->BattleTime, 0.0f);
    RunToBattle();
    for (int frame = 0; frame < 30; ++frame) Step(kDt);
    EXPECT_NEAR(level->BattleTime, 0.5f, 1e-4f);
    level->BattleReady = false;
    RunFor(1.0f);
    EXPECT_NEAR(level->BattleTime, 0.5f, 1e-4f);
    level->BattleReady = true;
    eng::Time::SetTimeScale(0.5f);
    // Thirty frames of 1/60 s at half speed add 0.25 s, taking the clock from 0.5 to 0.75.
    for (int frame = 0; frame < 30; ++frame) Step(kDt);
    EXPECT_NEAR(level->BattleTime, 0.75f, 1e-4f);
    // The time scale is global too, so it is put back to normal before the test ends.
    eng::Time::SetTimeScale(1.0f);
}

TEST_F(StageStartTest, WithoutStageDataNothingStageDrivenRunsButTheKnightStillWalksInAndStarts) {
    // An opening and a boss round are authored on purpose: with them in the stage, the empty
    // results below show that the data was ignored and not merely absent.
    DialogueRow().DialogueBeforeExploration = "Opening";
    stage->RoundSpawnerDataList[1].BossName = "Golem";
    stage->RoundSpawnerDataList[1].BossSpawnCondition = RoundEnemySpawner::SpawnBoss::StartRound;
    MakeManagers();
    Begin(false);
    EXPECT_FALSE(loader->WaitMore());
    EXPECT_EQ(spawners->InitializeCount(), 0);
    EXPECT_TRUE(level->BossRounds().empty());
    EXPECT_TRUE(dialogues->OpenedDialogues().empty());
    RunToBattle();
}

TEST_F(StageStartTest, AnOpeningDialogueHoldsTheLoadingScreenOneFrameAndTheWalkInUntilItCloses) {
    DialogueRow().DialogueBeforeExploration = "Opening";
    MakeManagers();
    Begin();
    // Checked before any step, so the dialogue opens within Begin itself. The recording manager
    // accepts the name and becomes active, which is what holds the walk-in.
    ASSERT_EQ(dialogues->OpenedDialogues(), std::vector<std::string>{"Opening"});
    EXPECT_TRUE(loader->WaitMore());
    Step();
    EXPECT_FALSE(loader->WaitMore());
    RunFor(1.0f);
    EXPECT_FALSE(KnightWalking());
    // The chapter card is raised before the dialogue closes, so there is no moment when neither is
    // up and the walk-in could slip through.
    dialogues->ActivateChapterInfo(true);
    dialogues->SetIsActive(false);
    RunFor(0.5f);
    EXPECT_FALSE(KnightWalking());  // the chapter card holds it too
    dialogues->ActivateChapterInfo(false);
    Step();
    EXPECT_TRUE(KnightWalking());
}

TEST_F(StageStartTest, AnOpeningVideoReleasesTheLoadingScreenAtOnceAndStartsTheStageMusicAfterIt) {
    DialogueRow().DialogueBeforeExploration = "AS - 01";
    // Listing the name here makes the opening a video; an unlisted name goes to the dialogue
    // manager, as in the test above.
    videos->AnimatedSceneNameList = {"AS - 01"};
    MakeManagers();
    Begin();
    EXPECT_FALSE(loader->WaitMore());
    ASSERT_EQ(videos->PlayRequests().size(), 1u);
    EXPECT_EQ(videos->PlayRequests()[0].VideoFile, "AS - 01");
    EXPECT_FLOAT_EQ(videos->PlayRequests()[0].Delay, 0.0f);
    EXPECT_FALSE(videos->PlayRequests()[0].Looping);
    // The music name is the stage's BGMName, set to "Battle" by MakeStage and passed along with
    // the play request.
    EXPECT_EQ(videos->PlayRequests()[0].BgmAfter, "Battle");
    EXPECT_TRUE(dialogues->OpenedDialogues().empty());
    RunFor(1.0f);
    EXPECT_FALSE(KnightWalking());
    // Playback is ended by hand; the walk-in waits on the playing flag, so one step afterwards is
    // enough.
    videos->SetIsPlaying(false);
    Step();
    EXPECT_TRUE(KnightWalking());
}

// In Indonesian the opening is looked up with " id"; without that cut the dialogue of the
// plain name opens instead.
TEST_F(StageStartTest, InIndonesianTheOpeningVideoIsTheIdCut) {
    eng::Localization::SetLanguage("Indonesian");
    DialogueRow().DialogueBeforeExploration = "AS - 01";
    // Both cuts are listed, so the language alone decides which one plays.
    videos->AnimatedSceneNameList = {"AS - 01", "AS - 01 id"};
    MakeManagers();
    Begin();
    ASSERT_EQ(videos->PlayRequests().size(), 1u);
    EXPECT_EQ(videos->PlayRequests()[0].VideoFile, "AS - 01 id");
    EXPECT_TRUE(dialogues->OpenedDialogues().empty());
}

TEST_F(StageStartTest, InIndonesianWithoutTheIdCutTheDialogueOfThePlainNameOpens) {
    eng::Localization::SetLanguage("Indonesian");
    DialogueRow().DialogueBeforeExploration = "AS - 01";
    // The plain cut is available as a video and still does not play: the lookup uses the name with
    // the suffix, while the fallback dialogue uses the name without it.
    videos->AnimatedSceneNameList = {"AS - 01"};
    MakeManagers();
    Begin();
    EXPECT_TRUE(videos->PlayRequests().empty());
    EXPECT_EQ(dialogues->OpenedDialogues(), std::vector<std::string>{"AS - 01"});
}

TEST_F(StageStartTest, BossRoundsAreTheRoundsWithABossConditionAndABossName) {
    auto& rounds = stage->RoundSpawnerDataList;
    rounds[0].BossName = "Golem";  // no condition
    rounds[1].BossSpawnCondition = RoundEnemySpawner::SpawnBoss::EndRound;  // no name
    rounds[2].BossName = "Golem";
    rounds[2].BossSpawnCondition = RoundEnemySpawner::SpawnBoss::StartRound;
    RoundSpawnerData again = rounds[2];
    // The copy sits at index 3 but keeps RoundId 2, so the expected {2} also shows that rounds are
    // listed by their id and not by their place in the list.
    rounds.push_back(again);  // the same round twice counts once
    MakeManagers();
    Begin();
    EXPECT_EQ(level->BossRounds(), std::vector<int>{2});
}

TEST_F(StageStartTest, TheKnightsBarsAreWiredToTheBattleHud) {
    MakeManagers();
    // The widgets must be on the HUD before Begin, because the knight's bars are compared straight
    // after it, with no step in between.
    hud->PlayerHPBarSlider = MakeObject("HP")->AddComponent<eng::Slider>();
    hud->PlayerEnergyBarSlider = MakeObject("Energy")->AddComponent<eng::Slider>();
    hud->PlayerStatusEffectHolder = MakeObject("Icons")->AddComponent<StatusEffectUIHolder>();
    hud->PlayerHPShadowSlider = MakeObject("HP Shadow")->AddComponent<eng::Slider>();
    hud->PlayerHPIndicator = MakeObject("HP Text")->AddComponent<eng::Text>();
    Begin();
    auto* bars = Knight()->GetComponent<PlayerStatusUIController>();
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->HPBarSlider.get(), hud->PlayerHPBarSlider.get());
    EXPECT_EQ(bars->HPShadowSlider.get(), hud->PlayerHPShadowSlider.get());
    EXPECT_EQ(bars->HPIndicator.get(), hud->PlayerHPIndicator.get());
    EXPECT_EQ(bars->EnergyBarSlider.get(), hud->PlayerEnergyBarSlider.get());
    EXPECT_EQ(bars->StatusEffectHolder.get(), hud->PlayerStatusEffectHolder.get());
}

TEST_F(StageStartTest, TheMidStageCheckIsSubscribedOnlyWhenTheStageHasMidStageMedia) {
    MakeManagers();
    Begin();
    // MakeStage adds no dialogue rows, so there is nothing to look up between rounds and no
    // listener is attached to the round change.
    EXPECT_FALSE(level->MidDialogueExists());
    EXPECT_FALSE(level->OnChangeRound.HasListeners());
}

// One trap kind named in three rounds places one object and answers in each round.
TEST_F(StageStartTest, TheTrapTablePlacesOneObjectPerKindAndAnswersPerRound) {
    AssetBundleHandler::Instance();
    // Each row is round, trap kind, amount. Kind 12 has a different amount in each round, so an
    // answer taken from the wrong round would show.
    stage->TrapList = {{0, 12, 2}, {1, 12, 3}, {2, 12, 1}, {2, 40, 5}};
    MakeManagers();
    Begin();
    int placed = 0;
    for (eng::GameObject* g : eng::AllWorldObjects(false)) {
        if (g->name == "12(Clone)") ++placed;  // the bundle names the template by its file
    }
    EXPECT_EQ(placed, 1);
    struct Row {
        int round, trap;
        bool has;
        int amount;
    };
    // The last two rows are misses: kind 40 exists in round 2 but not in round 0, and round 3 has
    // no entries.
    const Row rows[] = {{0, 12, true, 2}, {1, 12, true, 3}, {2, 12, true, 1}, {2, 40, true, 5},
                        {0, 40, false, 0}, {3, 12, false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.round) + "/" + std::to_string(row.trap));
        EXPECT_EQ(level->HasTrap(row.round, row.trap), row.has);
        const TrapData found = level->GetTrapData(row.round, row.trap);
        EXPECT_EQ(found.TrapAmount, row.amount);
        if (!row.has) {
            // A miss returns zeros, and 0 is also a real round, so callers need HasTrap to tell a
            // miss from a find.
            EXPECT_EQ(found.RoundId, 0);
        }
    }
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The equipped Radoro Vud of the save comes from its item's template and follows the knight.
class StageFamiliarTest : public StageRunFixture {
protected:
    void PlaceDatabase(const std::string& prefabName) {
        item = std::make_unique<CollectibleItemData>();
        item->ItemUniqueId = 30001;
        item->ItemType = CollectibleType::Familiar;
        item->PrefabName = prefabName;
        item->PrefabBundleName = "familiar_probe";
        lookup = std::make_unique<CharacterLookupData>();
        lookup->CharacterUniqueId = 1;
        eng::GameObject* go = MakeObject("Entity Database");
        // Kept inactive until both lists are filled, so the database already has its entries when
        // it is enabled.
        go->SetActive(false);
        auto* db = go->AddComponent<EntityDatabase>();
        db->ListOfItemData.emplace_back(item.get());
        db->ListOfCharacterLookup.emplace_back(lookup.get());
        go->SetActive(true);
        AssetBundleHandler::Instance();
    }
    void Equip(int slotId) {
        // The item goes into slot 4 whatever the argument; slotId only sets which slot the save
        // calls equipped. Equip(4) therefore finds the item and Equip(9) points at nothing. The
        // save record must exist.
        data->ActivePlayerData.AddItemToInventory(
            std::make_shared<ItemSlot>(ItemSlot{4, CollectibleItem{30001, CollectibleType::Familiar, 1, 0}}),
            CollectibleType::Familiar);
        data->ActivePlayerData.EquippedFamiliarId = slotId;
    }
    // The fixture owns these two assets and the database receives plain pointers to them, so they
    // have to stay alive while the test uses it.
    std::unique_ptr<CollectibleItemData> item;
    std::unique_ptr<CharacterLookupData> lookup;
};

TEST_F(StageFamiliarTest, TheEquippedFamiliarStartsUpToFiveUnitsRightOfAndAboveTheStartBoundToTheKnight) {
    PlaceDatabase("Probe Familiar");
    Equip(4);
    MakeManagers();
    Begin();
    Character* familiar = level->EquippedFamiliar();
    ASSERT_NE(familiar, nullptr);
    auto* controller = familiar->GetComponent<FamiliarController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Owner.get(), Knight()->character());
    // This knight has no follow points, which the familiar says.
    EXPECT_TRUE(log.ExpectSubstring(eng::LogLevel::Warning, "has no FlyingStation in a FamiliarEquip"));
    // Measured from the parent because the familiar's fighter sits on a child object, as the
    // knight's does. The offset varies, so x and y are checked as ranges from 0 to 5.
    const eng::Vector3 offset = familiar->transform().parent()->position() - level->StartPosition;
    EXPECT_GE(offset.x, 0.0f);
    EXPECT_LE(offset.x, 5.0f);
    EXPECT_GE(offset.y, 0.0f);
    EXPECT_LE(offset.y, 5.0f);
    EXPECT_EQ(offset.z, 0.0f);
}

TEST_F(StageFamiliarTest, AnEmptySlotOrAnItemWithoutTemplateNamesGivesNoFamiliar) {
    PlaceDatabase("");
    Equip(4);
    MakeManagers();
    Begin();
    EXPECT_EQ(level->EquippedFamiliar(), nullptr);
}

TEST_F(StageFamiliarTest, ASlotThatIsNotInTheInventoryGivesNoFamiliar) {
    PlaceDatabase("Probe Familiar");
    // The database knows the item and slot 4 holds it, so the unmatched slot number is what leaves
    // the knight without a familiar.
    Equip(9);
    MakeManagers();
    Begin();
    EXPECT_EQ(level->EquippedFamiliar(), nullptr);
}

}  // namespace
}  // namespace game::testing
