/*
 * Exercises a group of buttons that marks one choice by its sprite and remembers the index in the
 * preferences under the group's name, and then the language and sounds of the settings window.
 * MakeGroup authors an inactive group; activating it makes it read the stored index or settle on a
 * first choice, and SetActiveButton changes the choice later. Shown turns the sprites into a short
 * string and Stored reads the saved number, so the picture and the preference can be checked side
 * by side.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio_ui/ButtonWithState.h"
#include "game/audio_ui/SettingsWindow.h"
#include "game/audio_ui/AudioManager.h"
#include "tests/game/audio_ui/AudioFixture.h"

namespace {

using game::ButtonWithState;

// A group of three buttons with their images, authored before it is enabled.
class ButtonGroupTest : public game::testing::AudioFixture {
protected:
    // The language is static state that outlives a test, so it is reset before and after. A
    // language left over from one case would otherwise decide the first choice in the next.
    ButtonGroupTest() {
        eng::Localization::Reset();
        selected.name = "Selected";
        other.name = "Not Active";
    }
    ~ButtonGroupTest() override { eng::Localization::Reset(); }

    // The name doubles as the preference key, so two groups of the same name share one stored
    // choice. A size of 0 gives a group without buttons.
    ButtonWithState* MakeGroup(const std::string& name, int defaultIndex, int size = 3) {
        eng::GameObject* holder = MakeObject(name);
        // The group reads its fields, the preferences and the language when it becomes active. It
        // stays inactive here so that the caller can finish the setup and then activate it.
        holder->SetActive(false);
        auto* group = holder->AddComponent<ButtonWithState>();
        group->ButtonName = name;
        group->DefaultButtonIndex = defaultIndex;
        group->SelectedSprite = &selected;
        group->NonActiveSprite = &other;
        for (int i = 0; i < size; ++i) {
            eng::GameObject* b = MakeObject(name + " " + std::to_string(i));
            b->AddComponent<eng::Image>();
            group->ButtonList.push_back(b->AddComponent<eng::Button>());
        }
        return group;
    }

    // 'S' chosen, '-' other, '.' no image yet, per button.
    std::string Shown(const ButtonWithState& group) const {
        std::string s;
        for (const auto& b : group.ButtonList) {
            const eng::Sprite* sprite = b->GetComponent<eng::Image>()->sprite().get();
            // Sprites are compared by address, and an image with neither of the two gives a dot.
            // With three buttons, "-S-" means that index 1 is chosen and "..." that the group has
            // not touched its images.
            s += sprite == &selected ? 'S' : sprite == &other ? '-' : '.';
        }
        return s;
    }

    // Keeps a missing key apart from a stored number, including odd ones such as -1.
    static std::optional<int> Stored(const std::string& key) {
        if (!eng::Prefs::HasKey(key)) return std::nullopt;
        return eng::Prefs::GetInt(key);
    }

    eng::Sprite selected;
    eng::Sprite other;
};

// One activation of a three-button group: the preference and language found at that moment, then
// the expected picture and preference. An empty stored value stands for a first launch, an empty
// storedAfter for a key that must not be created.
struct EnableCase {
    const char* label;
    const char* group;
    int defaultIndex;
    std::optional<int> stored;
    const char* language;
    const char* shown;
    std::optional<int> storedAfter;
};

class ButtonGroupEnable : public ButtonGroupTest, public ::testing::WithParamInterface<EnableCase> {};

TEST_P(ButtonGroupEnable, ShowsTheRememberedOrDefaultChoice) {
    const EnableCase c = GetParam();
    // Language and stored index must be in place before the group is activated, as it looks at
    // them at that moment.
    eng::Localization::SetLanguage(c.language);
    if (c.stored) eng::Prefs::SetInt(c.group, *c.stored);
    ButtonWithState* group = MakeGroup(c.group, c.defaultIndex);
    group->gameObject().SetActive(true);
    EXPECT_EQ(Shown(*group), c.shown);
    EXPECT_EQ(Stored(c.group), c.storedAfter);
}

// Without a stored index the language group takes 1 for Indonesian and 0 for English, and other
// groups take their default; the choice is saved at once. A default of -1 switches this first
// choice off, for the language group as well. A stored index wins over both. If it lies outside
// the three buttons, as 7 or -1 does, nothing is marked, the default of 0 does not step in and the
// stored number stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonGroupEnable,
    ::testing::Values(
        EnableCase{"FirstLaunchInIndonesian", "Language Button", 0, std::nullopt, "Indonesian", "-S-", 1},
        EnableCase{"FirstLaunchInEnglish", "Language Button", 0, std::nullopt, "English", "S--", 0},
        // The language group follows the language, not its authored default.
        EnableCase{"LanguageIgnoresItsDefault", "Language Button", 2, std::nullopt, "English", "S--", 0},
        EnableCase{"LanguageWithoutDefault", "Language Button", -1, std::nullopt, "Indonesian", "...", std::nullopt},
        EnableCase{"OtherGroupDefault", "Quality", 2, std::nullopt, "Indonesian", "--S", 2},
        EnableCase{"NoDefaultNothingStored", "Quality", -1, std::nullopt, "English", "...", std::nullopt},
        EnableCase{"StoredWinsOverDefault", "Quality", 0, 1, "English", "-S-", 1},
        EnableCase{"StoredWinsOverLanguage", "Language Button", 0, 0, "Indonesian", "S--", 0},
        EnableCase{"StoredPastTheEndIsIgnored", "Quality", 0, 7, "English", "...", 7},
        EnableCase{"StoredNegativeIsIgnored", "Quality", 0, -1, "English", "...", -1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ButtonGroupTest, PressingAButtonMarksItAloneAndStoresItsIndex) {
    ButtonWithState* group = MakeGroup("Quality", -1);
    group->gameObject().SetActive(true);
    group->SetActiveButton(2);
    EXPECT_EQ(Shown(*group), "--S");
    // Moving from 2 to 0 must also turn button 2 back, so the other buttons are redrawn along with
    // the chosen one.
    group->SetActiveButton(0);
    EXPECT_EQ(Shown(*group), "S--");
    EXPECT_EQ(Stored("Quality"), 0);
}

TEST_F(ButtonGroupTest, AnIndexAtOrPastTheEndChangesNothing) {
    ButtonWithState* group = MakeGroup("Quality", -1);
    group->gameObject().SetActive(true);
    // The last index of three buttons is 2, so 3 is the first one outside. It is tried on an
    // untouched group and again after a valid choice, which must survive in both the picture and
    // the preference.
    group->SetActiveButton(3);
    EXPECT_EQ(Shown(*group), "...");
    EXPECT_EQ(Stored("Quality"), std::nullopt);
    group->SetActiveButton(1);
    group->SetActiveButton(3);
    EXPECT_EQ(Shown(*group), "-S-");
    EXPECT_EQ(Stored("Quality"), 1);
}

TEST_F(ButtonGroupTest, AnEmptyGroupStoresNothing) {
    // Even the default of 0 is past the end of an empty list, so neither activation nor the press
    // may create the key.
    ButtonWithState* group = MakeGroup("Empty", 0, 0);
    group->gameObject().SetActive(true);
    group->SetActiveButton(0);
    EXPECT_EQ(Stored("Empty"), std::nullopt);
}

TEST_F(ButtonGroupTest, TheChoiceSurvivesARestart) {
    ButtonWithState* first = MakeGroup("Quality", 0);
    first->gameObject().SetActive(true);
    first->SetActiveButton(2);
    // Saving, closing and opening again sends the choice through the file. The second group has
    // the same name but a default of 0, so "--S" can come only from the stored 2.
    ASSERT_TRUE(eng::Prefs::Save());
    eng::Prefs::Close();
    ASSERT_TRUE(eng::Prefs::Open(dataDir / "prefs.json"));
    ButtonWithState* again = MakeGroup("Quality", 0);
    again->gameObject().SetActive(true);
    EXPECT_EQ(Shown(*again), "--S");
}

// Without the message window service the language still changes; only the notice is left out.
TEST_F(ButtonGroupTest, ALanguageIsSetWithoutTheMessageService) {
    auto* settings = MakeObject("Settings")->AddComponent<game::SettingsWindow>();
    settings->SetLanguage("Indonesian");
    EXPECT_EQ(eng::Localization::CurrentLanguage(), "Indonesian");
    settings->CloseWindow();  // no audio manager: no sound, no fault
}

// Opening sounds "Button Press", closing "Cancel": with only one of them listed, only that
// step is heard.
struct WindowSoundCase {
    const char* listed;
    // Both numbers count the sounds playing at that moment, not those newly started. The opening
    // sound is still running at the close, so "Button Press" expects 1 and 1, while "Cancel"
    // expects 0 and then 1.
    size_t afterOpen;
    size_t afterClose;
};

class ButtonGroupWindowSound : public ButtonGroupTest, public ::testing::WithParamInterface<WindowSoundCase> {};

TEST_P(ButtonGroupWindowSound, TheWindowSoundsThroughTheAudioManager) {
    const WindowSoundCase c = GetParam();
    eng::GameObject* holder = MakeObject("AudioManager");
    holder->SetActive(false);
    auto* audio = holder->AddComponent<game::AudioManager>();
    // The sound is listed while the manager is inactive, so it starts up with its list complete.
    audio->SfxAudioDataList.push_back(Sound(c.listed));
    holder->SetActive(true);
    // The window is handed no audio manager; it has to find the active one by itself.
    auto* settings = MakeObject("Settings")->AddComponent<game::SettingsWindow>();
    settings->OpenWindow();
    EXPECT_EQ(audio->playingSounds().size(), c.afterOpen);
    settings->CloseWindow();
    EXPECT_EQ(audio->playingSounds().size(), c.afterClose);
}

INSTANTIATE_TEST_SUITE_P(Sounds, ButtonGroupWindowSound,
                         ::testing::Values(WindowSoundCase{"Button Press", 1u, 1u}, WindowSoundCase{"Cancel", 0u, 1u}));

}  // namespace
