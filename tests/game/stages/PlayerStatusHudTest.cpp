/*
 * Tests the battle HUD's health bars, critical-health effect, status icon row and skill button
 * cool-down. Widgets are built by hand, and time moves just through Step and RunFor, so a check
 * straight after a call sees what happens at once and a check after frames sees what is delayed.
 * The shared helpers make sliders, sprites and the icon template that the status rows draw from.
 * The button tests extend the same fixture with two images, one for the cool-down's fill and one
 * whose enabled state tells whether the button can be used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/AttackTracker.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterManager.h"
#include "game/stages/ButtonCooldown.h"
#include "game/stages/CameraController.h"
#include "game/stages/GameplayUIController.h"
#include "game/stages/GeneralObjectManager.h"
#include "game/stages/PlayerStatusUIController.h"
#include "game/stages/StatusBarAnimationController.h"
#include "game/stages/StatusEffectUIHolder.h"
#include "tests/game/GameFixture.h"

namespace game::testing {
namespace {

class PlayerStatusHudTest : public GameFixture {
protected:
    // The maximum goes in before the value, so that 100 of 100 is set against its own range and
    // not the default one.
    eng::Slider* MakeSlider(const std::string& name, float value, float max = 1.0f) {
        auto* slider = MakeObject(name)->AddComponent<eng::Slider>();
        slider->SetMaxValue(max);
        slider->SetValue(value);
        return slider;
    }
    // The knight's HUD bars, full.
    PlayerStatusUIController* KnightBars(bool withText = true) {
        auto* bars = MakeObject("Knight")->AddComponent<PlayerStatusUIController>();
        bars->HPBarSlider = MakeSlider("HP", 1.0f);
        bars->HPShadowSlider = MakeSlider("HP Shadow", 1.0f);
        if (withText) {
            text = MakeObject("HP Text")->AddComponent<eng::Text>();
            text->SetText("120 / 120");
            bars->HPIndicator = text;
        }
        return bars;
    }
    // The shared icon template the status rows spawn from.
    void SharedIcons() {
        eng::GameObject* icon = MakeObject("Status Icon");
        icon->SetActive(false);
        icon->AddComponent<eng::Image>();
        MakeObject("General Objects")->AddComponent<GeneralObjectManager>()->StatusIconHolder = icon;
    }
    // The fixture owns the sprites. They are held by pointer, so an address handed out earlier
    // stays valid when the vector grows.
    eng::Sprite* Picture(const std::string& name) {
        sprites.push_back(std::make_unique<eng::Sprite>());
        sprites.back()->name = name;
        return sprites.back().get();
    }

    eng::Text* text = nullptr;
    std::vector<std::unique_ptr<eng::Sprite>> sprites;
};

TEST_F(PlayerStatusHudTest, KnightBarsIgnoreAMissingMaximumAndKeepTheShareWithinTheBar) {
    PlayerStatusUIController* bars = KnightBars();
    // Half full differs from both an empty and a full bar, so a write of either would show. With a
    // maximum of 0 there is no share to compute and the call leaves everything as it was, the last
    // health of -1 included, even after a second of frames.
    bars->HPBarSlider->SetValue(0.5f);
    bars->UpdateHP(0, 0);
    RunFor(1.0f, 0.05f);
    EXPECT_FLOAT_EQ(bars->HPBarSlider->value(), 0.5f);
    EXPECT_FLOAT_EQ(bars->HPShadowSlider->value(), 1.0f);
    EXPECT_EQ(text->text(), "120 / 120");
    EXPECT_EQ(bars->LastHP(), -1);
    bars->UpdateHP(150, 100);
    EXPECT_FLOAT_EQ(bars->HPBarSlider->value(), 1.0f);
    bars->UpdateHP(-20, 100);
    EXPECT_FLOAT_EQ(bars->HPBarSlider->value(), 0.0f);
}

// With a wait of 0.5 s and the halfway point at 0.7 s, the count lasts 0.4 s and is over at 0.9 s.
// The checks fall at 0.45, 0.7 and 0.95 s: before, during and after it. Fractions are dropped, so
// 103.5 reads 103.
TEST_F(PlayerStatusHudTest, TheKnightsTextWaitsHalfASecondThenCountsToTheNewHealth) {
    PlayerStatusUIController* bars = KnightBars();
    bars->UpdateHP(87, 120);
    EXPECT_FLOAT_EQ(bars->HPBarSlider->value(), 87.0f / 120.0f);  // the bar jumps
    RunFor(0.45f, 0.05f);
    EXPECT_EQ(text->text(), "120 / 120");
    EXPECT_FLOAT_EQ(bars->HPShadowSlider->value(), 1.0f);
    RunFor(0.25f, 0.05f);  // 0.7 s: halfway from 120 to 87 is 103.5
    EXPECT_EQ(text->text(), "103 / 120");
    RunFor(0.25f, 0.05f);
    EXPECT_EQ(text->text(), "87 / 120");
    EXPECT_FLOAT_EQ(bars->HPShadowSlider->value(), 87.0f / 120.0f);
    EXPECT_EQ(bars->LastHP(), 87);
    // Halfway from 87 to 60 is 73.5, shown as 73; a count that began at 120 again would read 90.
    bars->UpdateHP(60, 120);  // counts on from what the text showed
    RunFor(0.7f, 0.05f);
    EXPECT_EQ(text->text(), "73 / 120");
}

TEST_F(PlayerStatusHudTest, KnightBarsWithoutTheTextStillMove) {
    PlayerStatusUIController* bars = KnightBars(false);
    bars->UpdateHP(30, 120);
    RunFor(1.0f, 0.05f);
    EXPECT_FLOAT_EQ(bars->HPBarSlider->value(), 0.25f);
    EXPECT_FLOAT_EQ(bars->HPShadowSlider->value(), 0.25f);
}

// The slider's change event drives the effect, which reaches the avatar and the camera without
// being handed either, so both must exist in the scene. No frame runs here: each change shows as
// soon as SetValue returns. The limit itself counts as critical, and 31 clears the state again.
TEST_F(PlayerStatusHudTest, TheHealthBarTurnsCriticalAtThirtyOfAHundredNotAtThirtyOne) {
    auto* hud = MakeObject("Gameplay UI")->AddComponent<GameplayUIController>();
    hud->AvatarImage = MakeObject("Avatar")->AddComponent<eng::Image>();
    hud->NormalAvatarSprite = Picture("Normal");
    hud->CriticalAvatarSprite = Picture("Critical");
    auto* camera = MakeObject("Camera")->AddComponent<CameraController>();
    eng::Slider* hp = MakeSlider("HP", 100.0f, 100.0f);
    eng::GameObject* holder = MakeObject("HP Bar Effect");
    holder->SetActive(false);
    auto* effect = holder->AddComponent<StatusBarAnimationController>();
    effect->SliderReference = hp;
    holder->SetActive(true);
    hp->onValueChanged.AddListener([effect](float v) { effect->CriticalEffect(v); });

    hp->SetValue(31.0f);
    EXPECT_FALSE(effect->IsCritical());
    EXPECT_FALSE(camera->RedScreenShown());
    hp->SetValue(30.0f);
    EXPECT_TRUE(effect->IsCritical());
    EXPECT_TRUE(camera->RedScreenShown());
    EXPECT_EQ(hud->AvatarImage->sprite().get(), hud->CriticalAvatarSprite.get());
    EXPECT_TRUE(hud->AvatarImage->enabled());
    hp->SetValue(31.0f);
    EXPECT_FALSE(effect->IsCritical());
    EXPECT_FALSE(camera->RedScreenShown());
    EXPECT_EQ(hud->AvatarImage->sprite().get(), hud->NormalAvatarSprite.get());
}

TEST_F(PlayerStatusHudTest, TheMaskBarOnlyFlipsItsOwnState) {
    auto* camera = MakeObject("Camera")->AddComponent<CameraController>();
    eng::Slider* hp = MakeSlider("HP", 1.0f);
    auto* effect = MakeObject("Mask Effect")->AddComponent<StatusBarAnimationController>();
    effect->SliderReference = hp;
    // A tenth of the bar is critical here too, but this entry point leaves the camera's red screen
    // alone.
    effect->CriticalEffectHPMask(0.1f);
    EXPECT_TRUE(effect->IsCritical());
    EXPECT_FALSE(camera->RedScreenShown());
}

TEST_F(PlayerStatusHudTest, SevenIconsTakeTurnsEveryHalfSecondAndSixStayPut) {
    SharedIcons();
    for (int count : {7, 6}) {
        SCOPED_TRACE(count);
        auto* row = MakeObject("Row " + std::to_string(count))->AddComponent<StatusEffectUIHolder>();
        // The names must differ, since the row keeps one icon per name and a repeat would not make
        // it longer.
        for (int i = 0; i < count; ++i) row->AddStatus("S" + std::to_string(i), Picture("Icon"));
        const bool rotates = count > row->MaxIconToShow;
        auto firstName = [row] { return row->transform().GetChild(0)->gameObject().name; };
        // 0.125 s frames sum exactly: 0.5 is not past the interval, 0.625 is.
        for (int frame = 0; frame < 4; ++frame) Step(0.125f);
        EXPECT_EQ(firstName(), "S0");
        Step(0.125f);
        EXPECT_EQ(firstName(), rotates ? "S1" : "S0");
        if (rotates) {
            // The icon that was first goes to the end of the row, so the seven icons go round in a
            // ring and none is lost.
            EXPECT_EQ(row->transform().GetChild(6)->gameObject().name, "S0");
        }
        for (int frame = 0; frame < 5; ++frame) Step(0.125f);
        EXPECT_EQ(firstName(), rotates ? "S2" : "S0");
    }
}

TEST_F(PlayerStatusHudTest, AnIconAddedTwiceUnderOneNameGoesWithOneRemove) {
    SharedIcons();
    auto* row = MakeObject("Row")->AddComponent<StatusEffectUIHolder>();
    row->IconSize = {32.0f, 32.0f};
    eng::Sprite* second = Picture("Poison Again");
    row->AddStatus("Poison", Picture("Poison"));
    row->AddStatus("Poison", second);
    ASSERT_EQ(row->transform().childCount(), 1);
    // Kept past the removal below: the icon returns to the pool instead of being destroyed, so its
    // name and image can still be read.
    eng::GameObject* icon = row->IconOf("Poison");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->name, "Poison");
    EXPECT_EQ(icon->GetComponent<eng::Image>()->sprite().get(), second);
    EXPECT_EQ(icon->GetComponent<eng::RectTransform>()->sizeDelta(), eng::Vector2(32.0f, 32.0f));
    row->RemoveStatus("Poison");
    EXPECT_EQ(row->transform().childCount(), 0);
    EXPECT_FALSE(row->HasStatus("Poison"));
    EXPECT_EQ(icon->name, "Status Icon");  // back in the pool under the template's name
    EXPECT_FALSE(icon->GetComponent<eng::Image>()->enabled());
    row->RemoveStatus("Poison");  // no longer shown: nothing
}

TEST_F(PlayerStatusHudTest, WithoutTheSharedObjectsNoIconIsAdded) {
    auto* row = MakeObject("Row")->AddComponent<StatusEffectUIHolder>();
    // The shared template is missing because SharedIcons was not called. The add ends in a
    // warning, and the later remove finds nothing to take away.
    row->AddStatus("Burn", Picture("Burn"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No General Object Manager found"));
    EXPECT_EQ(row->transform().childCount(), 0);
    row->RemoveStatus("Burn");
}

class ButtonCooldownTest : public PlayerStatusHudTest {
protected:
    // The holder is inactive until both images and the duration are set, so the component starts
    // with them in place. The matching-attack test sends the same hash, 42.
    ButtonCooldown* Button(float duration) {
        eng::GameObject* holder = MakeObject("Skill Button");
        holder->SetActive(false);
        auto* button = holder->AddComponent<ButtonCooldown>();
        button->AttackHash = 42;
        button->CooldownDuration = duration;
        image = MakeObject("Cooldown")->AddComponent<eng::Image>();
        input = MakeObject("Input Button")->AddComponent<eng::Image>();
        button->CooldownImage = image;
        button->ButtonUI = input;
        holder->SetActive(true);
        return button;
    }
    eng::Image* image = nullptr;
    eng::Image* input = nullptr;  // stands in for the joystick's button component
};

// The fill grows from 0 to 1 over the cool-down, so it is 2/3 at 2 s; the tolerance of 0.02 covers
// one frame, 0.05 / 3 = 0.017. Had the second press restarted it, the fill at 3.05 s would be
// about 0.35. The checks at 2.9 and 3.05 s lie on either side of the end.
TEST_F(ButtonCooldownTest, APressAtZeroMakesTheButtonUsableAgainAtThreeSecondsAndIgnoresAPressAtTwo) {
    ButtonCooldown* button = Button(3.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    button->PressButton();
    EXPECT_TRUE(input->enabled());  // the press itself goes through
    button->OnButtonUp();
    EXPECT_FALSE(input->enabled());
    RunFor(2.0f, 0.05f);
    EXPECT_NEAR(image->fillAmount(), 2.0f / 3.0f, 0.02f);
    button->PressButton();
    EXPECT_FALSE(input->enabled());
    button->OnButtonUp();
    RunFor(0.9f, 0.05f);
    EXPECT_FALSE(input->enabled());
    RunFor(0.15f, 0.05f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    EXPECT_TRUE(input->enabled());
}

TEST_F(ButtonCooldownTest, TheKnightsMatchingAttackStartsTheCoolDownOnceTheKnightArrives) {
    ButtonCooldown* button = Button(3.0f);
    Step();  // no knight yet
    auto* characters = MakeObject("Character Manager")->AddComponent<CharacterManager>();
    eng::GameObject* knight = MakeObject("Knight");
    auto* tracker = knight->AddComponent<AttackTracker>();
    auto* character = knight->AddComponent<Character>();
    character->CharacterType = CharacterTypes::Player;
    characters->AddCharacter(character);
    // Gives the button a frame to find the knight that was just registered; the attack below is
    // noticed because of it. The cool-down then starts inside SetAnimationHash, and unlike a press
    // it blocks the button without waiting for a release.
    Step();
    tracker->SetAnimationHash(7);  // another attack
    EXPECT_TRUE(input->enabled());
    tracker->SetAnimationHash(42);
    EXPECT_FALSE(input->enabled());
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    EXPECT_TRUE(button->CoolingDown());
}

TEST_F(ButtonCooldownTest, ACoolDownOfZeroLeavesTheButtonReady) {
    ButtonCooldown* button = Button(0.0f);
    // Both ways into a cool-down are tried, the attack's hash and then a press with its release,
    // and neither may leave the button blocked.
    button->Cooldown(42);
    EXPECT_TRUE(input->enabled());
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    button->PressButton();
    button->OnButtonUp();
    EXPECT_TRUE(input->enabled());
    Step();
    EXPECT_TRUE(input->enabled());
}

}  // namespace
}  // namespace game::testing
