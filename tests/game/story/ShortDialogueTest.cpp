/*
 * Exercises the in-battle speech bubble, the line table behind it and the triggers that feed it. A
 * bubble test builds the stage first where the story path needs one, then the bubble, sends lines,
 * advances time in small frames and reads back text, portrait, queue length and stored ids. Lines
 * arrive by two routes: story entries through ShowStoryDialogue, and direct messages from a test
 * or a trigger. Both routes use the seen-id list of the active player data, which tests also seed
 * and read directly. InStage has to run before anything that creates the save record, because it
 * expects no DataManager to exist yet.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StageData.h"
#include "game/stages/StageReference.h"
#include "game/story/RandomShortDialogue.h"
#include "game/story/ShortDialogue.h"
#include "game/story/ShortDialogueTrigger.h"
#include "game/story/ShortLineCsv.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {
namespace {

// A line stays up for 2 s, which is twenty of these frames. That is why tests run 1.9 s and then
// take a single Step: the check before and the check after sit on either side of the changeover.
constexpr float kFrame = 0.1f;
// The last speaker has no picture in the list that Bubble sets up, so this one table covers two
// known portraits and the fallback to the default one.
constexpr const char* kThreeLines =
    "Speaker,English,Indonesian\n"
    "Hero,We made it.,Kita berhasil.\n"
    "Mira,Stay close.,Tetap dekat.\n"
    "Nobody,Go on.,Lanjut.\n";

class ShortDialogueTest : public SaveFixture {
protected:
    // The language is global state, so a test that switches to Indonesian would otherwise change
    // the texts seen by the next one. The destructor also runs when an assertion ends the test
    // early.
    ~ShortDialogueTest() override { eng::Localization::Reset(); }

    // The fixture owns the sprites and hands out raw pointers. They stay valid when the vector
    // grows, because reallocation moves the unique_ptr and not the sprite it holds.
    eng::Sprite* Picture(const std::string& name) {
        auto s = std::make_unique<eng::Sprite>();
        s->name = name;
        sprites_.push_back(std::move(s));
        return sprites_.back().get();
    }
    eng::TextAsset* Csv(const std::string& text) {
        texts_.push_back(std::make_unique<eng::TextAsset>("Lines", text));
        return texts_.back().get();
    }

    // The bubble as the battle scene authors it; entries are set before it is enabled.
    ShortDialogue* Bubble(std::vector<StoryShortDialogue> entries = {}) {
        // Brings the save record into being before the bubble is enabled. From here on InStage
        // would fail its check that there is no DataManager, so tests that need both call InStage
        // first.
        Manager();
        eng::GameObject* holder = MakeObject("Short Dialogue");
        // The holder stays inactive while the fields below are filled in, so whatever the
        // component does on being enabled finds its references in place.
        holder->SetActive(false);
        bubble = holder->AddComponent<ShortDialogue>();
        eng::GameObject* parent = Child(*holder, "Bubble");
        bubble->ShortDialogueParent = parent;
        bubble->DescriptionGroup = parent->AddComponent<eng::VerticalLayoutGroup>();
        // The text gets a holder of its own, separate from the character box around the portrait.
        // The two parents are scaled independently, which the pop-in test relies on.
        bubble->DescriptionWithCharacter = Child(*Child(*parent, "Line Holder"), "Line")->AddComponent<eng::Text>();
        eng::GameObject* box = Child(*parent, "Character Box");
        bubble->CharacterDialogue = box;
        bubble->CharacterImage = Child(*box, "Portrait")->AddComponent<eng::Image>();
        bubble->DefaultCharacterSprite = Picture("Default");
        bubble->SpeakerSpriteList = {Picture("Hero"), Picture("Mira")};
        bubble->StoryDialogueList = std::move(entries);
        // The visible part starts hidden while the component's own object becomes active, so Up()
        // is false until a line is shown.
        parent->SetActive(false);
        holder->SetActive(true);
        return bubble;
    }
    static eng::GameObject* Child(eng::GameObject& parent, const std::string& name) {
        eng::GameObject* g = eng::GameObject::Create(name);
        g->transform().SetParent(&parent.transform());
        return g;
    }

    // The defaults describe an entry for story step 0 that stores its id once it has been heard. A
    // negative zone makes the entry valid in any stage, and then the stage and night arguments
    // have no effect.
    StoryShortDialogue Entry(int tutorialId, int zone, int stage, bool night, int story = 0, bool save = true) {
        StoryShortDialogue e;
        e.TutorialId = tutorialId;
        e.ZoneIdRequirement = zone;
        e.StageIdRequirement = stage;
        e.ShowAtNight = night;
        e.SaveSeenState = save;
        e.StoryId = story;
        e.ShortDialogueAsset = Csv(kThreeLines);
        return e;
    }

    // The battle of zone z, stage s, by day or by night.
    void InStage(int zone, int stageId, bool night) {
        // The level manager is given a plain pointer to the stage, so the fixture keeps the object
        // alive.
        stage_ = std::make_unique<StageData>();
        stage_->ZoneId = zone;
        stage_->StageId = stageId;
        // Only the stage is read here: made before the save record, the stage run sets
        // nothing else up.
        EXPECT_EQ(DataManager::TryGetInstance(), nullptr);
        MakeObject("Level Manager")->AddComponent<LevelManager>()->Stage = stage_.get();
        // The warning is expected here and shows that the level manager stopped for lack of a save
        // record, leaving just its Stage for the bubble to read.
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No DataManager"));
        StageReference::Night = night;
    }

    bool Up() const { return bubble->ShortDialogueParent->activeSelf(); }
    std::string Line() const { return bubble->DescriptionWithCharacter->text(); }
    // An image without a sprite yields a readable placeholder, so a failed comparison prints a
    // name instead of dereferencing null.
    std::string Portrait() const {
        const eng::Sprite* s = bubble->CharacterImage->sprite().get();
        return s ? s->name : "<none>";
    }
    // This is a reference to the live list, so pushing an id onto it marks that dialogue as
    // already heard.
    std::vector<int>& Seen() { return Manager()->ActivePlayerData.TutorialIdList; }
    bool HasSeen(int id) {
        return std::find(Seen().begin(), Seen().end(), id) != Seen().end();
    }

    ShortDialogue* bubble = nullptr;

private:
    std::vector<std::unique_ptr<eng::Sprite>> sprites_;
    std::vector<std::unique_ptr<eng::TextAsset>> texts_;
    std::unique_ptr<StageData> stage_;
};

// ---- the short-line table ----

TEST(ShortLineCsvTest, EveryRowAfterTheHeaderIsReadWithOrWithoutAFinalLineBreak) {
    // A closing line break must not add an empty third row, and its absence must not lose the last
    // one. Both texts therefore give exactly two rows.
    const ShortLineCsv ended = ShortLineCsv::Read("Speaker,English,Indonesian\nHero,One,Satu\nMira,Two,Dua\n");
    EXPECT_EQ(ended.English, (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(ended.Speakers, (std::vector<std::string>{"Hero", "Mira"}));
    EXPECT_EQ(ended.Bahasa, (std::vector<std::string>{"Satu", "Dua"}));
    const ShortLineCsv open = ShortLineCsv::Read("Speaker,English,Indonesian\nHero,One,Satu\nMira,Two,Dua");
    EXPECT_EQ(open.English, (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(open.Bahasa, (std::vector<std::string>{"Satu", "Dua"}));
}

TEST(ShortLineCsvTest, AnEmptyMiddleRowIsReadAndAHeaderAloneGivesNothing) {
    // The blank row becomes an empty string in the lists checked here, which keeps them aligned by
    // index: "Two" and "Mira" both sit at index 2.
    const ShortLineCsv gap = ShortLineCsv::Read("S,E,I\nHero,One,Satu\n\nMira,Two,Dua\n");
    EXPECT_EQ(gap.English, (std::vector<std::string>{"One", "", "Two"}));
    EXPECT_EQ(gap.Speakers, (std::vector<std::string>{"Hero", "", "Mira"}));
    EXPECT_TRUE(ShortLineCsv::Read("S,E,I\n").English.empty());
    EXPECT_TRUE(ShortLineCsv::Read("S,E,I").English.empty());
    EXPECT_TRUE(ShortLineCsv::Read("").English.empty());
}

// ---- the bubble ----

TEST_F(ShortDialogueTest, ThreeStoryLinesStayTwoSecondsEachAndTheIdIsStoredWhenTheLastHasGone) {
    InStage(2, 1, false);
    Bubble({Entry(40, -1, 0, false)})->ShowStoryDialogue();
    EXPECT_TRUE(Up());
    EXPECT_EQ(Line(), "We made it.");
    EXPECT_EQ(Portrait(), "Hero");
    // Three lines were sent, but the first left the queue as soon as it was shown, so two are
    // waiting.
    EXPECT_EQ(bubble->QueuedCount(), 2u);
    RunFor(1.9f, kFrame);
    EXPECT_EQ(Line(), "We made it.");
    Step(kFrame);  // 2 s
    EXPECT_EQ(Line(), "Stay close.");
    EXPECT_EQ(Portrait(), "Mira");
    RunFor(2.0f, kFrame);  // 4 s
    EXPECT_EQ(Line(), "Go on.");
    EXPECT_EQ(Portrait(), "Default");  // a name without a picture
    RunFor(1.9f, kFrame);
    EXPECT_TRUE(Up());
    // At 5.9 s the third line is still up and the id is not stored yet. Storing waits for the end,
    // so a dialogue that is cut short does not count as seen.
    EXPECT_FALSE(HasSeen(40));
    Step(kFrame);  // 6 s
    EXPECT_FALSE(Up());
    EXPECT_TRUE(HasSeen(40));
}

TEST_F(ShortDialogueTest, IndonesianStoryLinesUseTheirOwnColumn) {
    eng::Localization::SetLanguage("Indonesian");
    InStage(1, 0, false);
    Bubble({Entry(40, -1, 0, false)})->ShowStoryDialogue();
    EXPECT_EQ(Line(), "Kita berhasil.");
}

TEST_F(ShortDialogueTest, AnEntryThatDoesNotSaveLeavesTheSeenListAlone) {
    InStage(1, 0, false);
    // The final false is the save flag. The lines play as usual for 3 x 2 s, and the difference
    // shows only in the seen list afterwards.
    Bubble({Entry(40, -1, 0, false, 0, false)})->ShowStoryDialogue();
    RunFor(6.0f, kFrame);
    EXPECT_FALSE(Up());
    EXPECT_FALSE(HasSeen(40));
}

// The first three values describe the battle being played, the next three what the entry asks for.
struct PlaceCase {
    int zone, stage;
    bool night;
    int entryZone, entryStage;
    bool entryNight;
    bool shows;
};

class StoryLinePlace : public ShortDialogueTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(StoryLinePlace, AnEntryShowsInItsStageAndTimeOfDayOrAnywhereWithANegativeZone) {
    const PlaceCase& c = GetParam();
    InStage(c.zone, c.stage, c.night);
    Bubble({Entry(40, c.entryZone, c.entryStage, c.entryNight)})->ShowStoryDialogue();
    EXPECT_EQ(Up(), c.shows);
}

// The first two rows share a negative zone: the entry shows in zone 3, stage 4 at night although
// it names stage 0 and day. The other rows ask for zone 2, stage 1 and spoil one condition at a
// time: time of day, stage, then zone. The last row shows that a day entry matches by day.
INSTANTIATE_TEST_SUITE_P(Places, StoryLinePlace,
                         ::testing::Values(PlaceCase{1, 0, false, -1, 0, false, true},
                                           PlaceCase{3, 4, true, -1, 0, false, true},
                                           PlaceCase{2, 1, true, 2, 1, true, true},
                                           PlaceCase{2, 1, false, 2, 1, true, false},
                                           PlaceCase{2, 0, true, 2, 1, true, false},
                                           PlaceCase{1, 1, true, 2, 1, true, false},
                                           PlaceCase{2, 1, false, 2, 1, false, true}));

TEST_F(ShortDialogueTest, ASeenEntryOrAStepWithoutOneShowsNothing) {
    InStage(1, 0, false);
    Seen().push_back(40);
    // Both entries belong to step 0. The search stops at id 40, which is already in the seen list,
    // and does not move on to the unheard id 41.
    Bubble({Entry(40, -1, 0, false, 0), Entry(41, -1, 0, false, 0)})->ShowStoryDialogue();
    EXPECT_FALSE(Up());  // the first entry of a step wins, and it was heard
    // No entry names step 1, so the second call finds nothing to show.
    Manager()->ActivePlayerData.StoryProgression = 1;
    bubble->ShowStoryDialogue();
    EXPECT_FALSE(Up());
}

TEST_F(ShortDialogueTest, SilencingDropsTheQueueAndTheStoryRunSoALaterLineStoresNothing) {
    InStage(1, 0, false);
    Bubble({Entry(40, -1, 0, false)})->ShowStoryDialogue();
    RunFor(1.0f, kFrame);
    bubble->ChangeState(false);
    EXPECT_FALSE(Up());
    EXPECT_EQ(bubble->QueuedCount(), 0u);
    EXPECT_FALSE(bubble->IsShowing());
    bubble->ChangeState(true);
    // The new line is shown at once, not queued, because the bubble was emptied. When it expires
    // the queue is empty again, the very moment at which a story run still remembered would store
    // id 40.
    bubble->ShowMessage("Over here!", "Hero", TutorialDialogPosition::Bottom);
    EXPECT_EQ(bubble->QueuedCount(), 0u);
    RunFor(2.0f, kFrame);
    EXPECT_FALSE(Up());
    EXPECT_FALSE(HasSeen(40));
}

TEST_F(ShortDialogueTest, ALineRefusedWhileSilencedEmptiesTheQueueAndEndsTheStoryRun) {
    InStage(1, 0, false);
    Bubble({Entry(40, -1, 0, false)})->ShowStoryDialogue();
    // Setting the flag directly, instead of through ChangeState, leaves the current line on
    // screen. The refused message still clears the two waiting lines and ends the story run, so
    // when "We made it." expires the bubble closes without storing id 40.
    bubble->CanActive = false;
    bubble->ShowMessage("Psst.", "Mira", TutorialDialogPosition::Top);
    EXPECT_EQ(bubble->QueuedCount(), 0u);
    EXPECT_EQ(Line(), "We made it.");
    bubble->CanActive = true;
    RunFor(2.0f, kFrame);
    EXPECT_FALSE(Up());
    EXPECT_FALSE(HasSeen(40));
}

TEST_F(ShortDialogueTest, QueuedLinesShowAtTheBottomWhateverTheyWereSentWith) {
    Bubble();
    // With the bubble idle the line is shown directly and its own position counts. "Second"
    // arrives while it is up, so it goes through the queue, and its Mid is replaced by the bottom
    // alignment.
    bubble->ShowMessage("First", "Hero", TutorialDialogPosition::Top);
    EXPECT_EQ(bubble->DescriptionGroup->childAlignment, eng::TextAnchor::UpperCenter);
    bubble->ShowMessage("Second", "Hero", TutorialDialogPosition::Mid);
    RunFor(2.0f, kFrame);
    EXPECT_EQ(Line(), "Second");
    EXPECT_EQ(bubble->DescriptionGroup->childAlignment, eng::TextAnchor::LowerCenter);
    RunFor(2.0f, kFrame);
    // By now 4 s have passed and the bubble has closed, so this line is shown directly and Mid is
    // honoured. The empty sprite reference selects the default portrait.
    bubble->ShowMessage("Third", eng::Ref<eng::Sprite>(), TutorialDialogPosition::Mid);
    EXPECT_EQ(bubble->DescriptionGroup->childAlignment, eng::TextAnchor::MiddleCenter);
    EXPECT_EQ(Portrait(), "Default");
}

TEST_F(ShortDialogueTest, TheBubblePopsInWhenItAppearsOrTheSpeakerChanges) {
    Bubble();
    // The pop-in scales the parents of the text and the portrait, not the components' own
    // transforms.
    eng::Transform& lineHolder = *bubble->DescriptionWithCharacter->transform().parent();
    eng::Transform& portraitHolder = *bubble->CharacterImage->transform().parent();
    bubble->ShowMessage("One", "Hero", TutorialDialogPosition::Bottom);
    EXPECT_EQ(lineHolder.localScale(), eng::Vector3(0, 0, 0));
    EXPECT_EQ(portraitHolder.localScale(), eng::Vector3(0, 0, 0));
    // The portrait grows from 0 to 1 during the first 0.3 s while the text is still waiting. The
    // text then grows during the next 0.3 s and is at full size at 0.6 s.
    RunFor(0.3f, kFrame);
    EXPECT_EQ(lineHolder.localScale(), eng::Vector3(0, 0, 0));  // 0.3 s delay
    EXPECT_EQ(portraitHolder.localScale(), eng::Vector3(1, 1, 1));
    RunFor(0.3f, kFrame);
    EXPECT_EQ(lineHolder.localScale(), eng::Vector3(1, 1, 1));
    RunFor(1.4f, kFrame);  // 2 s: the line has gone and the bubble with it
    // The speaker is the same as for "One", but the bubble had closed in between, so it pops in
    // again.
    bubble->ShowMessage("Two", "Hero", TutorialDialogPosition::Bottom);
    EXPECT_EQ(lineHolder.localScale(), eng::Vector3(0, 0, 0));
    RunFor(1.0f, kFrame);
    bubble->ShowMessage("Three", "Hero", TutorialDialogPosition::Bottom);  // queued behind "Two"
    RunFor(1.0f, kFrame);  // "Three" follows with the same speaker while the bubble is up
    EXPECT_EQ(Line(), "Three");
    EXPECT_EQ(lineHolder.localScale(), eng::Vector3(1, 1, 1));
    EXPECT_EQ(portraitHolder.localScale(), eng::Vector3(1, 1, 1));
}

// ---- triggers ----

class ShortDialogueTriggerTest : public ShortDialogueTest {
protected:
    // The trigger is configured while inactive because activation is when it reads the table: the
    // line lists are filled by the time this returns. Tests that want shorter lists therefore cut
    // them afterwards.
    ShortDialogueTrigger* Trigger(int tutorialId, bool onVisible = false, int specificStory = -1) {
        eng::GameObject* holder = MakeObject("Trigger");
        holder->SetActive(false);
        ShortDialogueTrigger* t = holder->AddComponent<ShortDialogueTrigger>();
        t->TutorialId = tutorialId;
        t->TriggerOnVisible = onVisible;
        t->SpecificStory = specificStory;
        t->ReadFromCSV = true;
        t->ShortDialogueAsset = Csv(kThreeLines);
        holder->SetActive(true);
        return t;
    }
    // Makes a new body per call, so repeated contacts in a test come from different objects that
    // share a tag.
    eng::Collider2D& Body(const std::string& tag) {
        eng::GameObject* g = MakeObject(tag + " Body");
        g->tag = tag;
        return *g->AddComponent<eng::BoxCollider2D>();
    }
};

TEST_F(ShortDialogueTriggerTest, AnAreaTriggerSendsOnceToThePlayerAndStoresItsIdAtOnce) {
    Bubble();
    ShortDialogueTrigger* t = Trigger(12);
    EXPECT_EQ(t->DialogueStates.size(), 3u);
    t->OnTriggerEnter2D(Body("Untagged"));
    EXPECT_FALSE(Up());
    t->OnTriggerEnter2D(Body("Player"));
    EXPECT_TRUE(Up());
    EXPECT_EQ(Line(), "We made it.");
    EXPECT_EQ(bubble->QueuedCount(), 2u);
    // The id is stored on contact while two lines are still waiting, unlike a story entry, whose
    // id waits for the last line to go.
    EXPECT_TRUE(HasSeen(12));
    // Had the trigger sent its three lines again, the queue would have grown from 2 to 5.
    t->OnTriggerEnter2D(Body("Player"));
    EXPECT_EQ(bubble->QueuedCount(), 2u);
}

TEST_F(ShortDialogueTriggerTest, ASeenTriggerNeverSendsAndLeavingStillDeactivatesIt) {
    Bubble();
    Seen().push_back(12);
    ShortDialogueTrigger* t = Trigger(12);
    eng::Collider2D& player = Body("Player");
    t->OnTriggerEnter2D(player);
    EXPECT_FALSE(Up());
    // The trigger counts as used although nothing was sent, and leaving the area then switches its
    // object off.
    EXPECT_TRUE(t->HasTriggered());
    t->OnTriggerExit2D(player);
    EXPECT_FALSE(t->gameObject().activeSelf());
}

TEST_F(ShortDialogueTriggerTest, ASilencedBubbleOrNoneGetsNothingAndTheTriggerStaysReady) {
    ShortDialogueTrigger* t = Trigger(12);
    // No bubble exists at this point. The trigger is not used up by that, nor by the silenced
    // bubble below, so the third contact still sends. It also finds a bubble created after itself.
    t->OnTriggerEnter2D(Body("Player"));
    EXPECT_FALSE(t->HasTriggered());
    Bubble()->ChangeState(false);
    t->OnTriggerEnter2D(Body("Player"));
    EXPECT_FALSE(t->HasTriggered());
    EXPECT_FALSE(HasSeen(12));
    bubble->ChangeState(true);
    t->OnTriggerEnter2D(Body("Player"));
    EXPECT_TRUE(t->HasTriggered());
}

TEST_F(ShortDialogueTriggerTest, AnOnVisibleTriggerKeepsToItsStoryStepAnAreaTriggerDoesNot) {
    Bubble();
    // The trigger asks for step 5. At step 4 becoming visible does nothing and does not use it up,
    // since the same call works once the step is reached.
    Manager()->ActivePlayerData.StoryProgression = 4;
    ShortDialogueTrigger* seen = Trigger(-1, true, 5);
    seen->OnBecameVisible();
    EXPECT_FALSE(Up());
    seen->OnTriggerEnter2D(Body("Player"));  // on-visible triggers ignore contacts
    EXPECT_FALSE(Up());
    Manager()->ActivePlayerData.StoryProgression = 5;
    seen->OnBecameVisible();
    EXPECT_TRUE(Up());
    EXPECT_TRUE(Seen().empty());  // a negative id is never stored

    // This one names step 9 while the story is at 5, yet contact fires it, because an area trigger
    // does not compare the step.
    ShortDialogueTrigger* area = Trigger(-1, false, 9);
    area->OnTriggerEnter2D(Body("Player"));
    EXPECT_TRUE(area->HasTriggered());
}

TEST_F(ShortDialogueTriggerTest, IndonesianLinesFallBackToEnglishWhereTheListIsShort) {
    eng::Localization::SetLanguage("Indonesian");
    Bubble();
    ShortDialogueTrigger* t = Trigger(-1);
    // Cutting the lists after activation leaves one translation and one speaker name for three
    // lines. At index 1 the text comes from the English list, and the missing name gives the
    // default portrait instead of Mira's.
    t->DialogueBahasaStates.resize(1);
    t->CharacterNameEachState.resize(1);
    t->OnTriggerEnter2D(Body("Player"));
    EXPECT_EQ(Line(), "Kita berhasil.");
    RunFor(2.0f, kFrame);
    EXPECT_EQ(Line(), "Stay close.");
    EXPECT_EQ(Portrait(), "Default");
}

TEST_F(ShortDialogueTriggerTest, ARandomRemarkPicksOneLineAndAOneTimeAreaGoesWhenLeft) {
    Bubble();
    eng::GameObject* holder = MakeObject("Remark");
    RandomShortDialogue* remark = holder->AddComponent<RandomShortDialogue>();
    remark->OneTime = true;
    remark->RandomDialogueList = {"A", "B", "C"};
    // Seeding, drawing once and seeding again predicts the remark's choice. This holds as long as
    // the remark's first draw uses the same range, 0 up to but excluding 3, and nothing else draws
    // in between.
    eng::Random::InitState(3);
    const int expected = eng::Random::Range(0, 3);
    eng::Random::InitState(3);
    eng::Collider2D& player = Body("Player");
    remark->OnTriggerEnter2D(player);
    EXPECT_EQ(Line(), remark->RandomDialogueList[static_cast<size_t>(expected)]);
    EXPECT_EQ(Portrait(), "Default");
    // Departure of a body without the player tag must leave the one-time area in place; the
    // player's departure removes it.
    remark->OnTriggerExit2D(Body("Untagged"));
    EXPECT_TRUE(holder->activeSelf());
    remark->OnTriggerExit2D(player);
    EXPECT_FALSE(holder->activeSelf());
}

}  // namespace
}  // namespace game::testing
