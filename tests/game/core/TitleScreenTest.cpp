/*
 * Drives a title screen and a feedback window frame by frame and checks what taps, the back key
 * and the cloud button do to the scene loader, the modal windows and the input blocker. Both
 * fixtures build on CloudFixture and read the loader, window manager, load list and log that it
 * keeps. Their builders wire the component on an inactive object and activate it last, so the
 * fields are filled before the component comes alive. Saved flags and the sign-in state have to be
 * set before the cloud service is made, because its start depends on them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/InputSource.h"
#include "engine/platform/KeyCode.h"
#include "game/core/FeedbackHandler.h"
#include "game/core/TitleScreen.h"
#include "game/stages/StageData.h"
#include "game/stages/StageReference.h"
#include "tests/game/core/CloudFixture.h"

using namespace game;
using game::testing::CloudFixture;

namespace {

// Used where a test needs frames to pass but does not depend on their exact sum.
constexpr float kDt = 0.1f;
constexpr float kQuarter = 0.25f;  // exact in binary, and within the longest frame

// The title screen with its blocker, the window service, the scene loader and a save.
class TitleScreenTest : public CloudFixture {
protected:
    // The fixture owns the stage and the title screen gets a raw pointer to it, so the new-player
    // test can check the chosen stage by address.
    TitleScreenTest() {
        tutorial = std::make_unique<StageData>();
        tutorial->name = "Tutorial Stage";
        tutorial->StageId = -1;
    }

    // Puts together a title screen and leaves it running in title, with its blocker in blocker. A
    // second call in the same test points both members at the new objects, so the expectations
    // that follow look at the latest screen. With fileReady false the screen starts as if the save
    // files were still being prepared.
    TitleScreen* Title(bool fileReady = true) {
        eng::GameObject* holder = MakeObject("Title Screen");
        // The holder stays inactive while the fields are assigned, so the component does not start
        // with a null blocker or stage.
        holder->SetActive(false);
        title = holder->AddComponent<TitleScreen>();
        blocker = MakeObject("Input Blocker");
        title->InputBlocker = blocker;
        title->TutorialStageData = tutorial.get();
        title->FileReady = fileReady;
        holder->SetActive(true);
        return title;
    }

    // Whole frames of a quarter second.
    void Quarters(int n) {
        for (int i = 0; i < n; ++i) Step(kQuarter);
    }

    // The key is held for one frame and up for the next, so two calls in a row are two separate
    // presses and not one long hold.
    void PressBack() {
        eng::InputSource::PressKey(eng::KeyCode::Escape);
        Step(kDt);
        eng::InputSource::ReleaseKey(eng::KeyCode::Escape);
        Step(kDt);
    }

    // Sets up a returning player: the first-launch flag is already stored, so making the service
    // starts no automatic sign-in, and the platform reports the player as signed in. Both must
    // come before MakeCloud().
    void SignedIn() {
        eng::Prefs::SetInt(CloudSaveSystem::kFirstTimeKey, 1);
        eng::GameServices::SetSignedIn(true);
        MakeCloud();
    }

    std::unique_ptr<StageData> tutorial;
    TitleScreen* title = nullptr;
    eng::GameObject* blocker = nullptr;
};

// Five quarters and 0.15 s make 1.4 s, just under the 1.5 s a tap has to wait for. 0.15 has no
// exact binary form, hence the tolerance on the timer.
TEST_F(TitleScreenTest, ATapAtOnePointFourSecondsIsIgnored) {
    Title();
    Quarters(5);
    Step(0.15f);
    EXPECT_NEAR(title->delayTimer(), 1.4f, 1e-6f);
    title->GoToHome();
    EXPECT_FALSE(loader->IsLoading());
}

TEST_F(TitleScreenTest, ATapAtOnePointFiveSecondsStarts) {
    Title();
    Quarters(6);
    // Six exact quarters sum to exactly 1.5, so plain equality holds and the tap lands on the
    // limit itself, which already counts as late enough.
    EXPECT_EQ(title->delayTimer(), 1.5f);
    title->GoToHome();
    EXPECT_TRUE(loader->IsLoading());
}

TEST_F(TitleScreenTest, ATapBeforeTheFilesAreReadyIsIgnored) {
    Title(false);
    // Twelve quarters are 3 s, well past the tap delay, so only the missing files can be holding
    // the tap back.
    Quarters(12);
    title->GoToHome();
    EXPECT_FALSE(loader->IsLoading());
    title->ReadyToAccess(true);
    title->GoToHome();
    EXPECT_TRUE(loader->IsLoading());
}

// Story value 0 is the one that leads to the tutorial; 1 is the nearest value that must not, and
// 12 stands for a player further on.
TEST_F(TitleScreenTest, ANewPlayerGoesToTheTutorialStageAndAnyOtherHome) {
    struct Case {
        int story;
        const char* scene;
        bool tutorialChosen;
    };
    for (const Case& c : {Case{0, "Scene 03", true}, Case{1, "Home", false}, Case{12, "Home", false}}) {
        SCOPED_TRACE(c.story);
        // The chosen stage and the load list outlive a case, so both are emptied or the second
        // case would pass or fail on the first one's results.
        StageReference::ChoosenStageData.reset();
        loaded.clear();
        DataManager::Instance()->ActivePlayerData.StoryProgression = c.story;
        Title();
        Quarters(6);
        title->GoToHome();
        ASSERT_TRUE(RunUntil([&] { return !loaded.empty(); }, 10.0f));
        EXPECT_EQ(loaded.front(), c.scene);
        // Compared by address: the tutorial case must choose the very stage the screen was given,
        // and the others must choose none.
        EXPECT_EQ(StageReference::ChoosenStageData.get(), c.tutorialChosen ? tutorial.get() : nullptr);
        // The loader has to be idle again before the next case, because a tap during a load is
        // ignored.
        ASSERT_TRUE(RunUntil([&] { return !loader->IsLoading(); }, 10.0f));
    }
}

// Taps twice in the same frame and once a frame later. A single entry in the load list is not
// enough: the log must also lack the message about a running load, so the extra taps have to be
// dropped quietly. The story value is left as the fixture made it, which is why the load goes to
// the tutorial scene.
TEST_F(TitleScreenTest, ASecondTapDuringTheLoadIsIgnored) {
    Title();
    Quarters(6);
    title->GoToHome();
    title->GoToHome();
    Step(kDt);
    title->GoToHome();
    EXPECT_FALSE(logs.ContainsSubstring("a scene is already loading"));
    ASSERT_TRUE(RunUntil([&] { return !loader->IsLoading(); }, 10.0f));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded.front(), "Scene 03");
}

TEST_F(TitleScreenTest, TheBackKeyAsksBeforeQuittingAndOnlyOnce) {
    Title();
    PressBack();
    ASSERT_EQ(manager->ActiveModalWindowStack.size(), 1u);
    EXPECT_EQ(TopTitle(), "Are you sure?");
    EXPECT_EQ(TopText(), "Are you sure you want to exit?");
    PressBack();  // the open question takes the key
    EXPECT_EQ(manager->ActiveModalWindowStack.size(), 1u);
    // The first button is the confirming one; until it is invoked the application keeps running.
    Top()->Button1->onClick.Invoke();  // "Yes"
    EXPECT_TRUE(eng::Application::isQuitting());
}

// The blocker and the loadData flag go up in the same call as the tap, while the answer takes some
// frames. The blocker must come down even though there was nothing to load, or the screen would
// stay locked behind the message.
TEST_F(TitleScreenTest, TheCloudOfferWithoutACopySaysNotFoundAndTakesTheBlockerDown) {
    SignedIn();
    Title();
    EXPECT_FALSE(blocker->activeSelf());
    title->AuthenticateToLoad();
    EXPECT_TRUE(blocker->activeSelf());
    EXPECT_TRUE(title->loadData());
    Frames(3);
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_EQ(TopTitle(), "Not Found");
    EXPECT_EQ(TopText(), "Data not found. Load data cannot be processed.");
}

// The read has two stages, each given three frames: the first finds the copy and asks, the second
// runs after the confirming button and replaces the active player data. Money 4321 can only have
// come from the cloud copy.
TEST_F(TitleScreenTest, TheCloudOfferWithACopyAsksAndLoadsItInPlace) {
    SignedIn();
    PlayerData copy;
    copy.Money = 4321;
    copy.StoryProgression = 5;
    PutCloudCopy(copy.ToJson());
    Title();
    title->AuthenticateToLoad();
    Frames(3);
    EXPECT_EQ(TopTitle(), "Load Data");
    EXPECT_EQ(TopText(), "Are you sure you want to read the saved data?");
    Top()->Button1->onClick.Invoke();
    Frames(3);
    EXPECT_EQ(DataManager::Instance()->ActivePlayerData.Money, 4321);
    EXPECT_EQ(TopTitle(), "Load Successful");
    EXPECT_TRUE(loaded.empty());  // the title screen stays
}

// The tap comes while the service is busy with its own first-launch sign-in. It is turned away at
// once with a log line, the blocker is down again in the same call, and no second sign-in is
// requested. After the sign-in has ended the same button works as usual.
TEST_F(TitleScreenTest, ACloudTapDuringTheAutomaticSignInTakesTheBlockerDown) {
    // Without the stored flag MakeCloud() counts as a first launch and begins to sign in; this
    // must be cleared before the service is made.
    eng::Prefs::DeleteKey(CloudSaveSystem::kFirstTimeKey);
    CloudSaveSystem* cloud = MakeCloud();  // the first launch signs in by itself
    ASSERT_TRUE(cloud->authenticating());
    Title();
    title->AuthenticateToLoad();
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_TRUE(logs.Contains("A sign-in is already in progress; the cloud copy can be read once it is done"));
    EXPECT_FALSE(logs.ContainsSubstring("Ignoring repeated call"));
    Frames(3);
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_TRUE(cloud->Authenticated());
    title->AuthenticateToLoad();  // signed in now: the offer runs
    EXPECT_TRUE(blocker->activeSelf());
    Frames(3);
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_EQ(TopTitle(), "Not Found");
}

// The first-launch flag is set but nobody is signed in, so the tap itself starts the sign-in, and
// that is made to fail.
TEST_F(TitleScreenTest, AFailedSignInTakesTheBlockerDown) {
    eng::Prefs::SetInt(CloudSaveSystem::kFirstTimeKey, 1);
    eng::GameServices::SetSignInSucceeds(false);
    MakeCloud();
    Title();
    title->AuthenticateToLoad();
    EXPECT_TRUE(blocker->activeSelf());
    Frames(2);
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_EQ(TopTitle(), "Sign In Failed");
}

// MakeCloud() is not called here, so there is no service that could answer and later take the
// blocker down; neither the blocker nor the flag may go up.
TEST_F(TitleScreenTest, WithoutACloudServiceTheCloudButtonDoesNothing) {
    Title();
    title->AuthenticateToLoad();
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_FALSE(title->loadData());
}

// --- the feedback window ---

class FeedbackTest : public CloudFixture {
protected:
    // Builds a handler that reacts to story values 3 and 7, with its window closed. Each call
    // makes a new handler with its own parent object.
    FeedbackHandler* Feedback() {
        eng::GameObject* holder = MakeObject("Feedback");
        holder->SetActive(false);
        FeedbackHandler* f = holder->AddComponent<FeedbackHandler>();
        parent = Child(*holder, "Feedback Parent");
        f->FeedbackParent = parent;
        f->FeedbackWindow = Centred(*Child(*parent, "Window"), eng::Vector2(600, 400), eng::Vector2(0, 0));
        f->DescriptionText = Label(*parent, "Description");
        f->StoryList = {3, 7};
        // Assigned before activation, so that a configured link can still replace it when the
        // handler starts.
        f->SurveyURL = "https://example.org/survey";
        parent->SetActive(false);
        holder->SetActive(true);
        return f;
    }
    eng::GameObject* parent = nullptr;
};

// Value 4 is not in the list and opens nothing. Value 7 is then tried twice to show that a window
// shown once is not used up.
TEST_F(FeedbackTest, OpensOnlyForListedStoryValuesAndEachTime) {
    FeedbackHandler* f = Feedback();
    f->CheckFeedback(4);
    EXPECT_FALSE(parent->activeSelf());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        f->CheckFeedback(7);
        EXPECT_TRUE(parent->activeSelf());
        EXPECT_EQ(f->DescriptionText->text(), "Enjoying our game? Please support us by give us feedback!");
        // The window grows from height scale 0 to 1, and 0.3 s in steps of 0.05 s is enough for it
        // to finish.
        EXPECT_FLOAT_EQ(f->FeedbackWindow->transform().localScale().y, 0.0f);
        RunFor(0.3f, 0.05f);
        EXPECT_FLOAT_EQ(f->FeedbackWindow->transform().localScale().y, 1.0f);
        f->HideFeedback();
        // Hiding plays the closing animation first; the parent goes inactive only after it, so it
        // is still active right after the call.
        EXPECT_TRUE(parent->activeSelf());
        RunFor(0.3f, 0.05f);
        EXPECT_FALSE(parent->activeSelf());
    }
}

// The closing animation is interrupted after 0.1 s. If its end still took effect, it would switch
// the parent off within 0.3 s of the hide; the 0.5 s that follow run past that moment.
TEST_F(FeedbackTest, ReopeningWhileItClosesKeepsItOpen) {
    FeedbackHandler* f = Feedback();
    f->CheckFeedback(3);
    RunFor(0.3f, 0.05f);
    f->HideFeedback();
    RunFor(0.1f, 0.05f);
    f->CheckFeedback(3);
    RunFor(0.5f, 0.05f);
    EXPECT_TRUE(parent->activeSelf());
    EXPECT_FLOAT_EQ(f->FeedbackWindow->transform().localScale().y, 1.0f);
}

TEST_F(FeedbackTest, TheSurveyLinkOpensOnlyWhenItIsHttpOrHttps) {
    FeedbackHandler* f = Feedback();
    // A good link is opened first, so that the refused ones can be recognised by the last opened
    // address staying the same.
    f->OpenSurvey();
    EXPECT_EQ(eng::Application::lastOpenedURL(), "https://example.org/survey");
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/x"}) {
        SCOPED_TRACE(bad);
        f->SurveyURL = bad;
        f->OpenSurvey();
        EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning,
                                  std::string("OpenURL refused: '") + bad + "' is not an http or https link"));
        EXPECT_EQ(eng::Application::lastOpenedURL(), "https://example.org/survey");
    }
}

// The setting is read when a handler starts, so a second handler is built after the setting has
// been stored; the authored link applies only while there is none.
TEST_F(FeedbackTest, TheLinkIsTheSettingWhenThatIsSet) {
    EXPECT_EQ(Feedback()->SurveyURL, "https://example.org/survey");
    eng::Settings::SetConfig(FeedbackHandler::kSurveyURLKey, "https://example.org/configured");
    EXPECT_EQ(Feedback()->SurveyURL, "https://example.org/configured");
}

}  // namespace
