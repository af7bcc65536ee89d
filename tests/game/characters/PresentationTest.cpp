/*
 * Checks three effects around a fighter by stepping frames: the emote bubble, the shadow and the
 * short freeze on a hit. The emote and shadow fixtures build their objects inactive and switch
 * them on once wired, because the starting state is taken from what is set by then. Emote tests
 * follow delay, duration and priority; shadow tests follow the change between rest pose and
 * changed pose. The freeze works on the global time scale, which outlives a test, so its fixture
 * sets the scale to 1 first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweening.h"
#include "game/characters/CharacterEmoticon.h"
#include "game/characters/CharacterShadow.h"
#include "game/characters/HitStop.h"
#include "game/core/GameManager.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {
namespace {

class EmoticonTest : public GameFixture {
protected:
    EmoticonTest() {
        controller = eng::LoadAnimatorController("Emote", R"({
          "layers": [{"name": "Base Layer", "defaultState": "None", "states": [
            {"name": "None", "length": 1, "loop": true},
            {"name": "Toy", "length": 1, "loop": true},
            {"name": "Heart", "length": 1, "loop": true}]}]})");
        eng::GameObject* holder = MakeObject("Emote");
        holder->SetActive(false);
        holder->transform().SetLocalPosition({0.5f, 2.0f, 0.0f});
        eng::GameObject* bubble = MakeObject("Bubble");
        bubble->transform().SetParent(&holder->transform());
        eng::GameObject* icon = MakeObject("Icon");
        icon->transform().SetParent(&holder->transform());
        emote = holder->AddComponent<CharacterEmoticon>();
        emote->BubbleRenderer = bubble->AddComponent<eng::SpriteRenderer>();
        emote->EmoticonRenderer = icon->AddComponent<eng::SpriteRenderer>();
        emote->EmotAnimator = icon->AddComponent<eng::Animator>();
        emote->EmotAnimator->SetRuntimeAnimatorController(controller.get());
        // An emote is an index into this list, which names the animator state to play. Indices 0
        // to 2 are valid here, and 1 is "Heart".
        emote->EmotStateName = {"Toy", "Heart", "Toy"};
        holder->SetActive(true);
    }
    bool Shown() const { return emote->BubbleRenderer->enabled() && emote->EmoticonRenderer->enabled(); }
    // Not the opposite of Shown: with just one renderer on, both return false, so a half-shown
    // bubble fails either check.
    bool Hidden() const { return !emote->BubbleRenderer->enabled() && !emote->EmoticonRenderer->enabled(); }
    bool Playing(const char* state) const { return emote->EmotAnimator->GetCurrentAnimatorStateInfo(0).IsName(state); }

    // The fixture keeps the controller alive, because the animator is given a raw pointer to it.
    std::unique_ptr<eng::AnimatorController> controller;
    CharacterEmoticon* emote = nullptr;
};

TEST_F(EmoticonTest, BothRenderersStartHidden) {
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(emote->CurrentEmotPriority(), -1);
}

TEST_F(EmoticonTest, AZeroDurationShowsAfterTheDelayForATenthOfASecond) {
    emote->ShowEmoticon(Emoticon::Heart, 0.0f, 0.5f);
    RunFor(0.45f, 0.05f);
    EXPECT_TRUE(Hidden());
    RunFor(0.1f, 0.05f);  // 0.55 s
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Playing("Heart"));
    EXPECT_EQ(emote->CurrentEmotPriority(), 0);
    RunFor(0.1f, 0.05f);  // 0.65 s, past 0.5 + 0.1
    // The emote is due at 0.5 s and gone by 0.6 s; the checks at 0.45, 0.55 and 0.65 s lie half a
    // tenth away from those limits. Priority -1 means that no emote is active.
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(emote->CurrentEmotPriority(), -1);
}

TEST_F(EmoticonTest, PriorityDecidesWhetherAPendingEmoteIsReplacedAndAReplacementComesAtOnce) {
    struct Row {
        int priority;
        bool replaces;
    };
    for (const Row row : {Row{0, false}, Row{1, true}, Row{2, true}}) {
        SCOPED_TRACE(row.priority);
        emote->ShowEmoticon(Emoticon::Toy, 1.0f, 1.0f, 1);  // waiting for 1 s
        Step(0.05f);
        emote->ShowEmoticon(Emoticon::Heart, 1.0f, 0.5f, row.priority);
        Step(0.05f);
        // An equal priority is enough to replace the pending emote; only a lower one is turned
        // away.
        if (row.replaces) {
            EXPECT_TRUE(Shown());  // no 0.5 s wait: one was pending
            EXPECT_TRUE(Playing("Heart"));
            EXPECT_EQ(emote->CurrentEmotPriority(), row.priority);
        } else {
            EXPECT_TRUE(Hidden());
            EXPECT_EQ(emote->CurrentEmotPriority(), 1);
            // 1.1 s after the first call, past its 1 s delay: the refused emote neither cancelled
            // nor restarted the wait.
            RunFor(1.0f, 0.05f);
            EXPECT_TRUE(Playing("Toy"));  // the first one went on as asked
        }
        RunFor(2.0f, 0.05f);
        // Asserted because an emote left over from this row would decide the outcome of the next
        // one.
        ASSERT_EQ(emote->CurrentEmotPriority(), -1);
    }
}

TEST_F(EmoticonTest, AMissingStateNameIsIgnored) {
    emote->EmotStateName.push_back("");
    emote->ShowEmoticon(5, 1.0f);
    emote->ShowEmoticon(-1, 1.0f);
    emote->ShowEmoticon(3, 1.0f);  // the empty name
    // The three bad indices, past the end, negative and with an empty name, must be turned away
    // before a tween is started or a priority taken.
    EXPECT_FALSE(eng::tween::IsTweening(&emote->BubbleRenderer->gameObject()));
    EXPECT_FALSE(eng::tween::IsTweening(&emote->EmoticonRenderer->gameObject()));
    RunFor(0.2f, 0.05f);
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(emote->CurrentEmotPriority(), -1);
    emote->ShowEmoticon(1, 1.0f);  // "Heart" by index
    Step(0.05f);
    EXPECT_TRUE(Playing("Heart"));
}

TEST_F(EmoticonTest, DisablingDropsThePriorityAndHidesTheBubbleSoALesserEmoteShowsLater) {
    emote->ShowEmoticon(Emoticon::Heart, 5.0f, 0.0f, 1);
    Step(0.05f);
    ASSERT_TRUE(Shown());
    emote->SetEnabled(false);
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(emote->CurrentEmotPriority(), -1);
    // 6 s outlasts the 5 s duration, so a timer that survived the disabling would have fired by
    // now.
    RunFor(6.0f, 0.1f);  // nothing left pending comes back
    EXPECT_TRUE(Hidden());
    emote->SetEnabled(true);
    // Priority 0 is below the 1 of the dropped emote, so it would be refused if that priority were
    // still held.
    emote->ShowEmoticon(Emoticon::Toy, 1.0f, 0.0f, 0);
    Step(0.05f);
    EXPECT_TRUE(Playing("Toy"));
    EXPECT_TRUE(Shown());
}

TEST_F(EmoticonTest, FlippingMirrorsThePositionAndTogglesBothRenderers) {
    // Each call negates the local x and toggles flipX, so calls must be paired with actual turns:
    // a second call with the same facing undoes the first.
    emote->FlipEmoticon(CharacterFacing::Left);
    EXPECT_EQ(emote->transform().localPosition(), eng::Vector3(-0.5f, 2.0f, 0.0f));
    EXPECT_TRUE(emote->BubbleRenderer->flipX);
    EXPECT_TRUE(emote->EmoticonRenderer->flipX);
    emote->FlipEmoticon(CharacterFacing::Left);  // the facing is not read
    EXPECT_EQ(emote->transform().localPosition(), eng::Vector3(0.5f, 2.0f, 0.0f));
    EXPECT_FALSE(emote->BubbleRenderer->flipX);
}

class ShadowTest : public GameFixture {
protected:
    ShadowTest() {
        eng::GameObject* fighter = MakeObject("Fighter");
        eng::GameObject* shadowObject = MakeObject("Shadow");
        // Inactive until the local position and scale are set, since the shadow remembers them as
        // the rest pose it returns to.
        shadowObject->SetActive(false);
        shadowObject->transform().SetParent(&fighter->transform());
        shadowObject->transform().SetLocalPosition({0.0f, -0.1f, 0.0f});
        shadowObject->transform().SetLocalScale({1.0f, 0.5f, 1.0f});
        shadow = shadowObject->AddComponent<CharacterShadow>();
        shadow->ShadowRelativePosition = {0.4f, -0.3f, 0.0f};
        shadowObject->SetActive(true);
    }
    eng::Vector3 Position() const { return shadow->transform().localPosition(); }
    eng::Vector3 Scale() const { return shadow->transform().localScale(); }
    CharacterShadow* shadow = nullptr;
};

TEST_F(ShadowTest, AChangeWithoutScaleMovesTheShadowAndTheRestPoseComesBackTheNextFrame) {
    Step();
    EXPECT_EQ(Position(), eng::Vector3(0.0f, -0.1f, 0.0f));
    shadow->ChangeShadow(true);
    Step();
    EXPECT_EQ(Position(), eng::Vector3(0.4f, -0.3f, 0.0f));
    EXPECT_EQ(Scale(), eng::Vector3(1.0f, 0.5f, 1.0f));  // ShadowScale (0, 0, 0) keeps it
    shadow->ChangeShadow(false);
    Step();
    EXPECT_EQ(Position(), eng::Vector3(0.0f, -0.1f, 0.0f));
    EXPECT_EQ(Scale(), eng::Vector3(1.0f, 0.5f, 1.0f));
}

TEST_F(ShadowTest, AnAnimatedChangeRescalesAndAFlipMirrorsTheChangedPosition) {
    shadow->ShadowScale = {1.5f, 0.8f, 1.0f};
    // Flipped before the change is switched on, so the mirroring has to be kept until then: x goes
    // from 0.4 to -0.4.
    shadow->FlipShadow(CharacterFacing::Left);
    shadow->ChangeFromAnimation = true;
    Step();
    EXPECT_EQ(Position(), eng::Vector3(-0.4f, -0.3f, 0.0f));
    EXPECT_EQ(Scale(), eng::Vector3(1.5f, 0.8f, 1.0f));
    shadow->ChangeFromAnimation = false;
    Step();
    // The rest pose is the one remembered at creation, unmirrored.
    EXPECT_EQ(Position(), eng::Vector3(0.0f, -0.1f, 0.0f));
    EXPECT_EQ(Scale(), eng::Vector3(1.0f, 0.5f, 1.0f));
}

class HitStopTest : public SaveFixture {
protected:
    HitStopTest() {
        eng::Time::SetTimeScale(1.0f);
        stop = MakeObject("Hit Stop")->AddComponent<HitStop>();
    }
    void Frames(int n) {
        // The length of a stop is counted in unscaled time: the time scale is 0 meanwhile, and
        // scaled time would never reach the end.
        for (int i = 0; i < n; ++i) Step(0.01f);
    }
    HitStop* stop = nullptr;
};

TEST_F(HitStopTest, TwoStopsHalfATenthApartFreezeForAboutFifteenHundredths) {
    stop->Stop();
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    Frames(5);
    stop->Stop();  // restarts the full duration
    // A stop lasts about 0.1 s. The second one begins at 0.05 s and so ends near 0.15 s; at 0.14 s
    // the first alone would already be over.
    Frames(9);     // 0.14 s in all
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    Frames(2);     // 0.16 s
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(stop->Stopping());
}

TEST_F(HitStopTest, TheScaleFoundBeforeTheFirstStopComesBackAndAZeroOneWithoutAPauseGivesOne) {
    struct Row {
        float before;
        float after;
    };
    for (const Row row : {Row{0.5f, 0.5f}, Row{0.0f, 1.0f}}) {
        SCOPED_TRACE(row.before);
        eng::Time::SetTimeScale(row.before);
        stop->Stop();
        Frames(5);
        // At this point the scale is 0 because of the first stop. Saving it again would lose the
        // 0.5, and the game would not get its own speed back.
        stop->Stop();  // a restart keeps what the first stop found
        // 17 frames make 0.17 s, past the end near 0.15 s. The row that began at 0 must end at 1,
        // or time would stay frozen with no pause to lift it.
        Frames(12);
        EXPECT_EQ(eng::Time::timeScale(), row.after);
    }
}

TEST_F(HitStopTest, AStopDuringAPauseDoesNothingAndTheGameStaysPaused) {
    Manager();
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    game->Pause(PauseMethods::PauseMenu);
    ASSERT_TRUE(game->Paused());
    stop->Stop();
    EXPECT_FALSE(stop->Stopping());
    // 0.2 s is twice the length of a stop, so a stop that had started would have ended and tried
    // to put a scale back while the game is paused.
    Frames(20);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_TRUE(game->Paused());
    game->UnPause(PauseMethods::PauseMenu);
}

TEST_F(HitStopTest, ASwitchedOffStopGivesTheTimeScaleBack) {
    eng::Time::SetTimeScale(0.5f);
    stop->Stop();
    Frames(3);
    stop->gameObject().SetActive(false);
    // Read without another frame: switching the object off restores the scale at once, after 0.03
    // s of a stop of about 0.1 s. Otherwise nothing would be left running to end the freeze.
    EXPECT_EQ(eng::Time::timeScale(), 0.5f);
    EXPECT_FALSE(stop->Stopping());
}

}  // namespace
}  // namespace game::testing
