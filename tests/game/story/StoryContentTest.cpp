/*
 * Drives the real story tracker and quest giver with the content folder's data and checks what
 * comes out. Every test makes the data manager first, then places a template from the "quest"
 * bundle, because the placed components work on the active player data. The story progression kept
 * there links the parts: matching objective reports raise it, chapter names are looked up by it,
 * and the giver hands out quests according to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/platform/Application.h"
#include "engine/platform/Localization.h"
#include "game/story/QuestGiver.h"
#include "game/story/QuestManager.h"
#include "game/story/StoryTracker.h"
#include "tests/game/core/SaveFixture.h"

namespace {

using game::QuestStatus;
using game::StoryTracker;

// The shipped content: the story table, its chapters, and the quests of the sample stages.
class StoryContent : public game::testing::SaveFixture {
protected:
    // The content root is set before a bundle is opened by its bare name. Clearing the log comes
    // last, so messages from this setup do not enter the warning and error counts.
    StoryContent() {
        eng::Application::SetContentRoot(SourceDir() / "content");
        eng::Settings::Load(SourceDir() / "content" / "settings.json");
        log.Clear();
    }
    // The language is shared state outside the fixture, so a language picked by one test would
    // otherwise carry over into the next.
    ~StoryContent() override { eng::Localization::Reset(); }

    // Opens the bundle on the first call and reuses it afterwards. A missing bundle, template or
    // component gives nullptr, so callers assert on the result before using it.
    template <class T>
    T* Place(const std::string& templateName) {
        if (!questBundle) questBundle = eng::AssetBundle::LoadFromFile("quest");
        if (!questBundle) return nullptr;
        eng::GameObject* tmpl = questBundle->LoadAsset<eng::GameObject>(templateName);
        if (!tmpl) return nullptr;
        eng::GameObject* placed = eng::Instantiate(*tmpl);
        return placed ? placed->GetComponent<T>() : nullptr;
    }
    // Returns a reference, so a test can jump to a step by assignment as well as read the current
    // one.
    int& Progression() { return Manager()->ActivePlayerData.StoryProgression; }

    eng::AssetBundle* questBundle = nullptr;
};

TEST_F(StoryContent, TheStoryRunsFromTheTutorialThroughTheFirstStagesAndTheStoryQuest) {
    Manager();
    StoryTracker* story = Place<StoryTracker>("Story Tracker");
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->CurrentVersion, 4);
    const std::vector<std::string> steps = {
        "Tutorial 1", "Prologue",            "Stage 1 0",       "Forest Arrival",  "See Story Quest SQ01",
        "Stage 1 1",  "Collect Reward SQ01", "Stage 1 0 Night", "Stage 1 1 Night",
    };
    ASSERT_EQ(story->StoryTable().size(), steps.size());
    // Each step is left only by its own id: at i = 0 the table holds "Tutorial 1", and reporting
    // it moves the progression to 1, where "Prologue" is expected. One misplaced id would
    // therefore hold up the rest of the run.
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(story->GetStoryObjective(static_cast<int>(i)), steps[i]);
        story->EvaluateObjective(steps[i]);
        EXPECT_EQ(Progression(), static_cast<int>(i) + 1);
    }
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(StoryContent, ChaptersAreNamedInBothLanguages) {
    Manager();
    StoryTracker* story = Place<StoryTracker>("Story Tracker");
    ASSERT_NE(story, nullptr);
    struct Case {
        int progression;
        int chapter;
        std::string english;
        std::string indonesian;
    };
    const std::vector<Case> cases = {
        {0, 0, "Prologue", "Prolog"},
        {1, 0, "Prologue", "Prolog"},
        {2, 1, "Chapter 1: The Whispering Forest", "Bab 1: Hutan Berbisik"},
        {8, 1, "Chapter 1: The Whispering Forest", "Bab 1: Hutan Berbisik"},
    };
    // The rows sit on the chapter's edges: 1 is the last prologue step, 2 opens chapter 1, and 8
    // is the last step in the story table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progression);
        Progression() = c.progression;
        EXPECT_EQ(story->GetChapterNumber(), c.chapter);
        eng::Localization::SetLanguage("English");
        EXPECT_EQ(story->GetChapterName(), c.english);
        eng::Localization::SetLanguage("Indonesian");
        EXPECT_EQ(story->GetChapterName(), c.indonesian);
    }
}

TEST_F(StoryContent, MissionsTheStoryQuestAndTheRankTiersBecomeActiveOnTheirSteps) {
    AuthorRanks(*Manager());
    game::QuestManager* quests = game::QuestManager::Instance();
    game::QuestGiver* giver = Place<game::QuestGiver>("Quest Giver");
    ASSERT_NE(giver, nullptr);
    ASSERT_EQ(giver->ListOfQuestData.size(), 3u);
    ASSERT_EQ(giver->ListOfStoryQuestData.size(), 1u);
    ASSERT_EQ(giver->ListOfAchievementData.size(), 2u);
    for (const auto* list : {&giver->ListOfQuestData, &giver->ListOfStoryQuestData, &giver->ListOfAchievementData}) {
        for (const auto& d : *list) {
            // A fatal check, because the lines below dereference the entry.
            ASSERT_TRUE(d);
            EXPECT_FALSE(d->Title.empty()) << d->QuestId;
            EXPECT_FALSE(d->TitleBahasa.empty()) << d->QuestId;
            EXPECT_FALSE(d->Description.empty()) << d->QuestId;
            EXPECT_FALSE(d->DescriptionBahasa.empty()) << d->QuestId;
        }
    }
    // A new game: only the first rank tier.
    EXPECT_TRUE(quests->Quests.empty());
    EXPECT_EQ(quests->StoryQuest, nullptr);
    ASSERT_EQ(quests->AchievementList.size(), 1u);
    EXPECT_EQ(quests->AchievementList[0]->Data->QuestId, "ACH01");

    // Assigning the number bypasses the tracker, so the giver has to be asked to look again. Step
    // 4 is "See Story Quest SQ01" in the story table, which is why SQ01 is expected here.
    Progression() = 4;
    giver->CheckQuestList();
    ASSERT_EQ(quests->Quests.size(), 2u);
    EXPECT_EQ(quests->Quests[0]->Data->QuestId, "M001");
    EXPECT_EQ(quests->Quests[1]->Data->QuestId, "M003");
    ASSERT_TRUE(quests->StoryQuest);
    EXPECT_EQ(quests->StoryQuest->Data->QuestId, "SQ01");

    // The second slime hunt follows the first once it is done.
    quests->UpdateQuest("Defeat Slime", 5);
    // One report of five slimes is enough to finish M001. The finished mission is replaced by M002
    // at the front of the list once the giver checks again.
    EXPECT_EQ(Manager()->ActivePlayerData.CheckQuestStatus("M001"), QuestStatus::Completed);
    giver->CheckQuestList();
    EXPECT_EQ(quests->Quests[0]->Data->QuestId, "M002");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

}  // namespace
