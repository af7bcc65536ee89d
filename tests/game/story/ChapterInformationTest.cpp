/*
 * Steps the chapter card through its timed show and hide sequences and checks what is visible at
 * exact moments. The fixture wires a ChapterInformation to plain images and labels, and the tests
 * call ShowChapterInfo() or HideInfo() and then advance time in fixed frames. A show fades a panel
 * in, switches the card on behind it, fades the panel out and lets the card take taps at the end.
 * A hide can come at any point of this, and a second show starts it all over.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/story/ChapterInformation.h"
#include "tests/game/GameFixture.h"

namespace game::testing {
namespace {

using DialogueEngine::ChapterInformation;

// Frames of 0.1 s: the card's 1.6 s and 2.1 s waits end on exact frames.
constexpr float kFrame = 0.1f;

// The card's parts are real scene objects, so visibility is read from their active flags and the
// fade from the panel's alpha.
class ChapterInformationTest : public GameFixture {
protected:
    // The root is inactive until every part is assigned, because switching it on makes the card
    // hide its parts and needs them to be there.
    ChapterInformationTest() {
        eng::GameObject* root = MakeObject("Chapter");
        root->SetActive(false);
        card = root->AddComponent<ChapterInformation>();
        card->Background = Part<eng::Image>(*root, "Background");
        card->ChapterNumberStartText = Part<eng::Text>(*root, "Number Start");
        card->ChapterNameStartText = Part<eng::Text>(*root, "Name Start");
        card->ChapterNumberEndText = Part<eng::Text>(*root, "Number End");
        card->ChapterNameEndText = Part<eng::Text>(*root, "Name End");
        card->EndText = Part<eng::Text>(*root, "End");
        card->LoadingPanel = Part<eng::Image>(*root, "Loading");
        root->SetActive(true);
    }

    // Makes an object of its own for the part, places it under the parent and returns the
    // component, so the object can be reached through it.
    template <class T>
    T* Part(eng::GameObject& parent, const std::string& name) {
        eng::GameObject* go = MakeObject(name);
        go->transform().SetParent(&parent.transform());
        return go->AddComponent<T>();
    }

    // Looks at the object's own active flag, not at its parents or its alpha. A panel faded to 0
    // therefore still counts as shown.
    static bool Shown(const eng::Component& c) { return c.gameObject().activeSelf(); }
    // The fade is read from the cross-fade alpha, which is separate from the colour of the image.
    float PanelAlpha() const { return card->LoadingPanel->crossFadeAlpha(); }

    ChapterInformation* card = nullptr;
};

// There is no call in the body because the constructor has already switched the root on, and that
// alone must hide the parts.
TEST_F(ChapterInformationTest, EnablingHidesEveryPart) {
    EXPECT_FALSE(Shown(*card->Background));
    EXPECT_FALSE(Shown(*card->ChapterNumberStartText));
    EXPECT_FALSE(Shown(*card->EndText));
    EXPECT_FALSE(Shown(*card->LoadingPanel));
}

TEST_F(ChapterInformationTest, TheStartCardRevealsBehindThePanelAndTakesTapsAfterAbout3Point7Seconds) {
    // Gives the end label a text of its own, to prove later that a start card leaves it alone.
    card->ChapterNumberEndText->SetText("old end");
    card->ShowChapterInfo("Chapter 1", "The Oath", false);
    EXPECT_TRUE(Shown(*card->LoadingPanel));
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
    // Half the alpha after 0.3 s fits a fade of 0.6 s. The panel is then opaque well before the
    // card appears at 1.6 s.
    RunFor(0.3f, kFrame);
    EXPECT_NEAR(PanelAlpha(), 0.5f, 1e-4f);
    RunFor(1.2f, kFrame);  // 1.5 s
    EXPECT_FALSE(Shown(*card->Background));
    Step(kFrame);  // 1.6 s: the card is behind the opaque panel
    EXPECT_TRUE(Shown(*card->Background));
    // The card is visible but does not catch taps yet. That waits for the end of the sequence at
    // 1.6 + 2.1 = 3.7 s.
    EXPECT_FALSE(card->Background->raycastTarget);
    EXPECT_EQ(card->ChapterNumberStartText->text(), "Chapter 1");
    EXPECT_EQ(card->ChapterNameStartText->text(), "The Oath");
    EXPECT_TRUE(Shown(*card->ChapterNumberStartText));
    EXPECT_TRUE(Shown(*card->ChapterNameStartText));
    // The other variant keeps what it had.
    EXPECT_FALSE(Shown(*card->ChapterNumberEndText));
    EXPECT_FALSE(Shown(*card->EndText));
    EXPECT_EQ(card->ChapterNumberEndText->text(), "old end");
    RunFor(0.6f, kFrame);  // 2.2 s: the panel has faded away
    EXPECT_NEAR(PanelAlpha(), 0.0f, 1e-4f);
    RunFor(1.4f, kFrame);  // 3.6 s
    // The panel is fully transparent by now, yet its object stays active until the last frame of
    // the sequence.
    EXPECT_TRUE(Shown(*card->LoadingPanel));
    EXPECT_FALSE(card->Background->raycastTarget);
    EXPECT_TRUE(card->IsRunning());
    Step(kFrame);  // 3.7 s
    EXPECT_FALSE(Shown(*card->LoadingPanel));
    EXPECT_TRUE(card->Background->raycastTarget);
    EXPECT_FALSE(card->IsRunning());
}

TEST_F(ChapterInformationTest, TheEndCardShowsOnlyTheEndLabelsAndLeavesTheStartOnesAsTheyWere) {
    // The start label is given a text and switched on by hand, so the test can tell "left as it
    // was" from "hidden". The start name is not touched and stays hidden.
    card->ChapterNumberStartText->SetText("kept");
    card->ChapterNumberStartText->gameObject().SetActive(true);
    card->ShowChapterInfo("Chapter 2", "Home Again", true);
    RunFor(1.6f, kFrame);
    EXPECT_EQ(card->ChapterNumberEndText->text(), "Chapter 2");
    EXPECT_EQ(card->ChapterNameEndText->text(), "Home Again");
    EXPECT_TRUE(Shown(*card->ChapterNumberEndText));
    EXPECT_TRUE(Shown(*card->ChapterNameEndText));
    EXPECT_TRUE(Shown(*card->EndText));
    EXPECT_TRUE(Shown(*card->ChapterNumberStartText));
    EXPECT_EQ(card->ChapterNumberStartText->text(), "kept");
    EXPECT_FALSE(Shown(*card->ChapterNameStartText));
}

TEST_F(ChapterInformationTest, HidingMidShowFadesThePanelFromWhereItWasAndHidesItWithTheTexts) {
    // Counts the event, which must be raised once inside HideInfo() itself, before any frame of
    // the fade-out.
    int deactivated = 0;
    card->OnChapterInfoDeactivate.AddListener([&] { ++deactivated; });
    card->ShowChapterInfo("Chapter 1", "The Oath", false);
    RunFor(0.3f, kFrame);
    card->HideInfo();
    EXPECT_EQ(deactivated, 1);
    EXPECT_NEAR(PanelAlpha(), 0.5f, 1e-4f);
    RunFor(0.3f, kFrame);
    // The fade-out starts from the 0.5 reached so far, not from 1. Half of its 0.6 s leaves 0.5 /
    // 2 = 0.25.
    EXPECT_NEAR(PanelAlpha(), 0.25f, 1e-4f);
    EXPECT_TRUE(Shown(*card->LoadingPanel));
    RunFor(0.3f, kFrame);  // 0.6 s after the hide
    EXPECT_FALSE(Shown(*card->LoadingPanel));
    EXPECT_FALSE(Shown(*card->Background));
    EXPECT_FALSE(Shown(*card->ChapterNumberStartText));
    // The cancelled show never comes back.
    RunFor(4.0f, kFrame);
    EXPECT_FALSE(Shown(*card->Background));
    EXPECT_FALSE(Shown(*card->ChapterNameStartText));
}

// Here the show has run to its end, so the panel is already off when the hide begins. The
// background stays for 0.5 s, goes on the next frame and stops catching taps.
TEST_F(ChapterInformationTest, HidingAShownCardClearsItAfterPointSixSeconds) {
    card->ShowChapterInfo("Chapter 1", "The Oath", false);
    RunFor(3.7f, kFrame);
    card->HideInfo();
    RunFor(0.5f, kFrame);
    EXPECT_TRUE(Shown(*card->Background));
    Step(kFrame);
    EXPECT_FALSE(Shown(*card->Background));
    EXPECT_FALSE(card->Background->raycastTarget);
    EXPECT_FALSE(Shown(*card->ChapterNumberStartText));
    EXPECT_FALSE(Shown(*card->ChapterNameStartText));
    EXPECT_FALSE(Shown(*card->LoadingPanel));
}

// The second show starts at 1.0 s, so its card is due at 1.0 + 1.6 = 2.6 s. Checking at 2.5 s
// proves that the first show's wait was dropped, and the text that appears is the second one's.
TEST_F(ChapterInformationTest, ASecondShowRestartsFromThePanelFadeIn) {
    card->ShowChapterInfo("Chapter 1", "The Oath", false);
    RunFor(1.0f, kFrame);
    card->ShowChapterInfo("Chapter 2", "Home Again", false);
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
    RunFor(1.5f, kFrame);  // 2.5 s: the first show would have revealed at 1.6 s
    EXPECT_FALSE(Shown(*card->Background));
    Step(kFrame);
    EXPECT_TRUE(Shown(*card->Background));
    EXPECT_EQ(card->ChapterNumberStartText->text(), "Chapter 2");
}

}  // namespace
}  // namespace game::testing
