/*
 * Runs the tutorial overlay, its triggers and TutorialManager on real engine objects, advanced
 * frame by frame. A test builds an inactive Tutorial through Overlay(), fills in its steps and
 * requirements, activates it, then drives it with StartTutorial(), Interact() and Step(), reading
 * the result from the UI objects and the save record. Trigger tests put a TutorialTrigger in front
 * of that overlay and check whether activation, a story change or a walk into an area lets it
 * start. The cases share the save record, the stage and night setting and the story tracker, so a
 * battle has to be set up before the record is first used. TutorialManager is tested last, on a
 * fixture of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StageData.h"
#include "game/stages/StageReference.h"
#include "game/story/QuestGiver.h"
#include "game/story/QuestManager.h"
#include "game/story/StoryTracker.h"
#include "game/story/Tutorial.h"
#include "game/story/TutorialManager.h"
#include "game/story/TutorialTrigger.h"
#include "tests/game/core/SaveFixture.h"
#include "tests/game/story/QuestDefinitions.h"

namespace game::testing {
namespace {

// Waits below are counted in these frames: a delay of 0.3 s is over on the third Step(kFrame).
// Changing the length shifts those counts.
constexpr float kFrame = 0.1f;
using Type = TutorialTrigger::TutorialTriggerType;

// Keeps the overlay, the screen and the stage that the helpers build, so a test can go on
// configuring them before it activates anything.
class TutorialTest : public SaveFixture {
protected:
    // StageReference::Night is static and is written by InStage() and by some tests directly, so
    // it outlives the fixture. Without the reset, a night set here would reach the next test and
    // change where level tutorials may run.
    ~TutorialTest() override { StageReference::ResetForTests(); }

    static eng::GameObject* Child(eng::GameObject& parent, const std::string& name) {
        eng::GameObject* g = eng::GameObject::Create(name);
        g->transform().SetParent(&parent.transform());
        return g;
    }
    // Reuses the rect the object already has and adds one only if there is none, so calling it
    // twice on one object gives the same rect.
    static eng::RectTransform* Rect(eng::GameObject& g) {
        eng::RectTransform* r = eng::RectTransform::Of(g);
        return r ? r : g.AddComponent<eng::RectTransform>();
    }

    // An overlay with two frames and two pointers; steps are added by the test before it is
    // enabled. The object is left inactive.
    Tutorial* Overlay(int id, int steps) {
        eng::GameObject* holder = MakeObject("Tutorial");
        // Goes inactive before any component is added. Tutorial is thus first enabled by the test,
        // once its steps, delays and id are in place.
        holder->SetActive(false);
        tutorial = holder->AddComponent<Tutorial>();
        tutorial->TutorialId = id;
        eng::GameObject* canvas = Child(*holder, "Tutorial Canvas");
        Rect(*canvas);
        tutorial->TutorialCanvas = canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::CanvasScaler>();
        // Darken is the canvas's first child, at index 0. The UI target test expects a lifted
        // frame at index 1, directly above it, so a child inserted before this one would change
        // what that check means.
        eng::GameObject* dark = Child(*canvas, "Darken");
        Rect(*dark);
        tutorial->DarkenScreen = dark->AddComponent<eng::Image>();
        eng::GameObject* next = Child(*canvas, "Next");
        Rect(*next);
        tutorial->NextButton = next->AddComponent<eng::Button>();
        eng::GameObject* group = Child(*canvas, "Descriptions");
        Rect(*group);
        tutorial->DescriptionGroup = group->AddComponent<eng::VerticalLayoutGroup>();
        eng::GameObject* plain = Child(*group, "Plain");
        Rect(*plain);
        tutorial->DescriptionWithoutCharacter = plain->AddComponent<eng::Text>();
        eng::GameObject* box = Child(*group, "Character Box");
        Rect(*box);
        tutorial->CharacterDialogue = box;
        eng::GameObject* textHolder = Child(*box, "Text Holder");
        eng::GameObject* text = Child(*textHolder, "Text");
        Rect(*text);
        tutorial->DescriptionWithCharacter = text->AddComponent<eng::Text>();
        eng::GameObject* portraitHolder = Child(*box, "Portrait Holder");
        eng::GameObject* portrait = Child(*portraitHolder, "Portrait");
        Rect(*portrait);
        tutorial->CharacterImage = portrait->AddComponent<eng::Image>();
        // Frame i and pointer i serve target i of the current step, so a step can use at most two
        // targets with this overlay. Both start hidden, which means a test that finds one shown
        // knows the tutorial turned it on.
        for (int i = 0; i < 2; ++i) {
            eng::GameObject* frame = Child(*canvas, "Frame " + std::to_string(i));
            tutorial->HighlighterList.push_back(Rect(*frame));
            frame->AddComponent<eng::Image>();
            frame->AddComponent<eng::Button>();
            frame->SetActive(false);
            eng::GameObject* pointer = Child(*canvas, "Pointer " + std::to_string(i));
            tutorial->PointerList.push_back(Rect(*pointer));
            pointer->SetActive(false);
        }
        // The description carries the step's index, so a text check such as "Step 1" also tells
        // which step is on display. Interact() works on these steps at any time, and tests
        // override single fields after this call.
        for (int i = 0; i < steps; ++i) {
            TutorialState s;
            s.StateDescription = "Step " + std::to_string(i);
            s.UseNextButton = true;
            tutorial->TutorialStates.push_back(s);
        }
        // The same pointer stays in the fixture's field. Table tests call Overlay() once per row,
        // and from then on the field means the newest overlay.
        return tutorial;
    }

    // A button of the screen the tutorial points into.
    eng::GameObject* ScreenButton(const std::string& name, eng::Vector2 at, eng::Vector2 size, int* clicks) {
        // The first call builds the screen and later calls add to it, so two buttons of one test
        // share a parent and a canvas.
        if (!screen) {
            screen = MakeObject("Screen");
            Rect(*screen);
            screen->AddComponent<eng::Canvas>();
        }
        eng::GameObject* g = Child(*screen, name);
        eng::RectTransform* r = Rect(*g);
        // Anchors and pivot sit in the top left corner, so a position of (40, -30) means 40 to the
        // right of it and 30 below it. A frame that copies this rect has to take over the anchors
        // and pivot too, or the same numbers would mean another place.
        r->SetAnchorMin({0.0f, 1.0f});
        r->SetAnchorMax({0.0f, 1.0f});
        r->SetPivot({0.0f, 1.0f});
        r->SetAnchoredPosition(at);
        r->SetSizeDelta(size);
        // The listener keeps the pointer to the caller's counter, so the counter has to live as
        // long as the button can be pressed.
        g->AddComponent<eng::Button>()->onClick.AddListener([clicks] { ++*clicks; });
        return g;
    }

    // The trigger is returned inactive because its check runs on activation. Listeners on
    // PrepareOnAwake and other settings have to be added before the test switches it on.
    TutorialTrigger* TriggerFor(Tutorial& t, Type type, bool level = false, float delay = 0.0f) {
        eng::GameObject* g = MakeObject("Trigger");
        g->SetActive(false);
        TutorialTrigger* trigger = g->AddComponent<TutorialTrigger>();
        trigger->TutorialToShow = &t;
        trigger->Trigger = type;
        trigger->LevelTutorial = level;
        trigger->Delay = delay;
        return trigger;
    }

    // The battle of zone z, stage s, by day or night; made before the save record, so the
    // stage run sets nothing else up.
    LevelManager* InStage(int zone, int stageId, bool night) {
        // The fixture keeps the stage data alive while the level manager points to it. A second
        // call replaces the data, and the earlier manager's stage goes with it.
        stage_ = std::make_unique<StageData>();
        stage_->ZoneId = zone;
        stage_->StageId = stageId;
        LevelManager* level = MakeObject("Level Manager")->AddComponent<LevelManager>();
        level->Stage = stage_.get();
        // The warning confirms that no save data was up when the level manager was made. Calling
        // Record() before InStage() breaks this expectation.
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No DataManager"));
        StageReference::Night = night;
        return level;
    }

    // Returns the live record, so writing to it changes what the tutorial and triggers read next.
    // Tests with a bare Record() call want just the setup that Manager() does.
    PlayerData& Record() { return Manager()->ActivePlayerData; }
    // Counts the entries instead of looking for one, so an id stored twice shows up as 2.
    int SeenCount(int id) {
        const std::vector<int>& seen = Record().TutorialIdList;
        return static_cast<int>(std::count(seen.begin(), seen.end(), id));
    }
    // Reads the object's own flag, which does not tell whether a parent is inactive.
    bool Shown(const eng::Ref<eng::RectTransform>& r) const { return r->gameObject().activeSelf(); }

    // Null until Overlay() has run.
    Tutorial* tutorial = nullptr;
    // Null until the first ScreenButton() call.
    eng::GameObject* screen = nullptr;
    // Lives as long as the fixture, because the quest giver is handed the address of a definition
    // made here.
    QuestDefinitions defs;

private:
    std::unique_ptr<StageData> stage_;
};

// Starting counts as the first Interact and enters step 0. With three steps the next two lead to
// steps 1 and 2, and the fourth leaves step 2, which moves the state to 3, finishes the run and
// sends the report.
TEST_F(TutorialTest, ThreeStepsReportOnceOnTheFourthInteractAndStoreTheIdOnce) {
    Record().StoryProgression = 0;
    StoryTracker* story = StoryTracker::Instance();
    // Two story steps wait for the same report: a second finish would advance the story twice.
    ASSERT_TRUE(story->LoadStoryText(R"({"0": "Tutorial 7", "1": "Tutorial 7"})", "test"));
    AuthorRanks(*Manager());
    // The quest waits for the same "Tutorial 7" text as the story, matching the overlay's id 7.
    // One report therefore shows in both the story progression and the quest progress, and a
    // second report would raise either.
    QuestData& mission = defs.Make("M7", "Tutorial 7", 5);
    MakeObject("Quest Giver")->AddComponent<QuestGiver>()->ListOfQuestData.push_back(&mission);

    Overlay(7, 3);
    int ends = 0;
    tutorial->OnTutorialEnd.AddListener([&ends] { ++ends; });
    tutorial->gameObject().SetActive(true);
    tutorial->StartTutorial();  // the first Interact
    Step(kFrame);
    EXPECT_TRUE(tutorial->IsActive());
    EXPECT_EQ(tutorial->CurrentState(), 0);
    tutorial->Interact();
    tutorial->Interact();
    EXPECT_EQ(tutorial->CurrentState(), 2);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(Record().StoryProgression, 0);

    tutorial->Interact();  // the fourth: the last step is left
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Record().StoryProgression, 1);
    EXPECT_EQ(Record().CheckQuestProgress("M7"), 1);
    EXPECT_EQ(SeenCount(7), 1);
    EXPECT_FALSE(tutorial->IsActive());
    EXPECT_EQ(tutorial->CurrentState(), 3);

    // Neither a stop nor further taps on Next finish it again.
    tutorial->StopTutorial();
    tutorial->Interact();
    tutorial->Interact();
    Step(kFrame);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Record().StoryProgression, 1);
    EXPECT_EQ(Record().CheckQuestProgress("M7"), 1);
    EXPECT_EQ(SeenCount(7), 1);
}

// A stop finishes the run only on the last step, here step 1 of steps 0 and 1. It does not move
// the state on, so the Interact that follows still leaves the last step and must not count as a
// second end.
TEST_F(TutorialTest, AStopOnTheLastStepFinishesOnceAndTheNextButtonAfterItFinishesNothing) {
    Record();
    Overlay(8, 2);
    int ends = 0;
    tutorial->OnTutorialEnd.AddListener([&ends] { ++ends; });
    tutorial->gameObject().SetActive(true);
    tutorial->StartTutorial();
    tutorial->StopTutorial();  // not on the last step yet
    EXPECT_EQ(ends, 0);
    tutorial->Interact();
    tutorial->StopTutorial();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(tutorial->IsActive());  // the stop leaves the step and the flag alone
    tutorial->StopTutorial();
    tutorial->Interact();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(SeenCount(8), 1);

    // Re-enabling starts a new run, which may finish again.
    tutorial->gameObject().SetActive(false);
    tutorial->gameObject().SetActive(true);
    // The new run goes the full way again: the start shows step 0, the first Interact moves to
    // step 1 and the second leaves it, so the count goes from 1 to 2.
    tutorial->StartTutorial();
    tutorial->Interact();
    tutorial->Interact();
    EXPECT_EQ(ends, 2);
}

TEST_F(TutorialTest, WithoutSaveSeenStateNothingIsStored) {
    Record();
    // Finishing and storing are separate: the run still ends as usual, and just the entry in the
    // seen list is left out.
    Overlay(9, 1)->SaveSeenState = false;
    tutorial->gameObject().SetActive(true);
    tutorial->StartTutorial();
    tutorial->Interact();
    EXPECT_TRUE(tutorial->IsFinished());
    EXPECT_EQ(SeenCount(9), 0);
}

TEST_F(TutorialTest, StepDisplayShowsTheTextAfterTheDelayAndAutoAdvances) {
    Record();
    Overlay(3, 2);
    tutorial->TutorialStates[0].Delay = 0.3f;
    tutorial->TutorialStates[0].AutoAdvance = true;
    tutorial->TutorialStates[0].DarkenBackground = true;
    tutorial->TutorialStates[0].DescriptionPosition = TutorialDialogPosition::Bottom;
    // This timer starts when the step shows, not when it is entered. Step 0 appears at 0.3 s, is
    // still up at 0.7 s and gives way at 0.8 s.
    tutorial->AutoAdvanceDelay = 0.5f;
    tutorial->gameObject().SetActive(true);
    // Enabling the tutorial keeps its canvas off; StartTutorial() turns it on at once, even though
    // the first step's text is still waiting for its delay.
    EXPECT_FALSE(tutorial->TutorialCanvas->enabled());
    tutorial->StartTutorial();
    EXPECT_TRUE(tutorial->TutorialCanvas->enabled());
    Step(kFrame);
    Step(kFrame);
    EXPECT_FALSE(tutorial->DescriptionWithoutCharacter->gameObject().activeSelf());
    Step(kFrame);  // 0.3 s: the step shows
    EXPECT_TRUE(tutorial->DescriptionWithoutCharacter->gameObject().activeSelf());
    EXPECT_EQ(tutorial->DescriptionWithoutCharacter->text(), "Step 0");
    EXPECT_EQ(tutorial->DescriptionGroup->childAlignment, eng::TextAnchor::LowerCenter);
    EXPECT_TRUE(tutorial->DarkenScreen->gameObject().activeSelf());
    // Auto-advance does not take the Next button away, since Overlay() sets UseNextButton on the
    // step.
    EXPECT_TRUE(tutorial->NextButton->enabled());
    RunFor(0.4f, kFrame);
    EXPECT_EQ(tutorial->CurrentState(), 0);
    Step(kFrame);  // 0.5 s of the auto-advance timer; step 1 shows in the same frame
    EXPECT_EQ(tutorial->CurrentState(), 1);
    EXPECT_EQ(tutorial->DescriptionWithoutCharacter->text(), "Step 1");
}

// Placement takes two frames. In the first the frame joins the target's parent, where the button's
// anchored position can be used as it is; in the second it moves to the tutorial canvas, keeping
// its place on screen.
TEST_F(TutorialTest, UiTargetFrameTakesTheButtonsPlaceAndIsDrawnAboveTheFirstChild) {
    Record();
    Overlay(4, 1);
    int clicks = 0;
    eng::GameObject* button = ScreenButton("Shop", {40.0f, -30.0f}, {120.0f, 60.0f}, &clicks);
    TutorialTarget t;
    t.HighlightTarget = button;
    t.HighlightRelativePos = {5.0f, -5.0f};
    t.HighlightAddedSize = {20.0f, 10.0f};
    t.UsePointer = true;
    t.PointerDir = PointerDirection::Left;
    t.PointerRelativePos = {0.0f, 50.0f};
    t.Interactable = true;
    tutorial->TutorialStates[0].TutorialTargetList.push_back(t);
    tutorial->gameObject().SetActive(true);
    tutorial->StartTutorial();
    Step(kFrame);  // the step shows; the frame sits beside the button for a frame
    eng::RectTransform& frame = *tutorial->HighlighterList[0];
    EXPECT_TRUE(frame.gameObject().activeSelf());
    EXPECT_EQ(frame.transform().parent(), &screen->transform());
    EXPECT_EQ(frame.anchorMin(), eng::Vector2(0.0f, 1.0f));
    EXPECT_EQ(frame.pivot(), eng::Vector2(0.0f, 1.0f));
    // The relative position is added to the button's own: 40 + 5 and -30 - 5. The size grows the
    // same way: 120 + 20 and 60 + 10.
    EXPECT_EQ(frame.anchoredPosition(), eng::Vector2(45.0f, -35.0f));
    EXPECT_EQ(frame.sizeDelta(), eng::Vector2(140.0f, 70.0f));
    // Noted before the change of parent, since the anchored values may differ under the new one
    // while the world position has to stay.
    const eng::Vector3 onScreen = frame.transform().position();
    Step(kFrame);
    EXPECT_EQ(frame.transform().parent(), &tutorial->TutorialCanvas->transform());
    EXPECT_EQ(frame.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(frame.transform().position(), onScreen);
    eng::RectTransform& pointer = *tutorial->PointerList[0];
    EXPECT_TRUE(pointer.gameObject().activeSelf());
    EXPECT_EQ(pointer.anchorMin(), eng::Vector2(0.0f, 1.0f));
    // The offset counts from the frame, not from the button, so the pointer also carries the
    // frame's own shift.
    EXPECT_EQ(pointer.anchoredPosition(), frame.anchoredPosition() + eng::Vector2(0.0f, 50.0f));
    EXPECT_EQ(pointer.transform().localRotation(), eng::Quaternion::Euler(180.0f, 0.0f, 90.0f));
    // Pressing the frame has to reach the button it covers: the counter belongs to the Shop
    // button, which is never pressed itself.
    frame.GetComponent<eng::Button>()->Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(TutorialTest, EachFrameClicksItsOwnTargetsButton) {
    Record();
    Overlay(5, 1);
    int first = 0;
    int second = 0;
    TutorialTarget a;
    a.HighlightTarget = ScreenButton("First", {0.0f, 0.0f}, {50.0f, 50.0f}, &first);
    a.Interactable = true;
    // The copy keeps Interactable set, so the two targets differ in their object alone. Separate
    // counters then reveal a frame wired to the other target's button.
    TutorialTarget b = a;
    b.HighlightTarget = ScreenButton("Second", {100.0f, 0.0f}, {50.0f, 50.0f}, &second);
    tutorial->TutorialStates[0].TutorialTargetList = {a, b};
    tutorial->gameObject().SetActive(true);
    tutorial->StartTutorial();
    Step(kFrame);
    Step(kFrame);
    ASSERT_TRUE(Shown(tutorial->HighlighterList[0]));
    ASSERT_TRUE(Shown(tutorial->HighlighterList[1]));
    tutorial->HighlighterList[0]->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    tutorial->HighlighterList[1]->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(TutorialTest, NonInteractableFrameIsDisabledAndLeavingTheStepHidesFramesAndDropsListeners) {
    Record();
    Overlay(6, 2);
    int clicks = 0;
    TutorialTarget t;
    t.HighlightTarget = ScreenButton("Shop", {0.0f, 0.0f}, {50.0f, 50.0f}, &clicks);
    // Interactable stays at its default here, which gives a frame that is shown but whose own
    // button is disabled.
    tutorial->TutorialStates[0].TutorialTargetList.push_back(t);
    tutorial->gameObject().SetActive(true);
    tutorial->StartTutorial();
    Step(kFrame);
    Step(kFrame);
    eng::Button* own = tutorial->HighlighterList[0]->GetComponent<eng::Button>();
    EXPECT_FALSE(own->enabled());
    tutorial->Interact();
    EXPECT_FALSE(Shown(tutorial->HighlighterList[0]));
    // Invoke() goes to the click event itself and not through Press(), so the result does not hang
    // on the disabled button. A listener left over from step 0 would raise the counter.
    own->onClick.Invoke();
    EXPECT_EQ(clicks, 0);
}

// A world object has no rect to copy, so it goes through the camera: its viewport point is scaled
// to the size of the step's TargetCanvas. For the chest, (5 + 10) / 20 and (2.5 + 5) / 10 both
// give 0.75.
TEST_F(TutorialTest, WorldTargetIsPlacedByItsViewportPointInTheTargetCanvas) {
    eng::GameObject* cam = MakeObject("Main Camera");
    cam->tag = "MainCamera";
    eng::Camera* camera = cam->AddComponent<eng::Camera>();
    camera->orthographicSize = 5.0f;
    camera->aspect = 2.0f;  // the view is 20 x 10 world units around the origin
    Record();
    Overlay(10, 1);
    eng::GameObject* world = MakeObject("World Canvas");
    world->SetActive(false);
    Rect(*world)->SetSizeDelta({400.0f, 200.0f});
    eng::Canvas* worldCanvas = world->AddComponent<eng::Canvas>();
    worldCanvas->renderMode = eng::RenderMode::WorldSpace;
    world->SetActive(true);
    eng::GameObject* chest = MakeObject("Chest");
    chest->transform().SetPosition({5.0f, 2.5f, 0.0f});  // viewport (0.75, 0.75)
    TutorialTarget t;
    t.HighlightTarget = chest;
    t.HighlightRelativePos = {10.0f, -5.0f};
    t.HighlightAddedSize = {30.0f, 20.0f};
    t.UsePointer = true;
    t.PointerDir = PointerDirection::DownRight;
    tutorial->TutorialStates[0].TargetCanvas = worldCanvas;
    tutorial->TutorialStates[0].TutorialTargetList.push_back(t);
    eng::RectTransform& frame = *tutorial->HighlighterList[0];
    // For a world target the frame's own size is the base, so 100 x 100 plus the added 30 x 20
    // gives the expected 130 x 120.
    frame.SetSizeDelta({100.0f, 100.0f});
    tutorial->gameObject().SetActive(true);
    tutorial->StartTutorial();
    Step(kFrame);  // no wait for a world target
    EXPECT_TRUE(frame.gameObject().activeSelf());
    // 0.75 * 400 - 200 + 10, 0.75 * 200 - 100 - 5
    EXPECT_EQ(frame.sizeDelta(), eng::Vector2(130.0f, 120.0f));
    eng::RectTransform& pointer = *tutorial->PointerList[0];
    EXPECT_TRUE(pointer.gameObject().activeSelf());
    EXPECT_EQ(pointer.anchoredPosition(), frame.anchoredPosition());
    EXPECT_EQ(pointer.transform().localRotation(), eng::Quaternion::Euler(0.0f, 0.0f, 210.0f));
}

TEST_F(TutorialTest, WorldTargetWithoutATargetCanvasIsNotPlacedAndShowsNoPointer) {
    // The main camera is present, so the missing TargetCanvas is the one reason left for the
    // warning.
    MakeObject("Main Camera")->tag = "MainCamera";
    eng::GameObject::Find("Main Camera")->AddComponent<eng::Camera>();
    Record();
    Overlay(11, 1);
    TutorialTarget t;
    t.HighlightTarget = MakeObject("Chest");
    t.UsePointer = true;
    tutorial->TutorialStates[0].TutorialTargetList.push_back(t);
    tutorial->gameObject().SetActive(true);
    tutorial->StartTutorial();
    Step(kFrame);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "Tutorial: the world target 'Chest' of step 0 on 'Tutorial' cannot be placed without a "
                             "target canvas and a main camera; its frame is hidden. Give the step a TargetCanvas."));
    EXPECT_FALSE(Shown(tutorial->HighlighterList[0]));
    EXPECT_FALSE(Shown(tutorial->PointerList[0]));
}

TEST_F(TutorialTest, TheSpawnedObjectAppearsAtItsTemplatesPlaceAndCanBeTheTarget) {
    Record();
    Overlay(14, 1);
    // The template belongs to the test and has to outlive StartTutorial(), which makes the spawned
    // object from it.
    auto prefab = std::make_unique<eng::GameObject>("Practice Dummy");
    prefab->transform().SetPosition({3.0f, -2.0f, 0.0f});
    tutorial->PrefabToSpawn = prefab.get();
    TutorialTarget t;
    // The target names no object of its own. When the step shows, the spawned object is written
    // into its HighlightTarget, which the check after the Step() reads back.
    t.UseSpawnedPrefabAsTarget = true;
    tutorial->TutorialStates[0].TutorialTargetList.push_back(t);
    // The spawned dummy is a world target, so the step needs a canvas, and the scene a main
    // camera, before its frame can be placed.
    tutorial->TutorialStates[0].TargetCanvas = tutorial->TutorialCanvas;
    MakeObject("Main Camera")->tag = "MainCamera";
    eng::GameObject::Find("Main Camera")->AddComponent<eng::Camera>();
    tutorial->gameObject().SetActive(true);
    tutorial->StartTutorial();
    // The object has to exist as soon as StartTutorial() returns, before a frame has passed.
    ASSERT_NE(tutorial->SpawnedObject(), nullptr);
    EXPECT_EQ(tutorial->SpawnedObject()->transform().position(), eng::Vector3(3.0f, -2.0f, 0.0f));
    Step(kFrame);
    EXPECT_EQ(tutorial->TutorialStates[0].TutorialTargetList[0].HighlightTarget.get(), tutorial->SpawnedObject());
    EXPECT_TRUE(Shown(tutorial->HighlighterList[0]));
}

// PointerRotation() depends on the direction alone, so this test needs no fixture.
TEST(PointerDirectionTest, RotationTable) {
    struct Row {
        PointerDirection dir;
        eng::Vector3 euler;
    };
    // The values cannot be derived from one 45-degree rule. Left also turns by 180 about x, the
    // left diagonals lie 30 degrees from Left (60 and 120 around 90), and the right ones lie 30
    // degrees from Up and Down (330 and 210).
    const Row rows[] = {
        {PointerDirection::Up, {0, 0, 0}},        {PointerDirection::Down, {0, 0, 180}},
        {PointerDirection::Left, {180, 0, 90}},   {PointerDirection::Right, {0, 0, 270}},
        {PointerDirection::UpLeft, {0, 0, 60}},   {PointerDirection::UpRight, {0, 0, 330}},
        {PointerDirection::DownLeft, {0, 0, 120}}, {PointerDirection::DownRight, {0, 0, 210}},
    };
    for (const Row& r : rows) EXPECT_EQ(PointerRotation(r.dir), r.euler) << static_cast<int>(r.dir);
}

// A step without a delay leaves the old pointers up until it places its own, so a pointer does not
// blink off between two steps that both use it.
TEST_F(TutorialTest, ImmediateStepWithTargetsKeepsThePreviousPointersUntilItPlacesItsOwn) {
    Record();
    Overlay(12, 3);
    int clicks = 0;
    TutorialTarget pointed;
    pointed.HighlightTarget = ScreenButton("A", {0.0f, 0.0f}, {50.0f, 50.0f}, &clicks);
    pointed.UsePointer = true;
    tutorial->TutorialStates[0].TutorialTargetList = {pointed};
    tutorial->TutorialStates[1].TutorialTargetList = {pointed};
    // Step 2: the first target points, the second does not: no pointer stays.
    TutorialTarget plain;
    plain.HighlightTarget = ScreenButton("B", {100.0f, 0.0f}, {50.0f, 50.0f}, &clicks);
    tutorial->TutorialStates[2].TutorialTargetList = {pointed, plain};
    tutorial->gameObject().SetActive(true);
    tutorial->StartTutorial();
    // Two frames are needed before a pointer is checked: the first shows the step with its frame
    // beside the target, the second lifts the frame to the canvas.
    Step(kFrame);
    Step(kFrame);
    ASSERT_TRUE(Shown(tutorial->PointerList[0]));
    tutorial->Interact();
    EXPECT_TRUE(Shown(tutorial->PointerList[0]));  // kept while step 1 is still to show
    Step(kFrame);
    EXPECT_TRUE(Shown(tutorial->PointerList[0]));
    Step(kFrame);
    EXPECT_TRUE(Shown(tutorial->PointerList[0]));
    tutorial->Interact();
    Step(kFrame);
    Step(kFrame);
    EXPECT_FALSE(Shown(tutorial->PointerList[0]));
    EXPECT_FALSE(Shown(tutorial->PointerList[1]));
}

TEST_F(TutorialTest, DelayedStepHidesThePointersAtOnce) {
    Record();
    Overlay(13, 2);
    int clicks = 0;
    TutorialTarget pointed;
    pointed.HighlightTarget = ScreenButton("A", {0.0f, 0.0f}, {50.0f, 50.0f}, &clicks);
    pointed.UsePointer = true;
    tutorial->TutorialStates[0].TutorialTargetList = {pointed};
    tutorial->TutorialStates[1].TutorialTargetList = {pointed};
    // The delay is what makes the difference to the test above: with a wait ahead, Interact()
    // hides the old pointer itself, so the check needs no Step().
    tutorial->TutorialStates[1].Delay = 1.0f;
    tutorial->gameObject().SetActive(true);
    tutorial->StartTutorial();
    Step(kFrame);
    Step(kFrame);
    ASSERT_TRUE(Shown(tutorial->PointerList[0]));
    tutorial->Interact();
    EXPECT_FALSE(Shown(tutorial->PointerList[0]));
}

// --- Trigger conditions

struct CheckRow {
    // Printed through SCOPED_TRACE, so a failed check names its row.
    const char* name;
    bool seen;
    // Compared with the StoryRequirement of 2 that the test gives each overlay.
    int progression;
    bool exactRequired;
    bool placeOk;  // a level tutorial in the right stage, or the wrong one
    bool allowed;
};

// Each refused row breaks a single condition and meets the others, so a failure points to the
// check that went wrong.
TEST_F(TutorialTest, CreationCheckTable) {
    const CheckRow rows[] = {
        {"allowed", false, 2, true, true, true},
        {"seen", true, 2, true, true, false},
        {"exact story missed", false, 3, true, true, false},
        {"minimum reached, not exact", false, 3, false, true, true},
        {"minimum missed", false, 1, false, true, false},
        {"wrong place", false, 2, true, false, false},
    };
    // Stands outside the loop and before the first Record(), since the battle has to be made ahead
    // of the save record. The rows then vary the requirement, not the stage.
    InStage(1, 2, false);
    for (const CheckRow& r : rows) {
        SCOPED_TRACE(r.name);
        Record().StoryProgression = r.progression;
        // The list is set anew for each row; otherwise the 20 of the "seen" row would block the
        // rows after it.
        Record().TutorialIdList = r.seen ? std::vector<int>{20} : std::vector<int>{};
        Overlay(20, 1);
        tutorial->StoryRequirement = 2;
        tutorial->ExactStoryRequired = r.exactRequired;
        tutorial->ZoneIdRequirement = 1;
        tutorial->StageIdRequirement = r.placeOk ? 2 : 3;
        // The overlay is switched on first, so finding it inactive afterwards shows that the
        // trigger's check hid it.
        tutorial->gameObject().SetActive(true);
        // An Invoked trigger runs the check on activation but does not start anything, so
        // permission can be read by itself. The level flag brings the place condition into play.
        TutorialTrigger* trigger = TriggerFor(*tutorial, Type::Invoked, true);
        int prepared = 0;
        trigger->PrepareOnAwake.AddListener([&prepared] { ++prepared; });
        trigger->gameObject().SetActive(true);
        EXPECT_EQ(trigger->CanActive(), r.allowed);
        EXPECT_EQ(prepared, r.allowed ? 1 : 0);
        EXPECT_EQ(tutorial->gameObject().activeSelf(), r.allowed);
        EXPECT_EQ(trigger->TutorialId, 20);
    }
}

TEST_F(TutorialTest, StoryProgressionAtLeastTheRequirementWhenNotExact) {
    // The values lie just below, on and just above the requirement of 4, so a strict comparison
    // would fail at 4.
    for (int p : {3, 4, 5}) {
        SCOPED_TRACE(p);
        Record().StoryProgression = p;
        Overlay(21, 1);
        tutorial->StoryRequirement = 4;
        tutorial->ExactStoryRequired = false;
        // A WhenEnabled trigger without a delay starts its tutorial during activation, which is
        // why no Step() follows.
        TutorialTrigger* trigger = TriggerFor(*tutorial, Type::WhenEnabled);
        trigger->gameObject().SetActive(true);
        EXPECT_EQ(trigger->HasTriggered(), p >= 4);
        EXPECT_EQ(tutorial->IsActive(), p >= 4);
    }
}

TEST_F(TutorialTest, LevelTutorialPlaceByZoneStageAndNight) {
    struct Row {
        int zone, stage;
        bool night;
        int reqZone;
        bool runs;
    };
    // A required zone of -1 switches the place check off, so the stage requirement of 2 does not
    // matter there: zone 3, stage 1 at night still runs. With zone 1 required, the zone, the stage
    // and daytime all have to fit.
    const Row rows[] = {
        {0, 0, false, -1, true}, {3, 1, true, -1, true},  // any place
        {1, 2, false, 1, true},  {1, 2, true, 1, false},  // day variant only
        {1, 3, false, 1, false}, {2, 2, false, 1, false},
    };
    InStage(0, 0, false);
    LevelManager* level = LevelManager::TryGetInstance();
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.zone) + " " + std::to_string(r.stage) + (r.night ? " night" : ""));
        StageData here;
        here.ZoneId = r.zone;
        here.StageId = r.stage;
        // Points to a local of this loop pass, so it has to be cleared before the pass ends.
        level->Stage = &here;
        StageReference::Night = r.night;
        Record().StoryProgression = 0;
        Overlay(22, 1);
        tutorial->ZoneIdRequirement = r.reqZone;
        tutorial->StageIdRequirement = 2;
        TutorialTrigger* trigger = TriggerFor(*tutorial, Type::WhenEnabled, true);
        trigger->gameObject().SetActive(true);
        EXPECT_EQ(tutorial->IsActive(), r.runs);
        // The trigger goes off before the stage is taken away, so it is no longer active when the
        // manager has no stage.
        trigger->gameObject().SetActive(false);
        level->Stage = nullptr;
    }
}

TEST_F(TutorialTest, RecheckOnStoryChange) {
    Record().StoryProgression = 2;
    Overlay(23, 1);
    // ExactStoryRequired keeps its default, which asks for an exact match here: a progression of 3
    // does not satisfy a requirement of 2.
    tutorial->StoryRequirement = 2;
    // WhenEntered waits for the knight, so the permission can change back and forth here without a
    // start.
    TutorialTrigger* trigger = TriggerFor(*tutorial, Type::WhenEntered);
    int prepared = 0;
    trigger->PrepareOnAwake.AddListener([&prepared] { ++prepared; });
    trigger->gameObject().SetActive(true);
    ASSERT_TRUE(trigger->CanActive());
    EXPECT_EQ(prepared, 1);

    // The exact test fails: hidden, but the area start keeps its permission.
    Record().StoryProgression = 3;
    // Writing to the record directly tells nobody, so the test raises the event itself to bring
    // about the recheck.
    StoryTracker::Instance()->OnStoryChange.Raise();
    EXPECT_FALSE(tutorial->gameObject().activeSelf());
    EXPECT_TRUE(trigger->CanActive());
    EXPECT_EQ(prepared, 1);

    // Allowed again: prepared, permitted, and not started (not a WhenEnabled trigger).
    Record().StoryProgression = 2;
    StoryTracker::Instance()->OnStoryChange.Raise();
    EXPECT_EQ(prepared, 2);
    EXPECT_TRUE(trigger->CanActive());
    EXPECT_FALSE(trigger->HasTriggered());
}

// A wrong place weighs more than a missed story. The latter hides the tutorial but keeps
// CanActive(), while this recheck takes the permission away as well.
TEST_F(TutorialTest, RecheckOutsideTheRightStageWithdrawsThePermission) {
    InStage(1, 2, false);
    Record().StoryProgression = 0;
    Overlay(24, 1);
    tutorial->ZoneIdRequirement = 1;
    tutorial->StageIdRequirement = 2;
    TutorialTrigger* trigger = TriggerFor(*tutorial, Type::WhenEntered, true);
    trigger->gameObject().SetActive(true);
    ASSERT_TRUE(trigger->CanActive());
    // Zone 1 and stage 2 still match and the story has not moved, so nightfall alone makes the
    // recheck fail.
    StageReference::Night = true;
    StoryTracker::Instance()->OnStoryChange.Raise();
    EXPECT_FALSE(trigger->CanActive());
    EXPECT_FALSE(tutorial->gameObject().activeSelf());
}

// Adds colliders to the trigger tests. PlacedAreaTrigger() has to run after Overlay() and before
// Enter(), because it creates the knight that Enter() moves.
class AreaTest : public TutorialTest {
protected:
    // The trigger's area and the knight, apart; Enter() moves the knight in.
    void Place(TutorialTrigger& trigger) {
        trigger.gameObject().AddComponent<eng::BoxCollider2D>()->isTrigger = true;
        knight = MakeObject("Knight");
        knight->tag = "Player";
        knight->AddComponent<eng::BoxCollider2D>();
        knight->transform().SetPosition({10.0f, 0.0f, 0.0f});
        // Gives the physics a step with the two apart, so Enter() is a real change from outside to
        // inside.
        Step(0.02f);
    }
    // The shown tutorial's area trigger, placed apart from the knight.
    TutorialTrigger* PlacedAreaTrigger() {
        tutorial->gameObject().SetActive(true);
        TutorialTrigger* trigger = TriggerFor(*tutorial, Type::WhenEntered);
        trigger->gameObject().SetActive(true);
        Place(*trigger);
        return trigger;
    }
    void Enter() {
        knight->transform().SetPosition({0.0f, 0.0f, 0.0f});
        Step(0.02f);
        Step(0.02f);
    }
    // Null until Place() has run.
    eng::GameObject* knight = nullptr;
};

// Entering relies on the permission that the story recheck left in place: the hidden overlay is
// activated again, then started, and the trigger switches itself off.
TEST_F(AreaTest, EnteringAfterAStoryChangeHidItStillStartsIt) {
    Record().StoryProgression = 2;
    Overlay(25, 1);
    tutorial->StoryRequirement = 2;
    TutorialTrigger* trigger = PlacedAreaTrigger();
    Record().StoryProgression = 3;
    StoryTracker::Instance()->OnStoryChange.Raise();
    ASSERT_FALSE(tutorial->gameObject().activeSelf());
    Enter();
    EXPECT_TRUE(tutorial->gameObject().activeSelf());
    EXPECT_TRUE(tutorial->IsActive());
    EXPECT_FALSE(trigger->enabled());
}

// CanActive() is still true when the knight walks in and no story event is raised, so only a fresh
// look at the seen list on entry can stop the start.
TEST_F(AreaTest, ASeenTutorialNeverStartsThroughItsArea) {
    Record().StoryProgression = 0;
    Overlay(26, 1);
    TutorialTrigger* trigger = PlacedAreaTrigger();
    ASSERT_TRUE(trigger->CanActive());
    Record().TutorialIdList.push_back(26);  // seen meanwhile, by another trigger of it
    Enter();
    EXPECT_FALSE(trigger->HasTriggered());
    EXPECT_FALSE(tutorial->IsActive());
}

TEST_F(AreaTest, SomethingElseThanTheKnightStartsNothing) {
    Record().StoryProgression = 0;
    Overlay(27, 1);
    TutorialTrigger* trigger = PlacedAreaTrigger();
    // The knight keeps its collider and its path, so the tag is all that is left to keep the
    // trigger from firing.
    knight->tag = "Untagged";
    Enter();
    EXPECT_FALSE(trigger->HasTriggered());
}

TEST_F(TutorialTest, DelayedTriggerWaitsForTheBattleThenItsDelay) {
    LevelManager* level = InStage(0, 0, false);
    Record().StoryProgression = 0;
    Overlay(28, 1);
    TutorialTrigger* trigger = TriggerFor(*tutorial, Type::WhenEnabled, false, 2.0f);
    trigger->gameObject().SetActive(true);
    // HasTriggered() means the start was accepted, not that the tutorial is up; IsActive() follows
    // after the wait.
    EXPECT_TRUE(trigger->HasTriggered());
    EXPECT_TRUE(trigger->enabled());  // stays enabled until the routine ends
    // Three seconds is longer than the delay of 2 s, so a delay that ran before the battle was
    // ready would show up here.
    RunFor(3.0f, kFrame);
    EXPECT_FALSE(tutorial->IsActive());
    level->BattleReady = true;
    // The delay counts from BattleReady: nothing may start by 1.9 s, and by 2.2 s it must have.
    // The gap leaves a few frames of room around 2.0 s.
    RunFor(1.9f, kFrame);
    EXPECT_FALSE(tutorial->IsActive());
    RunFor(0.3f, kFrame);
    EXPECT_TRUE(tutorial->IsActive());
    EXPECT_FALSE(trigger->enabled());
}

TEST_F(TutorialTest, TriggerStartsItsTutorialOnlyOnce) {
    Record().StoryProgression = 0;
    Overlay(29, 1);
    TutorialTrigger* trigger = TriggerFor(*tutorial, Type::Invoked);
    trigger->gameObject().SetActive(true);
    EXPECT_FALSE(tutorial->IsActive());
    trigger->StartTutorial();
    EXPECT_TRUE(tutorial->IsActive());
    EXPECT_FALSE(trigger->enabled());
    // The overlay has one step, so a single Interact() finishes it. An active tutorial after this
    // can only come from a second start.
    tutorial->Interact();
    ASSERT_TRUE(tutorial->IsFinished());
    // Switched back on by hand, so the second call is not turned away merely because the trigger
    // is disabled.
    trigger->SetEnabled(true);
    trigger->StartTutorial();
    EXPECT_FALSE(tutorial->IsActive());
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Builds on GameFixture instead of SaveFixture, as its test never touches a save record and sets
// up its own canvas.
class TutorialManagerTest : public GameFixture {};

TEST_F(TutorialManagerTest, FramesTheTargetThenLiftsItAboveTheCanvasWithThePointerBeside) {
    eng::GameObject* canvasObject = MakeObject("Tutorial Canvas");
    canvasObject->AddComponent<eng::RectTransform>();
    eng::Canvas* canvas = canvasObject->AddComponent<eng::Canvas>();
    // Stands in the canvas beforehand so that the order can be checked: the highlighter has to go
    // below it to index 0 and the target above it to the end.
    eng::GameObject* first = MakeObject("Backdrop");
    first->AddComponent<eng::RectTransform>();
    first->transform().SetParent(&canvasObject->transform());
    eng::GameObject* screen = MakeObject("Screen");
    screen->AddComponent<eng::RectTransform>();
    screen->AddComponent<eng::Canvas>();
    eng::GameObject* target = MakeObject("Target");
    target->transform().SetParent(&screen->transform());
    eng::RectTransform* targetRect = target->AddComponent<eng::RectTransform>();
    targetRect->SetAnchoredPosition({30.0f, 40.0f});
    targetRect->SetSizeDelta({100.0f, 50.0f});
    eng::GameObject* highlighter = MakeObject("Highlighter");
    eng::RectTransform* highlighterRect = highlighter->AddComponent<eng::RectTransform>();
    eng::GameObject* pointer = MakeObject("Pointer");
    eng::RectTransform* pointerRect = pointer->AddComponent<eng::RectTransform>();

    eng::GameObject* holder = MakeObject("Tutorial Manager");
    // Inactive while the fields are filled, so the manager does not start with references still
    // missing.
    holder->SetActive(false);
    TutorialManager* manager = holder->AddComponent<TutorialManager>();
    manager->TutorialCanvas = canvas;
    manager->Highlighter = highlighterRect;
    manager->TargetRectTransform = targetRect;
    manager->Pointer = pointerRect;
    manager->HighlightAddedSize = {20.0f, 10.0f};
    // This offset is added to the highlighter's world position, unlike the overlay's pointer
    // offset, which is added to an anchored position.
    manager->PointerRelativePos = {0.0f, 5.0f, 0.0f};
    holder->SetActive(true);
    // The first frame lays the highlighter over the target under the target's own parent: the same
    // anchored position, and a size of 100 + 20 by 50 + 10.
    Step(kFrame);
    EXPECT_EQ(highlighter->transform().parent(), &screen->transform());
    EXPECT_EQ(highlighterRect->anchoredPosition(), eng::Vector2(30.0f, 40.0f));
    EXPECT_EQ(highlighterRect->sizeDelta(), eng::Vector2(120.0f, 60.0f));
    // In the second frame both move to the tutorial canvas. Its children are then highlighter,
    // backdrop and target, so the target is drawn above the highlighter.
    Step(kFrame);
    EXPECT_EQ(highlighter->transform().parent(), &canvasObject->transform());
    EXPECT_EQ(highlighter->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(target->transform().parent(), &canvasObject->transform());
    EXPECT_EQ(target->transform().GetSiblingIndex(), canvasObject->transform().childCount() - 1);
    EXPECT_EQ(pointer->transform().position(), highlighter->transform().position() + eng::Vector3(0.0f, 5.0f, 0.0f));
}

}  // namespace
}  // namespace game::testing
