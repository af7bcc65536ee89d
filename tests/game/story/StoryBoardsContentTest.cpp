/*
 * Loads the shipped scenes and bundles and checks that their authored data works with the
 * tutorial, board and journal code. The scene tests pass through "Title Screen" first, then set
 * the story step or the chosen stage where they need one, and then load the scene under test,
 * because its objects act on those values once loaded. Load also fails on logged warnings and
 * errors, so broken references in the content show up even where no value is compared. The journal
 * test needs no scene and reads its bundle directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StageData.h"
#include "game/stages/StageReference.h"
#include "game/story/AchievementBoard.h"
#include "game/story/AdventureJournal.h"
#include "game/story/QuestBoard.h"
#include "game/story/Tutorial.h"
#include "tests/game/core/ContentFixture.h"

namespace game::testing {
namespace {

// The shipped tutorials of the tutorial stage and the equipment screen, the boards of the
// home screen and the journal text.
class StoryBoardsContent : public ContentFixture {
protected:
    // The chosen stage is static and outlives the scene, so it would otherwise decide which stage
    // the next test plays.
    ~StoryBoardsContent() override { StageReference::ResetForTests(); }

    // A failed ASSERT here leaves this helper but not the calling test, which goes on with its
    // next statement. The two frames give objects time to start up before the log is counted.
    void Load(const std::string& scene) {
        ASSERT_TRUE(eng::SceneManager::LoadScene(scene));
        Step();
        Step();
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0) << log.Describe();
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << log.Describe();
    }
    static Tutorial* FindTutorial(int id) {
        // The argument includes inactive objects. Without it a tutorial that has hidden itself
        // could not be found, and two tests check exactly that state.
        for (Tutorial* t : eng::FindObjectsOfType<Tutorial>(true)) {
            if (t->TutorialId == id) return t;
        }
        return nullptr;
    }
    PlayerData& Record() { return DataManager::Instance()->ActivePlayerData; }
};

TEST_F(StoryBoardsContent, TheTutorialStageTeachesOnceTheBattleIsReadyAndReportsTutorialOne) {
    Load("Title Screen");
    eng::AssetBundle* stages = eng::AssetBundle::LoadFromFile("stages");
    ASSERT_NE(stages, nullptr);
    // This has to be set before "Scene 03" loads. Without a choice the same scene plays the forest
    // path and hides this tutorial.
    StageReference::ChoosenStageData = stages->LoadAsset<StageData>("Tutorial Stage");
    Load("Scene 03");
    Tutorial* tutorial = FindTutorial(1);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(tutorial->IsActive());
    ASSERT_TRUE(RunUntil([] { return LevelManager::TryGetInstance() && LevelManager::TryGetInstance()->BattleReady; },
                         10.0f));
    // A ready battle does not start the tutorial in the same moment. It follows shortly after,
    // within the 1.5 s allowed below.
    EXPECT_FALSE(tutorial->IsActive());
    ASSERT_TRUE(RunUntil([&] { return tutorial->IsActive(); }, 1.5f));
    ASSERT_EQ(tutorial->TutorialStates.size(), 4u);
    EXPECT_EQ(tutorial->TranslationBahasaList.size(), 4u);
    // One interaction per state: the fourth closes the last state and finishes the tutorial.
    // Stepping first gives each interaction a frame of its own.
    for (int i = 0; i < 4; ++i) {
        Step();
        tutorial->Interact();
    }
    EXPECT_TRUE(tutorial->IsFinished());
    EXPECT_EQ(Record().StoryProgression, 1);  // "Tutorial 1" is the story's first step
    // Counting, instead of just searching, also catches an id that was stored twice.
    EXPECT_EQ(std::count(Record().TutorialIdList.begin(), Record().TutorialIdList.end(), 1), 1);
    EXPECT_FALSE(tutorial->DarkenScreen->gameObject().activeSelf());
    EXPECT_FALSE(tutorial->NextButton->gameObject().activeSelf());
    for (const auto& pointer : tutorial->PointerList) EXPECT_FALSE(pointer->gameObject().activeSelf());
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0) << log.Describe();
}

TEST_F(StoryBoardsContent, OtherStagesHideTheTutorialStageTutorial) {
    Load("Title Screen");
    Load("Scene 03");  // the forest path
    Tutorial* tutorial = FindTutorial(1);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(tutorial->gameObject().activeSelf());
}

TEST_F(StoryBoardsContent, TheEquipmentTutorialRunsFromTheSecondStoryStepAndFramesTheFirstSlot) {
    Load("Title Screen");
    // The step is set before the scene loads; at the starting step the tutorial object is hidden,
    // as the next test shows.
    Record().StoryProgression = 2;
    Load("Equipment");
    Tutorial* tutorial = FindTutorial(2);
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(RunUntil([&] { return tutorial->IsActive(); }, 1.0f));
    Step();
    Step();
    const eng::RectTransform& frame = *tutorial->HighlighterList[0];
    EXPECT_TRUE(frame.gameObject().activeSelf());
    // The highlighter must sit directly under the tutorial's own canvas, so its parent is compared
    // by address.
    EXPECT_EQ(frame.transform().parent(), &tutorial->TutorialCanvas->transform());
    EXPECT_TRUE(tutorial->PointerList[0]->gameObject().activeSelf());
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0) << log.Describe();
}

TEST_F(StoryBoardsContent, TheEquipmentTutorialWaitsForTheStory) {
    Load("Title Screen");
    Load("Equipment");
    Tutorial* tutorial = FindTutorial(2);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(tutorial->gameObject().activeSelf());
}

TEST_F(StoryBoardsContent, HomeListsTheMissionsAndAchievementsOfTheStoryStep) {
    Load("Title Screen");
    Record().StoryProgression = 3;
    Load("Home");
    QuestBoard* board = eng::FindObjectOfType<QuestBoard>();
    ASSERT_NE(board, nullptr);
    std::vector<std::string> missions;
    // The ids are compared as a sequence, so the order in which the board holds its quests matters
    // too.
    for (const auto& entry : board->ActiveQuestDict) missions.push_back(entry.second->Data->QuestId);
    // M002 counts the same objective as M001 with the same StoryMin: M001 is listed.
    EXPECT_EQ(missions, (std::vector<std::string>{"M001", "M003"}));
    eng::GameObject* open = eng::GameObject::Find("Missions Button");
    ASSERT_NE(open, nullptr);
    open->GetComponent<eng::Button>()->onClick.Invoke();
    EXPECT_TRUE(board->IsOpen());

    AchievementBoard* achievements = eng::FindObjectOfType<AchievementBoard>();
    ASSERT_NE(achievements, nullptr);
    // The two tiers share one entry and one panel, and the entry shown is ACH01.
    ASSERT_EQ(achievements->ActiveAchievementDict().size(), 1u);  // two tiers of "Knight Rank"
    EXPECT_EQ(achievements->ActiveAchievementDict().At(0)->Data->QuestId, "ACH01");
    EXPECT_EQ(achievements->AchievementPanelList.size(), 1u);
    // Invoking the scene's button tests the authored click wiring along with the board itself.
    eng::GameObject::Find("Achievements Button")->GetComponent<eng::Button>()->onClick.Invoke();
    EXPECT_TRUE(achievements->AchievementBoardCanvas->enabled());
    RunFor(0.5f, 0.1f);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0) << log.Describe();
}

TEST_F(StoryBoardsContent, TheJournalHasEveryStoryStepInBothLanguages) {
    eng::AssetBundle* bundle = eng::AssetBundle::LoadFromFile("journal");
    ASSERT_NE(bundle, nullptr);
    const eng::TextAsset* text = bundle->LoadAsset<eng::TextAsset>("Journal");
    ASSERT_NE(text, nullptr);
    const nlohmann::ordered_json journal = AdventureJournal::ParseJournal(text->text, "journal/Journal");
    // Nine entries together with the keys "0" to "8" found below leave no room for a stray key or
    // a gap.
    ASSERT_EQ(journal.size(), 9u);
    for (int step = 0; step <= 8; ++step) {
        SCOPED_TRACE(step);
        const std::string key = std::to_string(step);
        ASSERT_TRUE(journal.contains(key));
        for (const char* member : {"Title", "Title Bahasa", "Desc", "Desc Bahasa"}) {
            // The journal is const, and indexing a const JSON object with a missing key is
            // undefined, so presence is asserted before the value is read.
            ASSERT_TRUE(journal[key].contains(member)) << member;
            EXPECT_FALSE(journal[key][member].get<std::string>().empty()) << member;
        }
    }
}

}  // namespace
}  // namespace game::testing
