/*
 * Takes the dialogue manager through the life of a dialogue: loading a script with its bundles,
 * the 1.2 s opening, typing, taps, holds, chaining, and the closing that reports to the story and
 * releases the bundles. Tests write their scripts to temporary content, step time in 0.1 s frames
 * and act as the player through CallNext or Interact. Timings are checked to the frame, and the
 * frame inside Next() counts towards them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/InputSource.h"
#include "engine/platform/Settings.h"
#include "game/audio_ui/AudioManager.h"
#include "game/core/AssetBundleHandler.h"
#include "tests/game/story/DialogueFixture.h"

namespace {

using eng::LogLevel;
using game::AssetBundleHandler;

class DialogueManagerTest : public game::testing::DialogueFixture {
protected:
    // Expected to be 4 while a script is held, one for each bundle name the fixture sets on the
    // manager, and 0 once it is let go.
    size_t LoadedBundles() { return AssetBundleHandler::Instance()->ActiveAssetBundleList.size(); }
    // Shown texts, one per frame, from now until the line is complete.
    std::vector<std::string> TypedFrames() {
        // The first entry is the text already showing at the call. The size limit ends the loop if
        // a line never completes.
        std::vector<std::string> shown{Shown()};
        while (dm->AnimatingText() && shown.size() < 100) {
            Step(kFrame);
            shown.push_back(Shown());
        }
        return shown;
    }
    // The player taps until the node goes on (completing a line still being typed first).
    void Next() {
        if (dm->AnimatingText()) dm->CallNext();
        dm->CallNext();
        Step(kFrame);
    }
};

TEST_F(DialogueManagerTest, HasDialogueLoadsOnlyWhenAskedAndFound) {
    Screen();
    Script("Intro", {Say("Hello")});
    EXPECT_FALSE(dm->HasDialogue("", true));
    // Without the load flag a non-empty name is accepted unchecked, so true here does not mean
    // that the script exists.
    EXPECT_TRUE(dm->HasDialogue("Nowhere", false));
    EXPECT_FALSE(dm->HasScript());
    EXPECT_EQ(LoadedBundles(), 0u);

    // A name the bundle lacks loads nothing and leaves no bundle behind.
    EXPECT_FALSE(dm->HasDialogue("Nowhere", true));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "DialogueManager: no dialogue script \"Nowhere\" in bundle \"dialogue\"; nothing is "
                             "loaded. Add the script or fix the name."));
    EXPECT_FALSE(dm->HasScript());
    EXPECT_EQ(LoadedBundles(), 0u);
    dm->Interact();  // nothing to start
    Step(kFrame);
    EXPECT_FALSE(dm->IsActive());

    EXPECT_TRUE(dm->HasDialogue("Intro", true));
    EXPECT_TRUE(dm->HasScript());
    EXPECT_EQ(dm->ActiveDialogue(), "Intro");
    EXPECT_EQ(LoadedBundles(), 4u);
    // This dialogue was never started, so no closing will release its bundles.
    dm->UnloadDialogue();
}

TEST_F(DialogueManagerTest, IsActiveRunsFromTheStartUntilTheClosingHasHeldBlackForOneSecond) {
    Screen();
    Story(R"({"0": "Intro", "1": "Later"})");
    Script("Intro", {Say("Hello")});
    ASSERT_TRUE(dm->HasDialogue("Intro", true));
    dm->Interact();
    EXPECT_TRUE(dm->IsActive());
    EXPECT_TRUE(dm->BlackScreenImage->gameObject().activeSelf());
    RunFor(1.1f, kFrame);
    EXPECT_FALSE(dm->Container->activeSelf());
    Step(kFrame);  // 1.2 s: the screen opens and the first letter is typed
    EXPECT_TRUE(dm->Container->activeSelf());
    EXPECT_EQ(Shown(), "H");
    // "H" is up and four letters remain at 0.1 s each, so the fifth frame completes the line and
    // shows the enter symbol.
    RunFor(0.5f, kFrame);
    EXPECT_EQ(Shown(), "Hello");
    EXPECT_TRUE(dm->EnterSymbol->activeSelf());
    EXPECT_TRUE(dm->WaitingForTap());

    dm->Interact();  // a running dialogue takes it as the tap
    // The closing takes 1.1 s from the tap. Until its last frame the dialogue is active and the
    // story unmoved; then the report, the unloading and the end of IsActive fall in one frame.
    RunFor(1.0f, kFrame);
    EXPECT_TRUE(dm->IsActive());
    EXPECT_EQ(Progression(), 0);
    Step(kFrame);
    EXPECT_FALSE(dm->IsActive());
    EXPECT_FALSE(dm->Container->activeSelf());
    EXPECT_EQ(Progression(), 1);
    EXPECT_FALSE(dm->HasScript());
    EXPECT_EQ(LoadedBundles(), 0u);
    EXPECT_TRUE(dm->BlackScreenImage->gameObject().activeSelf());
    // The black screen outlives IsActive and fades within 0.6 s, so an inactive dialogue does not
    // yet mean a clear view.
    RunFor(0.6f, kFrame);
    EXPECT_FALSE(dm->BlackScreenImage->gameObject().activeSelf());
}

TEST_F(DialogueManagerTest, FirstTapCompletesTheLineTheSecondGoesOn) {
    Screen();
    Script("Two", {Say("Hello"), Say("World")});
    Start("Two");
    EXPECT_EQ(Shown(), "H");
    dm->CallNext();
    EXPECT_EQ(Shown(), "Hello");
    EXPECT_FALSE(dm->AnimatingText());
    EXPECT_TRUE(dm->WaitingForTap());
    EXPECT_TRUE(dm->EnterSymbol->activeSelf());
    // A completed line waits for the player however long it takes.
    RunFor(1.0f, kFrame);
    EXPECT_EQ(dm->CurrentNode(), 0);
    EXPECT_EQ(Shown(), "Hello");

    dm->CallNext();
    Step(kFrame);
    EXPECT_EQ(dm->CurrentNode(), 1);
    EXPECT_EQ(Shown(), "W");
    EXPECT_FALSE(dm->EnterSymbol->activeSelf());
    // One tap completes "World" and the next starts the closing.
    dm->CallNext();
    dm->CallNext();
    RunFor(1.0f, kFrame);
    EXPECT_TRUE(dm->IsActive());
    Step(kFrame);
    EXPECT_FALSE(dm->IsActive());
}

TEST_F(DialogueManagerTest, IndonesianTakesTheSecondTextColumn) {
    eng::Localization::SetLanguage("Indonesian");
    Screen();
    Script("Intro", {Say("Hi")});
    Start("Intro");
    // The tap completes the line, so the whole of column 13 is compared, which Say fills with "ID
    // " and the text.
    dm->CallNext();
    EXPECT_EQ(Shown(), "ID Hi");
    dm->CallNext();
    RunFor(2.0f, kFrame);
}

TEST_F(DialogueManagerTest, TheTypewriterStepsOverFormatTags) {
    struct Case {
        std::string text;
        std::vector<std::string> frames;
    };
    // A step over a tag costs no frame: "<B>H" is the first frame, and "</B>" arrives together
    // with the space after it. The full text stands twice at the end because the line counts as
    // complete one frame after its last letter. The tags must be upper case, as "<b>A" shows.
    const std::vector<Case> cases = {
        {"<B>Hi</B> you", {"<B>H", "<B>Hi", "<B>Hi</B> ", "<B>Hi</B> y", "<B>Hi</B> yo", "<B>Hi</B> you",
                           "<B>Hi</B> you"}},
        // Words that are a lone italic tag are not typed; the full line appears at the end.
        {"<I> Wow </I>", {"W", "Wo", "Wow", "Wow ", "<I> Wow </I>"}},
        // Other markup is typed letter by letter.
        {"<b>A", {"<", "<b", "<b>", "<b>A", "<b>A"}},
    };
    Screen();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].text);
        const std::string name = "Tags " + std::to_string(i);
        Script(name, {Say(cases[i].text)});
        ASSERT_TRUE(dm->HasDialogue(name, true));
        dm->Interact();
        RunFor(1.2f, kFrame);
        EXPECT_EQ(TypedFrames(), cases[i].frames);
        dm->CallNext();
        // 1.1 s of closing and up to 0.6 s of black fade. The dialogue has to be over before the
        // next case, because Interact on a running one would count as a tap.
        RunFor(1.7f, kFrame);
        ASSERT_FALSE(dm->IsActive());
    }
}

TEST_F(DialogueManagerTest, TheBlipPlaysWhileTypingUnlessACueOrIllustrationPlays) {
    MakeObject("Audio Manager")->AddComponent<game::AudioManager>();
    Screen();
    Script("Blips", {Say("Hey"), Line({{7, "Gong"}, {12, "Cue"}}),
                     Line({{0, "Illust In"}, {1, "Forest"}, {4, "0.2"}}), Say("Caption")});
    Start("Blips");
    EXPECT_TRUE(dm->PlayingBlip());
    RunFor(0.3f, kFrame);
    EXPECT_EQ(Shown(), "Hey");
    EXPECT_FALSE(dm->PlayingBlip());

    dm->CallNext();
    Step(kFrame);
    // Naming a cue is enough to silence the blip; the fixture's audio bundle is empty, so there is
    // no "Gong" in it.
    EXPECT_EQ(Shown(), "C");
    EXPECT_FALSE(dm->PlayingBlip());
    RunFor(0.3f, kFrame);

    dm->CallNext();
    Step(kFrame);
    EXPECT_TRUE(dm->IllustrationMode());
    EXPECT_FALSE(dm->PlayingBlip());
    // The caption appears whole in its first frame instead of letter by letter. With 0.2 in column
    // 4 the line is complete 0.2 s later.
    EXPECT_EQ(dm->IllustrationText->text(), "Caption");
    EXPECT_FALSE(dm->DialoguePanel->activeSelf());
    EXPECT_FALSE(dm->EnterSymbol->activeSelf());
    RunFor(0.2f, kFrame);
    EXPECT_FALSE(dm->AnimatingText());
    EXPECT_FALSE(dm->EnterSymbol->activeSelf());  // never in illustration mode
    dm->CallNext();
    RunFor(1.7f, kFrame);
    // A script that ends in illustration mode leaves the panel hidden.
    EXPECT_FALSE(dm->IsActive());
    EXPECT_FALSE(dm->DialoguePanel->activeSelf());
}

TEST_F(DialogueManagerTest, ATapEndsTheOutDelaysButNotWaitOrLoad) {
    Screen();
    // Command rows count as nodes too: Reg is 0, "Out" is 3, Wait is 4, Load is 6 and "Loaded" is
    // 7, the numbers checked below.
    Script("Holds", {Line({{0, "Reg"}, {1, "Hero"}}), Line({{0, "Chara In"}, {1, "Hero"}, {2, "Left"}}),
                     Line({{0, "Chara Out"}, {1, "Hero"}, {11, "5"}}), Say("Out"),
                     Line({{0, "Wait"}, {1, "Hide"}, {4, "2"}}), Say("Waited"),
                     Line({{0, "Load"}, {4, "1"}, {11, "0.5"}}), Say("Loaded")});
    Start("Holds");
    EXPECT_EQ(dm->ActiveCharacters().count("Hero"), 1u);
    Step(kFrame);
    dm->CallNext();
    RunFor(0.3f, kFrame);  // the hold ends, then the 0.2 s fade
    EXPECT_TRUE(dm->ActiveCharacters().empty());
    EXPECT_EQ(Shown(), "O");

    Next();  // "Wait" starts: 2 s with the panel hidden
    EXPECT_FALSE(dm->DialoguePanel->activeSelf());
    dm->CallNext();
    // The tap just before is ignored: the panel stays hidden until the full 2 s have passed, and
    // the next line starts typing in the same frame it returns.
    RunFor(1.9f, kFrame);
    EXPECT_FALSE(dm->DialoguePanel->activeSelf());
    EXPECT_EQ(Shown(), "");
    Step(kFrame);
    EXPECT_TRUE(dm->DialoguePanel->activeSelf());
    EXPECT_EQ(Shown(), "W");

    Next();  // "Load": 0.5 s delay, then 1 s of black screen
    dm->CallNext();
    RunFor(0.4f, kFrame);
    EXPECT_FALSE(dm->BlackScreenImage->gameObject().activeSelf());
    Step(kFrame);
    EXPECT_TRUE(dm->BlackScreenImage->gameObject().activeSelf());
    // A tap under the black screen does not shorten it either; node 6 holds for the whole second.
    dm->CallNext();
    RunFor(0.9f, kFrame);
    EXPECT_EQ(dm->CurrentNode(), 6);
    Step(kFrame);
    EXPECT_EQ(dm->CurrentNode(), 7);
    EXPECT_EQ(Shown(), "L");
    RunFor(0.6f, kFrame);
    EXPECT_FALSE(dm->BlackScreenImage->gameObject().activeSelf());
    dm->CallNext();
    dm->CallNext();
    RunFor(1.7f, kFrame);
}

TEST_F(DialogueManagerTest, AChainReportsEachNameOnceAndReusesTheBundles) {
    Screen();
    game::StoryTracker* story = Story(R"({"0": "Part One", "1": "Part Two", "2": "Done"})");
    std::vector<bool> nextExistAtReport;
    // NextExist is recorded during the report because it is false again by the time Next()
    // returns.
    story->OnStoryChange.Add([&] { nextExistAtReport.push_back(dm->NextExist()); });
    Script("Part One", {Say("A"), Line({{0, "Next Dialogue"}, {1, "Part Two"}})});
    Script("Part Two", {Say("B")});
    Start("Part One");
    Next();
    // A chain reports the finished part at once, without the black hold of a closing, and keeps
    // the same four bundles for the next part.
    EXPECT_EQ(Progression(), 1);
    EXPECT_EQ(nextExistAtReport, std::vector<bool>{true});
    EXPECT_FALSE(dm->NextExist());
    EXPECT_TRUE(dm->IsActive());
    EXPECT_EQ(dm->ActiveDialogue(), "Part Two");
    EXPECT_EQ(LoadedBundles(), 4u);
    RunFor(1.2f, kFrame);  // the chained dialogue opens with its own black fade
    EXPECT_EQ(Shown(), "B");
    EXPECT_TRUE(dm->IsActive());
    Next();
    RunFor(1.0f, kFrame);
    EXPECT_EQ(Progression(), 2);
    EXPECT_FALSE(dm->IsActive());
    EXPECT_EQ(LoadedBundles(), 0u);
}

TEST_F(DialogueManagerTest, AChainToAMissingScriptClosesNormally) {
    Screen();
    Story(R"({"0": "Part One", "1": "Part Two"})");
    Script("Part One", {Say("A"), Line({{0, "Next Dialogue"}, {1, "Nowhere"}})});
    Start("Part One");
    Next();
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "DialogueManager: \"Part One\" chains to \"Nowhere\", which bundle \"dialogue\" does not "
                             "hold; the dialogue closes instead. Add the script or fix the name."));
    EXPECT_EQ(Progression(), 0);
    // The frame in Next() and these 0.9 s make 1.0 s, so one more frame ends the usual 1.1 s
    // closing. The story had to wait for it, since the failed chain reports nothing itself.
    RunFor(0.9f, kFrame);
    EXPECT_TRUE(dm->IsActive());
    Step(kFrame);
    EXPECT_FALSE(dm->IsActive());
    EXPECT_EQ(Progression(), 1);  // reported once, by the closing
    EXPECT_EQ(LoadedBundles(), 0u);
    // A further second shows that no late second report follows.
    RunFor(1.0f, kFrame);
    EXPECT_EQ(Progression(), 1);
}

TEST_F(DialogueManagerTest, ADialogueStartedByTheClosingReportRunsAsAChain) {
    Screen();
    game::StoryTracker* story = Story(R"({"0": "Part One", "1": "Part Two", "2": "Done"})");
    // A story-bound starter, as scene objects react to the story.
    story->OnStoryChange.Add([&] {
        // This runs inside the closing of "Part One", as the story moves from 0 to 1. The progress
        // check keeps it from starting "Part Two" again when that one reports in turn and the
        // story reaches 2.
        if (Progression() == 1 && dm->HasDialogue("Part Two", true)) dm->Interact();
    });
    Script("Part One", {Say("A")});
    Script("Part Two", {Say("B")});
    Start("Part One");
    Next();
    // The closing ends in this frame, but the listener has already started the next script, so the
    // manager must stay active and hold its bundles instead of finishing the shutdown.
    RunFor(1.0f, kFrame);
    EXPECT_EQ(Progression(), 1);
    EXPECT_TRUE(dm->IsActive());
    EXPECT_EQ(LoadedBundles(), 4u);
    EXPECT_EQ(dm->ActiveDialogue(), "Part Two");
    RunFor(1.2f, kFrame);
    EXPECT_TRUE(dm->IsActive());
    EXPECT_TRUE(dm->Container->activeSelf());
    EXPECT_EQ(Shown(), "B");
    Next();
    RunFor(1.0f, kFrame);
    EXPECT_EQ(Progression(), 2);
    EXPECT_FALSE(dm->IsActive());
    EXPECT_EQ(LoadedBundles(), 0u);
    RunFor(0.6f, kFrame);
    EXPECT_FALSE(dm->BlackScreenImage->gameObject().activeSelf());
}

TEST_F(DialogueManagerTest, ShowChapterHoldsUntilATap) {
    Screen();
    Script("Chapter", {Line({{0, "Show Chapter"}, {1, "1"}, {3, "Forest"}, {4, "Hutan"}}), Say("After")});
    Start("Chapter");
    // 3 s without a tap leave the script on the chapter node. One tap is enough to go on, as there
    // is no text to complete first.
    RunFor(3.0f, kFrame);
    EXPECT_EQ(dm->CurrentNode(), 0);
    EXPECT_TRUE(dm->WaitingForTap());
    dm->CallNext();
    Step(kFrame);
    EXPECT_EQ(dm->CurrentNode(), 1);
    EXPECT_EQ(Shown(), "A");
    dm->CallNext();
    dm->CallNext();
    RunFor(1.7f, kFrame);
}

TEST_F(DialogueManagerTest, AVideoNodePlaysAfterItsTextAndTheScriptGoesOn) {
    Screen();
    game::VideoHandler* video = MakeObject("Video")->AddComponent<game::VideoHandler>();
    video->AnimatedSceneNameList = {"AS - 01"};
    Script("Film", {Line({{0, "Video"}, {1, "AS - 01"}, {12, "Look"}}), Say("Next")});
    Start("Film");
    dm->CallNext();
    EXPECT_EQ(video->VideoName(), "");
    // The first tap completed "Look" and started no video. This second one starts it, and the
    // script types its next line in the same frame without waiting for the video to end.
    dm->CallNext();
    Step(kFrame);
    EXPECT_EQ(video->VideoName(), "AS - 01");
    EXPECT_TRUE(video->IsPlaying());  // a handler without a player only records the request
    EXPECT_EQ(Shown(), "N");
    dm->CallNext();
    dm->CallNext();
    RunFor(1.7f, kFrame);
}

TEST_F(DialogueManagerTest, DeveloperKeysTapAndSkipOnlyWhenSwitchedOn) {
    Screen();
    Script("Keys", {Line({{0, "Move By"}, {1, "Window"}, {2, "100"}, {4, "5"}}), Say("Hi"), Say("There")});
    Start("Keys");
    ASSERT_EQ(dm->ActiveTweenIds().size(), 1u);
    // With developer keys off, S must leave the 5 s move running.
    eng::InputSource::PressKey(eng::KeyCode::S);
    Step(kFrame);
    eng::InputSource::ReleaseKey(eng::KeyCode::S);
    Step(kFrame);
    EXPECT_EQ(dm->ActiveTweenIds().size(), 1u);  // a keyboard is the player's controller

    eng::Settings::SetDeveloperKeys(true);
    eng::InputSource::PressKey(eng::KeyCode::S);
    Step(kFrame);
    eng::InputSource::ReleaseKey(eng::KeyCode::S);
    // S ends the move at its target, x 100, long before its 5 s are up.
    EXPECT_TRUE(dm->ActiveTweenIds().empty());
    EXPECT_EQ(Local(*dm->DialoguePanel), eng::Vector3(100, 0, 0));
    RunFor(0.3f, kFrame);
    EXPECT_EQ(Shown(), "Hi");
    // N acts as a tap: "Hi" is already complete, so one press leads from node 1 to node 2.
    eng::InputSource::PressKey(eng::KeyCode::N);
    Step(kFrame);
    eng::InputSource::ReleaseKey(eng::KeyCode::N);
    Step(kFrame);
    EXPECT_EQ(dm->CurrentNode(), 2);
    // Switched off again because the setting is static and would otherwise carry over into later
    // tests.
    eng::Settings::SetDeveloperKeys(false);
    Next();
    Next();
    RunFor(1.7f, kFrame);
    EXPECT_FALSE(dm->IsActive());
}

}  // namespace
