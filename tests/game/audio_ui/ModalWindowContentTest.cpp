/*
 * Checks the modal windows against the shipped content instead of hand-built objects. The fixture
 * loads the "Title Screen" scene and picks up the window manager living there. One test reads the
 * authored templates; the others open a window through Message, take it from lastSpawnedWindow and
 * look at what it shows or sounds. Where opening and closing matter, frames are stepped by hand,
 * because a window leaves the stack only some frames after it was pressed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/pool/Pool.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/audio/AudioSource.h"
#include "game/audio_ui/AudioManager.h"
#include "game/audio_ui/AudioSourceController.h"
#include "game/audio_ui/ModalWindowManager.h"
#include "tests/game/core/SaveFixture.h"

namespace {

using game::ModalWindow;
using game::ModalWindowManager;
using game::ModalWindowType;

// The shipped title screen holds the window service with its two window templates.
class ModalWindowContent : public game::testing::SaveFixture {
protected:
    ModalWindowContent() {
        eng::Application::SetContentRoot(SourceDir() / "content");
        eng::Settings::Load(SourceDir() / "content" / "settings.json");
        // Cleared after the settings are read, so the counts in the tests cover the scene load and
        // what follows it.
        log.Clear();
        // A constructor cannot use the fatal ASSERT_ macros, so a failed load is recorded here and
        // the test body still runs. That is why the tests check manager for null before they use
        // it.
        EXPECT_TRUE(eng::SceneManager::LoadScene("Title Screen"));
        Step(kDt);
        Step(kDt);
        manager = ModalWindowManager::TryGetInstance();
    }

    static constexpr float kDt = 0.025f;

    // The ASSERT_EQ leaves just this helper, not the calling test; it guards the two indexed reads
    // below it. The trace names the button in a failure message, since the same lines run for four
    // buttons of two templates.
    static void ExpectClosingBindings(const eng::Button& button, const char* what) {
        SCOPED_TRACE(what);
        ASSERT_EQ(button.onClick.GetPersistentEventCount(), 2);
        EXPECT_EQ(button.onClick.persistentCalls[0].method, "HideWindow");
        EXPECT_EQ(std::get<bool>(button.onClick.persistentCalls[0].argument), true);
        EXPECT_EQ(button.onClick.persistentCalls[1].method, "PlayCloseSfx");
    }

    ModalWindowManager* manager = nullptr;
};

TEST_F(ModalWindowContent, TheTitleScreenHoldsTheServiceWithItsTemplates) {
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->WindowCanvas.get(), nullptr);
    ASSERT_NE(manager->WindowCanvas->gameObject().GetComponent<eng::Canvas>(), nullptr);
    ASSERT_NE(manager->BlackPanel.get(), nullptr);
    EXPECT_FALSE(manager->BlackPanel->gameObject().activeSelf());
    EXPECT_EQ(manager->BlackPanel->gameObject().parent(), &manager->WindowCanvas->gameObject());
    EXPECT_TRUE(manager->EnableBackButton());

    for (ModalWindow* t : {manager->WindowPrefab.get(), manager->WindowWithIconPrefab.get()}) {
        ASSERT_NE(t, nullptr);
        SCOPED_TRACE(t->gameObject().name);
        EXPECT_FLOAT_EQ(t->AnimateDuration, 0.1f);
        EXPECT_EQ(t->OpeningEase, eng::Ease::InExpo);
        ASSERT_TRUE(t->Panel && t->TitleText && t->DescText && t->AmountText && t->CloseArea);
        ASSERT_TRUE(t->Button1 && t->Button2 && t->Button3);
        // The row is reached elsewhere as the parent of Button1, so the three buttons must share
        // that parent for one switch to hide them together.
        EXPECT_EQ(t->Button1->transform().parent(), t->Button2->transform().parent()) << "one button row";
        EXPECT_EQ(t->Button1->transform().parent(), t->Button3->transform().parent());
        ExpectClosingBindings(*t->Button1, "Button1");
        ExpectClosingBindings(*t->Button2, "Button2");
        ExpectClosingBindings(*t->Button3, "Button3");
        ExpectClosingBindings(*t->CloseArea, "CloseArea");
    }
    // The plain template leaves Icon null, while the other one needs the icon, its holder and a
    // default frame to fall back on.
    EXPECT_EQ(manager->WindowPrefab->Icon.get(), nullptr);
    ModalWindow* withIcon = manager->WindowWithIconPrefab.get();
    ASSERT_TRUE(withIcon->Icon && withIcon->IconHolder && withIcon->DefaultSpriteHolder);
    EXPECT_EQ(withIcon->DefaultSpriteHolder->name, "Frame - Default");
}

TEST_F(ModalWindowContent, AQuestionAsksAndAnswersOnce) {
    ASSERT_NE(manager, nullptr);
    int yes = 0;
    int no = 0;
    manager->Message("Are you sure?", "Are you sure you want to exit?", [&] { ++yes; }, [&] { ++no; }, nullptr,
                     ModalWindowType::YesNo, true);
    ModalWindow* w = manager->lastSpawnedWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->gameObject().parent(), &manager->WindowCanvas->gameObject());
    EXPECT_TRUE(manager->BlackPanel->gameObject().activeSelf());
    EXPECT_EQ(w->Button1->GetComponentInChildren<eng::Text>()->text(), "Yes");
    EXPECT_EQ(w->Button3->GetComponentInChildren<eng::Text>()->text(), "No");
    // A yes/no question uses the outer two buttons, so the middle one is switched off. No amount
    // was passed, which hides that label too.
    EXPECT_FALSE(w->Button2->gameObject().activeSelf());
    EXPECT_FALSE(w->AmountText->gameObject().activeSelf());
    EXPECT_FALSE(w->CloseArea->interactable());
    // Four frames of 0.025 s make up the 0.1 s of AnimateDuration, so the window is fully open
    // before it is pressed.
    for (int i = 0; i < 4; ++i) Step(kDt);

    w->Button1->Press();
    // The second press arrives while the window is closing and must not count, so yes ends at 1
    // and not 2.
    w->Button1->Press();
    // Closing takes four frames; the fifth is slack.
    for (int i = 0; i < 5; ++i) Step(kDt);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    EXPECT_TRUE(manager->ActiveModalWindowStack.empty());
    // The window can still be read here because closing hands it back to the pool instead of
    // destroying it.
    EXPECT_TRUE(eng::Pool::IsPooled(&w->gameObject()));
    EXPECT_FALSE(manager->BlackPanel->gameObject().activeSelf());
}

TEST_F(ModalWindowContent, ANoticeWithAnIconClosesByTheAreaAroundIt) {
    ASSERT_NE(manager, nullptr);
    eng::AssetBundle* icons = eng::AssetBundle::LoadFromFile("icon_general");
    ASSERT_NE(icons, nullptr);
    eng::Sprite* gold = icons->LoadAsset<eng::Sprite>("Icon - Gold");
    ASSERT_NE(gold, nullptr);

    // This form takes no actions: after the texts come the blackout flag, the icon and the amount.
    manager->Message("Reward", "You received gold.", true, gold, 500);
    ModalWindow* w = manager->lastSpawnedWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->Icon.get(), nullptr) << "the window with an icon";
    EXPECT_EQ(w->Icon->sprite().get(), gold);
    // No frame was passed, so the holder shows the template's default one.
    EXPECT_EQ(w->IconHolder->sprite().get(), w->DefaultSpriteHolder.get());
    EXPECT_TRUE(w->AmountText->gameObject().activeInHierarchy());
    EXPECT_EQ(w->AmountText->text(), "500");
    // With no buttons to press, the close area is the way out and has to accept taps.
    EXPECT_TRUE(w->CloseArea->interactable());
    for (int i = 0; i < 4; ++i) Step(kDt);

    w->CloseArea->Press();
    for (int i = 0; i < 5; ++i) Step(kDt);
    EXPECT_TRUE(manager->ActiveModalWindowStack.empty());
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

}  // namespace

namespace {

TEST_F(ModalWindowContent, WindowsSoundThroughTheAudioManagerOfTheTitleScreen) {
    ASSERT_NE(manager, nullptr);
    game::AudioManager* audio = game::AudioManager::TryGetInstance();
    ASSERT_NE(audio, nullptr);
    manager->Message("Notice", "Saved.", [] {}, nullptr, nullptr, ModalWindowType::Ok, true);
    // No frame is stepped after Message, so the sound must already have started within that call.
    ASSERT_NE(audio->lastSound(), nullptr);
    eng::AudioSource* source = audio->lastSound()->source();
    ASSERT_TRUE(source && source->clip());
    EXPECT_TRUE(source->isPlaying());
    // The shipped "Window Popup" sound has one clip of its own name.
    EXPECT_EQ(source->clip()->name, "Window Popup");
}

}  // namespace
