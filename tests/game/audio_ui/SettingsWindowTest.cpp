/*
 * Checks how a settings window passes volumes between its sliders and the game manager, animates
 * its panel while time is stopped, and announces a language change. The fixture wires everything
 * under an inactive root, so a test first makes the manager if it wants one, then activates root,
 * and only then opens the window. A slider change travels through a persistent call on root to a
 * volume operation and on to the manager; enabling and opening copy the volumes the other way. The
 * engine services are global, so the fixture clears their state around each test.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Slider.h"
#include "game/audio_ui/SettingsWindow.h"
#include "game/core/GameManager.h"
#include "tests/game/audio_ui/ModalWindowFixture.h"

namespace {

using game::GameManager;
using game::SettingsWindow;

// The settings window as a screen authors it over the message window service: the window
// object with its panel and two sliders whose change events call the volume operations.
// The game manager is made only when a test asks, and its save record lives in the temp
// data folder.
class SettingsWindowTest : public game::testing::ModalWindowFixture {
protected:
    SettingsWindowTest() {
        eng::Settings::Load(ContentDir() / "settings.json");
        eng::GameServices::Reset();
        eng::Files::Testing::Reset();
        eng::Prefs::Open(dataDir / "prefs.json");
        eng::Localization::Reset();

        root = MakeObject("Settings");
        // Root stays inactive while the panel, window and slider fields are filled in, because
        // enabling the component already writes to the sliders.
        root->SetActive(false);
        settings = root->AddComponent<SettingsWindow>();
        window = Child(*root, "Setting Window");
        Stretch(*window);
        eng::GameObject* panel = Child(*window, "Panel");
        settings->SettingsPanel = Centred(*panel, eng::Vector2(600, 400), eng::Vector2(0, 0));
        settings->SettingWindow = window;
        settings->MusicVolumeSlider = MakeSlider(*panel, "Music Slider", "ChangeMusicVolume");
        settings->SfxVolumeSlider = MakeSlider(*panel, "Sfx Slider", "ChangeSfxVolume");
        window->SetActive(false);
    }
    // Shuts the runtime down first, while preferences, files and settings are still in place for
    // whatever it tears down. The time scale goes back to 1 because the paused test leaves it at
    // 0, which would stop game time for tests run later in the same process.
    ~SettingsWindowTest() override {
        ShutdownRuntime();
        eng::Prefs::Close();
        eng::Files::Testing::Reset();
        eng::GameServices::Reset();
        eng::Settings::Reset();
        eng::Localization::Reset();
        eng::Time::SetTimeScale(1.0f);
    }

    // The call names its target method by string, so a renamed volume operation still compiles and
    // only shows up as a volume that no longer follows its slider.
    eng::Slider* MakeSlider(eng::GameObject& parent, const std::string& name, const std::string& method) {
        eng::GameObject* g = Child(parent, name);
        Centred(*g, eng::Vector2(400, 40), eng::Vector2(0, 0));
        auto* slider = g->AddComponent<eng::Slider>();
        slider->onValueChanged.persistentCalls.push_back(
            eng::PersistentCall{eng::Ref<eng::Object>(root), "SettingsWindow", method, {}, true});
        return slider;
    }

    // Instance makes the manager when there is none, so call this before activating root if the
    // sliders should pick the volumes up on enabling.
    GameManager* Game(float music, float sfx) {
        GameManager* g = GameManager::Instance();
        g->SetMusicVolume(music);
        g->SetSfxVolume(sfx);
        return g;
    }

    float PanelY() const { return settings->SettingsPanel->transform().localScale().y; }

    eng::GameObject* root = nullptr;
    eng::GameObject* window = nullptr;
    SettingsWindow* settings = nullptr;
};

TEST_F(SettingsWindowTest, EnablingShowsTheGlobalVolumesOnTheSliders) {
    GameManager* g = Game(0.4f, 0.7f);
    root->SetActive(true);
    EXPECT_FLOAT_EQ(settings->MusicVolumeSlider->value(), 0.4f);
    EXPECT_FLOAT_EQ(settings->SfxVolumeSlider->value(), 0.7f);
    // Writing the same values back leaves them as they were.
    EXPECT_FLOAT_EQ(g->MusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(g->SfxVolume(), 0.7f);
}

TEST_F(SettingsWindowTest, MovingASliderSetsItsVolumeAtOnceAndReopeningShowsIt) {
    GameManager* g = Game(1.0f, 1.0f);
    root->SetActive(true);
    settings->OpenWindow();
    settings->MusicVolumeSlider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(g->MusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(g->SfxVolume(), 1.0f);
    settings->SfxVolumeSlider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(g->SfxVolume(), 0.5f);
    settings->CloseWindow();

    // The sliders drift from the settings while closed (another screen changed them).
    settings->MusicVolumeSlider->SetValueWithoutNotify(0.9f);
    // Without a notification the manager never hears of 0.9 and 0.1 and still holds 0.25 and 0.5,
    // the values that opening has to bring back.
    settings->SfxVolumeSlider->SetValueWithoutNotify(0.1f);
    settings->OpenWindow();
    EXPECT_FLOAT_EQ(settings->MusicVolumeSlider->value(), 0.25f);
    EXPECT_FLOAT_EQ(settings->SfxVolumeSlider->value(), 0.5f);
}

TEST_F(SettingsWindowTest, TheWindowOpensOverTwoTenthsOfASecondWhileTheGameIsPaused) {
    root->SetActive(true);
    // At scale 0 game time stands still, so the panel can only grow if its tween runs on unscaled
    // time.
    eng::Time::SetTimeScale(0.0f);
    settings->OpenWindow();
    EXPECT_TRUE(window->activeSelf());
    EXPECT_FLOAT_EQ(PanelY(), 0.0f);
    EXPECT_FLOAT_EQ(settings->SettingsPanel->transform().localScale().x, 1.0f);
    Frames(4);  // 0.1 s: half way, ease-in exponential 2^(10 * 0.5 - 10)
    EXPECT_NEAR(PanelY(), 0.03125f, 1e-4f);
    Frames(4);  // 0.2 s
    EXPECT_FLOAT_EQ(PanelY(), 1.0f);
}

TEST_F(SettingsWindowTest, ReopeningHalfWayStartsTheAnimationOver) {
    root->SetActive(true);
    settings->OpenWindow();
    // Six frames are 0.15 s, so the first tween has 0.05 s left. If it lived on, it would reach
    // full height within the four frames checked below.
    Frames(6);
    settings->CloseWindow();
    settings->OpenWindow();
    EXPECT_FLOAT_EQ(PanelY(), 0.0f);
    Frames(4);
    EXPECT_NEAR(PanelY(), 0.03125f, 1e-4f);  // not finished early by the first tween
    Frames(4);
    EXPECT_FLOAT_EQ(PanelY(), 1.0f);
}

TEST_F(SettingsWindowTest, ClosingHidesTheWindowAtOnce) {
    root->SetActive(true);
    settings->OpenWindow();
    Frames(8);
    settings->CloseWindow();
    EXPECT_FALSE(window->activeSelf());
}

// Game is not called, so there is no manager to find. The operations are tried both directly and
// through a slider's event, and TryGetInstance looks without creating one.
TEST_F(SettingsWindowTest, WithoutAGameManagerTheVolumeOperationsDoNothing) {
    root->SetActive(true);
    settings->OpenWindow();
    settings->ChangeMusicVolume(0.3f);
    settings->ChangeSfxVolume(0.3f);
    settings->MusicVolumeSlider->SetValue(0.6f);
    EXPECT_EQ(GameManager::TryGetInstance(), nullptr);  // not made by the window either
    EXPECT_TRUE(window->activeSelf());
}

// The language is passed to SetLanguage and also becomes the test name, so it may hold only
// letters, digits and underscores.
struct LanguageCase {
    const char* language;
    const char* title;
    const char* description;
};

class SettingsLanguage : public SettingsWindowTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(SettingsLanguage, ChoosingALanguageSetsItAndShowsTheNoticeInThatLanguage) {
    const LanguageCase c = GetParam();
    root->SetActive(true);
    settings->SetLanguage(c.language);
    EXPECT_EQ(eng::Localization::CurrentLanguage(), c.language);
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Top()->TitleText->text(), c.title);
    EXPECT_EQ(Top()->DescText->text(), c.description);
    Frames(4);
    EXPECT_FLOAT_EQ(PanelAlpha(), kBlackoutAlpha);  // with blackout
}

INSTANTIATE_TEST_SUITE_P(
    Languages, SettingsLanguage,
    ::testing::Values(LanguageCase{"Indonesian", "Pemberitahuan",
                                   "Beberapa teks mungkin tidak langsung berubah setelah mengganti bahasa."},
                      LanguageCase{"English", "Notice", "Some text may not change immediately after switching language."}),
    [](const auto& info) { return std::string(info.param.language); });

}  // namespace
