/*
 * Checks that the device back key presses the most recently enabled on-screen back button, and
 * that it does nothing while a window, a dialogue, a chapter card, a video or the manager's own
 * switch holds the screen. An enabled back button enters its Button in the manager's
 * ActiveBackEvent list and leaves it when disabled; a key press, seen during a frame step, goes to
 * the newest entry. The listener that MakeBackButton adds writes the button's name to pressed,
 * which shows who reacted and in what order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/InputSource.h"
#include "engine/platform/KeyCode.h"
#include "game/audio_ui/BackButton.h"
#include "game/story/DialogueManager.h"
#include "game/story/VideoHandler.h"
#include "tests/game/audio_ui/ModalWindowFixture.h"

namespace {

using eng::Button;
using eng::InputSource;
using eng::KeyCode;
using game::BackButton;
using game::DialogueEngine::DialogueManager;
using game::VideoHandler;

// Two on-screen back buttons, X and Y, on the screen below the windows.
class BackKey : public game::testing::ModalWindowFixture {
public:
    // For the arrangements of the table below.
    using eng::testing::RuntimeFixture::MakeObject;
    using game::testing::ModalWindowFixture::manager;

protected:
    // The Button comes before the BackButton, so it is there to be registered when the latter is
    // added. The listener captures the name by value because it runs long after this call has
    // returned. Two buttons made here lie on the same spot, which is harmless as the key goes by
    // registration and not by position.
    BackButton* MakeBackButton(const std::string& name) {
        eng::GameObject* g = Child(screenCanvas->gameObject(), name);
        Centred(*g, eng::Vector2(100, 100), eng::Vector2(-800, 400));
        g->AddComponent<eng::Image>();
        Button* button = g->AddComponent<Button>();
        button->onClick.AddListener([this, name] { pressed.push_back(name); });
        return g->AddComponent<BackButton>();
    }

    // One press of the device back key, seen in the next frame.
    void PressBack() {
        InputSource::PressKey(KeyCode::Escape);
        Step(kDt);
        // The release gets a frame of its own, so that a following call counts as a new press and
        // not as a key still held.
        InputSource::ReleaseKey(KeyCode::Escape);
        Step(kDt);
    }

    // Names in the order of their presses, filled by the buttons' listeners.
    std::vector<std::string> pressed;
};

TEST_F(BackKey, PressesTheNewestEnabledBackButton) {
    BackButton* x = MakeBackButton("X");
    BackButton* y = MakeBackButton("Y");
    PressBack();
    EXPECT_EQ(pressed, std::vector<std::string>{"Y"});

    y->gameObject().SetActive(false);
    // Disabling the object has to take Y out of the list; left there as the last entry, it would
    // swallow the next press.
    ASSERT_EQ(manager->ActiveBackEvent.size(), 1u);
    EXPECT_EQ(manager->ActiveBackEvent.back().get(), x->backButton());
    PressBack();
    EXPECT_EQ(pressed, (std::vector<std::string>{"Y", "X"}));

    // Enabled again, Y is the newest again.
    y->gameObject().SetActive(true);
    PressBack();
    EXPECT_EQ(pressed, (std::vector<std::string>{"Y", "X", "Y"}));
}

TEST_F(BackKey, AKeyHeldDownPressesOnce) {
    MakeBackButton("X");
    InputSource::PressKey(KeyCode::Escape);
    // The key is down for five frames but may act in one of them; reacting to the held state would
    // record X five times. The two frames after the release show that letting go is no press
    // either.
    Frames(5);
    InputSource::ReleaseKey(KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(pressed, std::vector<std::string>{"X"});
}

// One situation on the screen: arrange sets it up on the running fixture after the back button
// exists and before the key is pressed, and acts tells whether the button must still react.
struct HoldCase {
    const char* what;
    std::function<void(BackKey&)> arrange;
    bool acts;
};
// Lets the test framework print the label in place of the raw bytes of the struct.
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.what; }

class BackKeyHeld : public BackKey, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(BackKeyHeld, ActsOnlyWhenNothingElseHoldsTheScreen) {
    MakeBackButton("X");
    GetParam().arrange(*this);
    PressBack();
    EXPECT_EQ(pressed.size(), GetParam().acts ? 1u : 0u);
}

const HoldCase kHoldCases[] = {
    {"NothingInTheWay", [](BackKey&) {}, true},
    {"IdleDialogueAndVideo",
     [](BackKey& f) {
         // Both objects exist but are neither active nor playing. Their mere presence must not
         // block the key; the later rows switch on the states that do.
         f.MakeObject("DialogueManager")->AddComponent<DialogueManager>();
         f.MakeObject("VideoHandler")->AddComponent<VideoHandler>();
     },
     true},
    {"BackKeyEnabledAgain",
     [](BackKey& f) {
         // Switching off and on again must leave nothing behind that still blocks the key.
         f.manager->SetEnableBackButton(false);
         f.manager->SetEnableBackButton(true);
     },
     true},
    {"InformationWindowOpen", [](BackKey& f) { f.manager->Message("Notice", "Open."); }, false},
    {"QuestionOpen",
     [](BackKey& f) {
         f.manager->Message("Are you sure?", "Quit?", [] {}, [] {}, nullptr, game::ModalWindowType::YesNo);
     },
     false},
    {"BackKeySwitchedOff", [](BackKey& f) { f.manager->SetEnableBackButton(false); }, false},
    {"DialogueRunning",
     [](BackKey& f) { f.MakeObject("DialogueManager")->AddComponent<DialogueManager>()->SetIsActive(true); }, false},
    {"ChapterCardShown",
     [](BackKey& f) { f.MakeObject("DialogueManager")->AddComponent<DialogueManager>()->ActivateChapterInfo(true); },
     false},
    {"VideoPlaying",
     [](BackKey& f) { f.MakeObject("VideoHandler")->AddComponent<VideoHandler>()->SetIsPlaying(true); }, false},
};

// The labels become parts of test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, BackKeyHeld, ::testing::ValuesIn(kHoldCases),
                         [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.what); });

TEST_F(BackKey, ThereIsNothingToPressWithoutABackButton) {
    PressBack();
    EXPECT_TRUE(manager->ActiveModalWindowStack.empty()) << "the back key never opens or answers a window";
    EXPECT_EQ(screenTaps, 0);
}

TEST_F(BackKey, ABackButtonIsRegisteredWhileEnabledAndSoundsItsPress) {
    BackButton* x = MakeBackButton("X");
    Button* button = x->backButton();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(manager->ActiveBackEvent.size(), 1u);
    EXPECT_EQ(manager->ActiveBackEvent[0].get(), button);
    // One listener comes from MakeBackButton, the other from the BackButton itself. Disabling must
    // remove just its own, which is why the count falls to 1 below and not to 0.
    EXPECT_EQ(button->onClick.listenerCount(), 2) << "its own action and the press sound";

    x->SetEnabled(false);
    EXPECT_TRUE(manager->ActiveBackEvent.empty());
    EXPECT_EQ(button->onClick.listenerCount(), 1);

    x->SetEnabled(true);
    // The repeated call must change nothing: a second sound listener would make the count 3, and a
    // second list entry would outlive one removal.
    x->SetEnabled(true);
    EXPECT_EQ(manager->ActiveBackEvent.size(), 1u);
    EXPECT_EQ(button->onClick.listenerCount(), 2);
}

TEST_F(BackKey, AClickEventIsRegisteredOnceAndUnknownOnesAreNotRemoved) {
    BackButton* x = MakeBackButton("X");
    // X has been registered since it was created, so this is a duplicate.
    manager->AddBackEvent(*x->backButton());
    EXPECT_EQ(manager->ActiveBackEvent.size(), 1u);
    // This button has no BackButton beside it and was not added by hand, so removing it must leave
    // the entry of X alone.
    Button* stranger = MakeObject("Stranger")->AddComponent<Button>();
    manager->RemoveBackEvent(*stranger);
    EXPECT_EQ(manager->ActiveBackEvent.size(), 1u);
    PressBack();
    EXPECT_EQ(pressed, std::vector<std::string>{"X"});
}

TEST_F(BackKey, AButtonThatIsGoneIsNeverPressed) {
    MakeBackButton("X");
    // Y is the newest and would be the one pressed. With its Button gone, the press has to end up
    // at X instead of being lost.
    BackButton* y = MakeBackButton("Y");
    // The button goes, its back-button component stays enabled.
    eng::Destroy(y->backButton());
    Step(kDt);
    PressBack();
    EXPECT_EQ(pressed, std::vector<std::string>{"X"});
}

TEST_F(BackKey, APressedBackButtonMayOpenAWindow) {
    BackButton* x = MakeBackButton("X");
    // The window opens from within the press, while the key is still being handled. The second
    // press then meets an open window, so X stays recorded once.
    x->backButton()->onClick.AddListener([this] { manager->Message("Are you sure?", "Leave?", true); });
    PressBack();
    EXPECT_EQ(pressed, std::vector<std::string>{"X"});
    EXPECT_EQ(manager->ActiveModalWindowStack.size(), 1u);
    PressBack();  // now a window is open
    EXPECT_EQ(pressed, std::vector<std::string>{"X"});
}

}  // namespace
