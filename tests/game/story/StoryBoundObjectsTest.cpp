/*
 * Checks the objects that follow the main story: content switched by step, objective reporters,
 * dialogue starters, the hint text and the spawner of stage props. Most tests set the story step
 * or build a tracker from a small objective table, create the component, and look at what it
 * switched, started or wrote. A component checks the step when it is enabled and again when the
 * tracker advances, so what it should see has to be in place before its object is activated. The
 * spawner tests also need a stage and floors, which their fixture prepares before any save record
 * exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Text.h"
#include "game/characters/Floor.h"
#include "game/characters/WalkableFloor.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StageData.h"
#include "game/story/SceneDialogueListener.h"
#include "game/story/StoryComponent.h"
#include "game/story/StoryInfo.h"
#include "game/story/StoryObject.h"
#include "game/story/StoryObjectSpawner.h"
#include "tests/game/story/DialogueFixture.h"

namespace game::testing {
namespace {

class StoryBoundObjectsTest : public DialogueFixture {
protected:
    // Writes the step straight into the save record without going through the tracker. Tests
    // therefore set it before a component is enabled, or ask the component to check again
    // afterwards.
    void AtStep(int p) { Manager()->ActivePlayerData.StoryProgression = p; }

    StoryComponent* Component(std::vector<int> steps, int alwaysAfter, std::vector<int> ranks = {}) {
        eng::GameObject* holder = MakeObject("Story Component");
        // The first check happens on activation and raises one of the two events, so the listeners
        // are attached while the object is still inactive. Added later, they would miss it and the
        // counters would stay at 0.
        holder->SetActive(false);
        StoryComponent* c = holder->AddComponent<StoryComponent>();
        c->ActiveStoryProgression = std::move(steps);
        c->RankRequirementEachStory = std::move(ranks);
        c->AlwaysActiveAfter = alwaysAfter;
        c->StoryGO = MakeObject("Story Content");
        c->OnStoryActive.AddListener([this] { ++activeRaised; });
        c->OnStoryDeactive.AddListener([this] { ++inactiveRaised; });
        holder->SetActive(true);
        return c;
    }

    // These count raised events, which shows that enabling raises one event for the state it finds
    // and none for the other.
    int activeRaised = 0;
    int inactiveRaised = 0;
};

// Content is active when the step is listed, or when it has reached alwaysAfter and that is not
// negative.
struct StoryCase {
    std::vector<int> steps;
    int alwaysAfter;
    int progression;
    bool active;
};

class StoryComponentRules : public StoryBoundObjectsTest, public ::testing::WithParamInterface<StoryCase> {};

TEST_P(StoryComponentRules, ContentIsActiveAtListedStepsAndFromAlwaysActiveAfterOn) {
    const StoryCase& c = GetParam();
    AtStep(c.progression);
    StoryComponent* component = Component(c.steps, c.alwaysAfter);
    EXPECT_EQ(component->StoryGO->activeSelf(), c.active);
    EXPECT_EQ(activeRaised, c.active ? 1 : 0);
    EXPECT_EQ(inactiveRaised, c.active ? 0 : 1);
}

// A threshold of 10 is inclusive: step 9 is off, step 10 on. A value of -1 turns the threshold
// off, so {3, 7} is inactive at step 8 although 8 is greater than -1. Zero is a real threshold:
// with {3} and 0, step 1 is active without being listed.
INSTANTIATE_TEST_SUITE_P(Steps, StoryComponentRules,
                         ::testing::Values(StoryCase{{}, 10, 0, false}, StoryCase{{}, 10, 9, false},
                                           StoryCase{{}, 10, 10, true}, StoryCase{{}, 10, 25, true},
                                           StoryCase{{3, 7}, -1, 7, true}, StoryCase{{3, 7}, -1, 5, false},
                                           StoryCase{{3, 7}, -1, 8, false}, StoryCase{{}, -1, 0, false},
                                           StoryCase{{3}, 0, 1, true}));

TEST_F(StoryBoundObjectsTest, StoryGOIsLeftAloneWhenItIsNotSwitchedWithTheState) {
    AtStep(0);
    eng::GameObject* holder = MakeObject("Story Component");
    holder->SetActive(false);
    StoryComponent* c = holder->AddComponent<StoryComponent>();
    // Step 0 is not listed, so the content would be switched off here if the flag below did not
    // prevent it.
    c->ActiveStoryProgression = {4};
    c->DeactivateStoryGO = false;
    c->StoryGO = MakeObject("Story Content");
    holder->SetActive(true);
    EXPECT_TRUE(c->StoryGO->activeSelf());
}

TEST_F(StoryBoundObjectsTest, AStoryChangeIsFollowedWhileEnabledOnly) {
    StoryTracker* story = Story(R"({"0": "Open Gate", "1": "Talk", "2": "Done"})");
    StoryComponent* c = Component({1}, -1);
    EXPECT_FALSE(c->StoryGO->activeSelf());
    story->EvaluateObjective("Open Gate");
    EXPECT_TRUE(c->StoryGO->activeSelf());
    // Finishing "Talk" moves the story to step 2, which is not listed. The content stays on
    // because the disabled component no longer follows the change.
    c->SetEnabled(false);
    story->EvaluateObjective("Talk");
    EXPECT_TRUE(c->StoryGO->activeSelf());
}

TEST_F(StoryBoundObjectsTest, AStoryObjectReportsItsObjectiveId) {
    StoryTracker* story = Story(R"({"0": "Lever", "1": "Done"})");
    StoryObject* lever = MakeObject("Lever")->AddComponent<StoryObject>();
    // An id that does not match the current objective is reported without effect, so the step
    // stays at 0 until the matching one is sent.
    lever->ObjectiveId = "Not Lever";
    lever->SubmitStoryObjective();
    EXPECT_EQ(Progression(), 0);
    lever->ObjectiveId = "Lever";
    lever->SubmitStoryObjective();
    EXPECT_EQ(Progression(), 1);
    (void)story;
}

// Rank r + 1 starts at r tenths of the 2000 points.
struct RankCase {
    std::vector<int> steps;
    std::vector<int> ranks;
    int rankPoints;
    bool starts;
};

// A required rank is looked up at the position its step has in the step list, not by the step
// number itself.
class CheckDialogueByRank : public StoryBoundObjectsTest, public ::testing::WithParamInterface<RankCase> {};

TEST_P(CheckDialogueByRank, TheStepsDialogueStartsWhenTheKnightsRankIsEnough) {
    const RankCase& c = GetParam();
    PlacedManager(AuthorRanks)->ActivePlayerData.RankPoint = c.rankPoints;
    Story(R"({"0": "Gate", "1": "Chat", "2": "Done"})");
    Screen();
    Script("Chat", {Say("Hi")});
    AtStep(1);
    StoryComponent* component = Component(c.steps, -1, c.ranks);
    EXPECT_FALSE(dm->IsActive());  // enabling checks the story, not the dialogue
    component->CheckDialogue();
    EXPECT_EQ(dm->IsActive(), c.starts);
    // A dialogue that started is played to its end, so it is not still running when the fixture is
    // torn down.
    if (c.starts) {
        EXPECT_EQ(dm->ActiveDialogue(), "Chat");
        RunFor(1.2f, kFrame);
        dm->CallNext();
        dm->CallNext();
        RunFor(1.2f, kFrame);
    }
}

// One rank spans 200 points, so 400 points give rank 3 and 399 give rank 2. The story is at step
// 1, which is at index 1 of {0, 1}, so {0, 3} asks for rank 3. In the third row the 5 belongs to
// step 0; index 1 has no entry, counts as -1 and passes with 0 points. In the fourth, full points
// do not help because the step is not listed.
INSTANTIATE_TEST_SUITE_P(Ranks, CheckDialogueByRank,
                         ::testing::Values(RankCase{{0, 1}, {0, 3}, 400, true},    // rank 3 of 3
                                           RankCase{{0, 1}, {0, 3}, 399, false},   // rank 2 of 3
                                           RankCase{{0, 1}, {5}, 0, true},         // no entry: -1
                                           RankCase{{0, 2}, {0, 0}, 2000, false},  // step 1 not listed
                                           RankCase{{1}, {1}, 0, true}));          // rank 1 at 0 points

// No dialogue screen is set up here. The check must cope with that and must not create a manager
// as a side effect.
TEST_F(StoryBoundObjectsTest, CheckDialogueWithoutADialogueManagerDoesNothing) {
    Story(R"({"0": "Chat", "1": "Done"})");
    StoryComponent* component = Component({0}, -1);
    component->CheckDialogue();
    EXPECT_EQ(DialogueEngine::DialogueManager::TryGetInstance(), nullptr);
}

TEST_F(StoryBoundObjectsTest, TheListenerStartsTheStepsDialogueWhenTheStoryReachesAListedStep) {
    StoryTracker* story = Story(R"({"0": "Gate", "1": "Chat", "2": "Done"})");
    Screen();
    Script("Chat", {Say("Hi")});
    SceneDialogueListener* listener = MakeObject("Listener")->AddComponent<SceneDialogueListener>();
    listener->ActiveStoryProgression = {1};
    // At step 0 an explicit check starts nothing. Below, finishing "Gate" starts the dialogue
    // without another call, so the listener reacts to the tracker's change by itself.
    listener->CheckStoryDialogue();
    EXPECT_FALSE(dm->IsActive());
    story->EvaluateObjective("Gate");
    EXPECT_TRUE(dm->IsActive());
    EXPECT_EQ(dm->ActiveDialogue(), "Chat");
    RunFor(1.2f, kFrame);
    dm->CallNext();
    dm->CallNext();
    RunFor(1.2f, kFrame);
    // The finished dialogue counts as the objective named "Chat", which moves the story from step
    // 1 to 2.
    EXPECT_EQ(Progression(), 2);
}

TEST_F(StoryBoundObjectsTest, AStoryHintFollowsTheStepAndTheLanguage) {
    AtStep(1);
    eng::GameObject* holder = MakeObject("Hint");
    holder->SetActive(false);
    StoryInfo* info = holder->AddComponent<StoryInfo>();
    info->StoryInfoText = MakeObject("Label")->AddComponent<eng::Text>();
    // The step is the index into these lists, so step 1 selects the second text.
    info->StoryInfoList = {"Find the gate", "Talk to the guard", "Rest"};
    info->StoryInfoBahasaList = {"Cari gerbang", "Bicara dengan penjaga"};
    holder->SetActive(true);
    EXPECT_EQ(info->StoryInfoText->text(), "Talk to the guard");
    eng::Localization::SetLanguage("Indonesian");
    info->CheckStory();
    EXPECT_EQ(info->StoryInfoText->text(), "Bicara dengan penjaga");
    AtStep(2);  // the Indonesian list is shorter
    info->CheckStory();
    EXPECT_EQ(info->StoryInfoText->text(), "Rest");
    // Index 3 lies beyond both lists, which leaves the fixed fallback title.
    AtStep(3);
    info->CheckStory();
    EXPECT_EQ(info->StoryInfoText->text(), "Main Story");
}

// ---- the story-prop spawner ----

class StoryObjectSpawnerTest : public StoryBoundObjectsTest {
protected:
    // Prepares what the spawner reads: a bundle with one "Torch" template, two floors and a stage.
    // Floor 0 is centred on (0, 0) and measures 20 by 8, floor 1 is centred on (30, 2) and
    // measures 16 by 4. A prop's round number is an index into this floor list.
    StoryObjectSpawnerTest() {
        Write(Bundle("story_props") / "Torch.prefab.json",
              R"({"objects": [{"id": 1, "name": "Torch", "components": [{"type": "StoryObject", "ObjectiveId": "Torch"}]}]})");
        eng::GameObject* floors = MakeObject("Walkable Floor");
        WalkableFloor* walkable = floors->AddComponent<WalkableFloor>();
        for (const eng::Bounds& area : {eng::Bounds({0, 0, 0}, {20, 8, 0}), eng::Bounds({30, 2, 0}, {16, 4, 0})}) {
            Floor* floor = MakeObject("Floor")->AddComponent<Floor>();
            floor->WalkableArea = area;
            walkable->FloorList.push_back(floor);
        }
        stage_ = std::make_unique<StageData>();
        // Only the stage is read here: made before the save record, the stage run sets
        // nothing else up.
        EXPECT_EQ(DataManager::TryGetInstance(), nullptr);
        MakeObject("Level Manager")->AddComponent<LevelManager>()->Stage = stage_.get();
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No DataManager"));
    }

    // The relative position counts from the centre of the round's floor and is ignored when random
    // is set.
    static StoryItemToSpawn Prop(int story, int round, eng::Vector3 relative, bool random = false,
                                 std::string name = "Torch") {
        StoryItemToSpawn item;
        item.StoryId = story;
        item.RoundId = round;
        item.RandomPos = random;
        item.RelativePosToCenterRound = relative;
        item.BundleName = "story_props";
        item.ObjectName = std::move(name);
        return item;
    }

    // The props are placed during this frame, so the step and the stage's prop list must be set
    // before the call.
    eng::GameObject* Spawner() {
        eng::GameObject* g = MakeObject("Story Object Spawner");
        g->AddComponent<StoryObjectSpawner>();
        Step();
        return g;
    }

    // Finds the placed props by their StoryObject component, which the template carries. Inactive
    // objects are left out of the search.
    static std::vector<eng::Vector3> Placed() {
        std::vector<eng::Vector3> out;
        for (StoryObject* o : eng::FindObjectsOfType<StoryObject>()) out.push_back(o->transform().position());
        return out;
    }

    std::unique_ptr<StageData> stage_;
};

TEST_F(StoryObjectSpawnerTest, PropsOfTheCurrentStepArePlacedInTheirRoundAndTheSpawnerSwitchesOff) {
    AtStep(4);
    // The story is at step 4, so the prop for step 3 is dropped. The first lands at (0 + 1, 0 +
    // 2), the third at (30 - 2, 2 + 1), which is (28, 3).
    stage_->StoryObjectList = {Prop(4, 0, {1, 2, 0}), Prop(3, 0, {5, 5, 0}), Prop(4, 1, {-2, 1, 0})};
    eng::GameObject* spawner = Spawner();
    const std::vector<eng::Vector3> placed = Placed();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0], eng::Vector3(1, 2, 0));
    EXPECT_EQ(placed[1], eng::Vector3(28, 3, 0));
    EXPECT_FALSE(spawner->activeSelf());
}

TEST_F(StoryObjectSpawnerTest, ARandomPropLandsWithinAQuarterOfItsRoundAroundTheCentre) {
    AtStep(0);
    eng::Random::InitState(7);
    // An offset of 100 would put the props far outside the limits below, so passing also proves
    // that it is not applied to random props.
    stage_->StoryObjectList = {Prop(0, 1, {100, 100, 0}, true), Prop(0, 1, {100, 100, 0}, true)};
    Spawner();
    const std::vector<eng::Vector3> placed = Placed();
    ASSERT_EQ(placed.size(), 2u);
    for (const eng::Vector3& p : placed) {
        // Floor 1 is 16 wide and 4 high, and a quarter of that is 4 and 1, the greatest distance
        // allowed to either side of its centre.
        EXPECT_LE(std::abs(p.x - 30.0f), 4.0f);
        EXPECT_LE(std::abs(p.y - 2.0f), 1.0f);
        EXPECT_EQ(p.z, 0.0f);
    }
}

TEST_F(StoryObjectSpawnerTest, ARoundOutsideTheFloorsOrAMissingTemplateSkipsOnlyThatProp) {
    AtStep(0);
    // With two floors the valid rounds are 0 and 1, so 2 and -1 test both ends of the range. The
    // good prop comes last, which shows that the loop goes on after each skipped one.
    stage_->StoryObjectList = {Prop(0, 2, {}), Prop(0, -1, {}), Prop(0, 0, {}, false, "Lamp"), Prop(0, 1, {})};
    Spawner();
    const std::vector<eng::Vector3> placed = Placed();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0], eng::Vector3(30, 2, 0));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "StoryObjectSpawner: story prop \"Torch\" names round 2, which the stage's 2 floors do not "
                             "have; it is skipped. Fix its RoundId."));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "StoryObjectSpawner: story prop \"Torch\" names round -1, which the stage's 2 floors do not "
                             "have; it is skipped. Fix its RoundId."));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "StoryObjectSpawner: bundle \"story_props\" has no template \"Lamp\"; the story prop is "
                             "skipped. Fix its BundleName or ObjectName."));
    // The bundle is loaded by then; asked again for the template it lacks, it says so.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Asset Bundle Already Loaded"));
}

}  // namespace
}  // namespace game::testing
