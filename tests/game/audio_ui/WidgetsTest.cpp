/*
 * Exercises small UI widgets on real engine components and checks what they leave on sliders,
 * images, texts and scroll bars. Where a widget reads its neighbours on waking or enabling, its
 * object is built inactive, filled in and only then activated. Time moves only when a test steps
 * it, so delays, tweens and routines can be checked at chosen moments, and a time scale of 0 tells
 * game time from real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EventList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio_ui/CounterUIText.h"
#include "game/audio_ui/MultiGraphicButton.h"
#include "game/audio_ui/ProgressBarWithPreview.h"
#include "game/audio_ui/RadialSlider.h"
#include "game/audio_ui/ScrollbarListSetter.h"
#include "game/audio_ui/ScrollbarSetter.h"
#include "game/audio_ui/SegmentedBar.h"
#include "tests/game/GameFixture.h"

namespace {

using eng::GameObject;
using eng::Image;
using eng::Text;

class Widgets : public game::testing::GameFixture {
protected:
    Widgets() { Step(kDt); }

    // Forty frames make a second: 4 are 0.1 s and 20 are 0.5 s. The frame counts in the tests are
    // worked out from this, so changing it moves their checkpoints.
    static constexpr float kDt = 0.025f;

    GameObject* Child(GameObject& parent, const std::string& name) {
        GameObject* g = MakeObject(name);
        g->transform().SetParent(&parent.transform(), false);
        return g;
    }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) Step(dt);
    }
};

// --- SegmentedBar ---

class Segments : public Widgets {
protected:
    // A slider at startValue with `count` segments, all shown as authored; the slider's
    // value change is bound to UpdateBar as a scene would bind it.
    game::SegmentedBar* MakeBar(int count, float startValue) {
        // The object is inactive until the end, so the bar wakes with its slider value, segment
        // list and slider binding already in place.
        GameObject* g = MakeObject("Bar");
        g->SetActive(false);
        slider = g->AddComponent<eng::Slider>();
        slider->SetValueWithoutNotify(startValue);
        game::SegmentedBar* bar = g->AddComponent<game::SegmentedBar>();
        // The member is reused when one test builds several bars, and its old pointers belong to
        // the segments of the previous, destroyed bar.
        segments.clear();
        for (int i = 0; i < count; ++i) {
            segments.push_back(Child(*g, "Segment " + std::to_string(i)));
            bar->SegmentList.emplace_back(segments.back());
        }
        slider->onValueChanged.persistentCalls.push_back(
            eng::PersistentCall{eng::Ref<eng::Object>(g), "SegmentedBar", "UpdateBar", {}, true});
        g->SetActive(true);
        return bar;
    }
    std::vector<int> ShownSegments() const {
        std::vector<int> shown;
        for (size_t i = 0; i < segments.size(); ++i) {
            if (segments[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        }
        return shown;
    }

    eng::Slider* slider = nullptr;
    std::vector<GameObject*> segments;
};

// The bar turns a value into a number, floor(value x 100 / step), and hides the segments whose
// index is below it. With four segments 0.8 gives 80 / 25 = 3.2, so the number is 3 and segments 0
// to 2 are hidden. For three segments the step is cut from 33.3 to 33, and 100 / 33 still gives 3,
// which hides them all.
TEST_F(Segments, AValueShowsTheSegmentsFromItsStepOn) {
    struct Case {
        int count;
        float value;
        std::vector<int> shown;
    };
    // Step = 100 div count: 25 for four segments, 33 for three.
    const Case cases[] = {
        {4, 0.5f, {2, 3}},   // 50 / 25 = 2
        {4, 1.0f, {}},       // 100 / 25 = 4
        {4, 0.0f, {0, 1, 2, 3}},
        {4, 0.8f, {3}},      // floor(80 / 25) = 3
        {3, 1.0f, {}},       // floor(100 / 33) = 3
        {3, 0.66f, {2}},     // floor(66 / 33) = 2
        {3, 0.65f, {1, 2}},  // floor(65 / 33) = 1
        {1, 0.99f, {0}},     // step 100
        {1, 1.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " segments at " + std::to_string(c.value));
        // Started at 0.3 (number 1 for four segments, 0 for three), so every case is a change.
        game::SegmentedBar* bar = MakeBar(c.count, 0.3f);
        slider->SetValue(c.value);
        EXPECT_EQ(ShownSegments(), c.shown);
        EXPECT_FLOAT_EQ(bar->currentValue(), c.value);
        eng::DestroyImmediate(&bar->gameObject());
    }
}

// Built by hand instead of with MakeBar, because segment 3 has to be hidden before the bar wakes.
// Waking works out 50 / 25 = 2 but does not apply it: segments 0 and 1 stay shown. Value 0.25 then
// gives 1, and that first change sets every segment, which also brings back segment 3.
TEST_F(Segments, CreationCountsTheSliderButLeavesTheSegmentsAsAuthored) {
    GameObject* g = MakeObject("Bar");
    g->SetActive(false);
    eng::Slider* s = g->AddComponent<eng::Slider>();
    s->SetValueWithoutNotify(0.5f);
    game::SegmentedBar* bar = g->AddComponent<game::SegmentedBar>();
    for (int i = 0; i < 4; ++i) {
        segments.push_back(Child(*g, "Segment " + std::to_string(i)));
        bar->SegmentList.emplace_back(segments.back());
    }
    segments[3]->SetActive(false);
    g->SetActive(true);
    EXPECT_EQ(bar->currentVisibleSegment(), 2);
    EXPECT_EQ(ShownSegments(), (std::vector<int>{0, 1, 2}));

    // 0.55 gives the same number, so nothing is touched.
    bar->UpdateBar(0.55f);
    EXPECT_EQ(ShownSegments(), (std::vector<int>{0, 1, 2}));
    bar->UpdateBar(0.25f);
    EXPECT_EQ(ShownSegments(), (std::vector<int>{1, 2, 3}));
}

TEST_F(Segments, AValueGivingTheSameNumberChangesNothing) {
    game::SegmentedBar* bar = MakeBar(4, 0.3f);
    bar->UpdateBar(0.5f);
    ASSERT_EQ(ShownSegments(), (std::vector<int>{2, 3}));
    // Only the number is compared: 0.5 and 0.74 both give 2, so segment 0 stays as it was put,
    // though the new value is stored. At 0.75 the number becomes 3 and the segments below it are
    // hidden, segment 0 included.
    segments[0]->SetActive(true);  // touched by someone else
    bar->UpdateBar(0.74f);         // floor(74 / 25) = 2 again
    EXPECT_EQ(ShownSegments(), (std::vector<int>{0, 2, 3}));
    EXPECT_FLOAT_EQ(bar->currentValue(), 0.74f);
    bar->UpdateBar(0.75f);
    EXPECT_EQ(ShownSegments(), std::vector<int>{3});
}

TEST_F(Segments, ABarWithoutUsableSegmentsDoesNothing) {
    struct Case {
        int count;
    };
    // No segments would mean dividing 100 by 0, and 101 make the whole-number step 100 / 101 = 0.
    // In both cases the bar warns once on waking, keeps -1 as its number and ignores the slider.
    for (Case c : {Case{0}, Case{101}}) {
        SCOPED_TRACE(c.count);
        log.Clear();
        game::SegmentedBar* bar = MakeBar(c.count, 0.3f);
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
        slider->SetValue(0.7f);
        EXPECT_EQ(bar->currentVisibleSegment(), -1);
        EXPECT_EQ(ShownSegments().size(), segments.size()) << "nothing hidden";
        eng::DestroyImmediate(&bar->gameObject());
    }
}

TEST_F(Segments, ASegmentListThatShrankIsNotReadPastItsEnd) {
    game::SegmentedBar* bar = MakeBar(4, 0.3f);
    bar->SegmentList.resize(2);
    bar->UpdateBar(0.0f);
    EXPECT_EQ(ShownSegments(), (std::vector<int>{0, 1, 2, 3}));
    // For the four segments counted at the start, 1.0 gives number 4, beyond the two entries left,
    // so hiding has to stop at the list's end.
    bar->UpdateBar(1.0f);
    EXPECT_EQ(ShownSegments(), (std::vector<int>{2, 3})) << "only the listed segments are hidden";
}

// Each 0.1 s of game time moves the slider by 0.1, so 0.05 s changes nothing and 0.125 s gives one
// step. The 20 paused frames would be five more steps in real time. The last 12 frames bring the
// total to 1.225 s, past the top at 1.0.
TEST_F(Segments, TheDeveloperSwingStartsUpwardsAndFollowsGameTime) {
    game::SegmentedBar* bar = MakeBar(4, 0.0f);
    bar->StartRoutine(bar->Test());
    Frames(2);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    Frames(3);  // 0.125 s
    EXPECT_NEAR(slider->value(), 0.1f, 1e-5f);
    eng::Time::SetTimeScale(0.0f);
    Frames(20);
    EXPECT_NEAR(slider->value(), 0.1f, 1e-5f);
    eng::Time::SetTimeScale(1.0f);
    Frames(32);  // 0.925 s: nine steps in all
    EXPECT_NEAR(slider->value(), 0.9f, 1e-4f);
    Frames(12);  // past a full second it turns back down
    EXPECT_LT(slider->value(), 0.9f);
}

// --- ProgressBarWithPreview ---

class ProgressBar : public Widgets {
protected:
    ProgressBar() {
        GameObject* g = MakeObject("Progress");
        bar = g->AddComponent<game::ProgressBarWithPreview>();
        preview = Child(*g, "Preview")->AddComponent<Image>();
        fill = Child(*g, "Fill")->AddComponent<Image>();
        bar->PreviewSliderImage = preview;
        bar->SliderImage = fill;
        preview->SetFillAmount(0.0f);
        fill->SetFillAmount(0.0f);
    }
    game::ProgressBarWithPreview* bar = nullptr;
    Image* preview = nullptr;
    Image* fill = nullptr;
};

TEST_F(ProgressBar, APreviewWithoutDelayIsSetAtOnce) {
    bar->PreviewValue(3, 4);
    EXPECT_FLOAT_EQ(preview->fillAmount(), 0.75f);
}

TEST_F(ProgressBar, ADelayedPreviewIsSetWhenItsDelayIsOver) {
    bar->PreviewValue(3, 4, 0.5f);
    Frames(19);  // 0.475 s
    EXPECT_FLOAT_EQ(preview->fillAmount(), 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(preview->fillAmount(), 0.75f);
}

TEST_F(ProgressBar, ASecondDelayedPreviewReplacesTheFirst) {
    bar->PreviewValue(3, 4, 0.5f);
    // Ten frames leave the first preview 0.25 s from its end, so it would come due in the middle
    // of the loop below. The 20 frames at the end would catch an old preview that was merely late.
    Frames(10);  // 0.25 s
    bar->PreviewValue(1, 4, 0.5f);
    for (int i = 0; i < 19; ++i) {
        Step(kDt);
        ASSERT_FLOAT_EQ(preview->fillAmount(), 0.0f) << "frame " << i;
    }
    Frames(1);
    EXPECT_FLOAT_EQ(preview->fillAmount(), 0.25f);
    Frames(20);
    EXPECT_FLOAT_EQ(preview->fillAmount(), 0.25f);
}

TEST_F(ProgressBar, AnImmediatePreviewLeavesADelayedOneWaiting) {
    bar->PreviewValue(3, 4, 0.5f);
    // A preview without a delay writes its value and does not cancel the waiting one, so 1/4 shows
    // first and 3/4 takes over after the full 0.5 s.
    bar->PreviewValue(1, 4);
    EXPECT_FLOAT_EQ(preview->fillAmount(), 0.25f);
    Frames(20);
    EXPECT_FLOAT_EQ(preview->fillAmount(), 0.75f);
}

TEST_F(ProgressBar, ADelayedPreviewWaitsWhileTheGameIsPaused) {
    eng::Time::SetTimeScale(0.0f);
    bar->PreviewValue(3, 4, 0.5f);
    // Forty frames are 1 s of real time, twice the delay. None of it counts, so all 20 frames are
    // still needed after resuming.
    Frames(40);
    EXPECT_FLOAT_EQ(preview->fillAmount(), 0.0f);
    eng::Time::SetTimeScale(1.0f);
    Frames(20);
    EXPECT_FLOAT_EQ(preview->fillAmount(), 0.75f);
}

// The third argument is the start, in the same units as the value; duration and delay follow.
// During the delay the fill keeps its old 0, and it jumps to the start, 1/4, only when the delay
// ends.
TEST_F(ProgressBar, TheMainFillMovesLinearlyAfterItsDelay) {
    // From 1/4 to 2/4 over 0.4 s after 0.2 s: 0.25 + 0.25 x t / 0.4.
    bar->UpdateValue(2, 4, 1.0f, 0.4f, 0.2f);
    Frames(7);  // 0.175 s: still in the delay
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
    Frames(1);  // the delay is over: the start value
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
    const float expected[] = {0.3125f, 0.375f, 0.4375f, 0.5f};
    for (float e : expected) {
        Frames(4);  // 0.1 s
        EXPECT_NEAR(fill->fillAmount(), e, 1e-5f);
    }
}

TEST_F(ProgressBar, WithoutDurationTheMainFillJumps) {
    bar->UpdateValue(3, 5, 0.0f);
    Step(kDt);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.6f);
}

TEST_F(ProgressBar, AMaximumOfZeroIsIgnored) {
    // 0.4 marks an untouched fill on both images. A maximum of zero or less is refused with and
    // without a delay, and ten frames, 0.25 s, outlast the 0.1 s delay and duration used here.
    preview->SetFillAmount(0.4f);
    fill->SetFillAmount(0.4f);
    bar->PreviewValue(3, 0);
    bar->PreviewValue(3, 0, 0.1f);
    bar->UpdateValue(3, 0, 1.0f, 0.1f);
    bar->UpdateValue(3, -2, 1.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(preview->fillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.4f);
}

// --- RadialSlider ---

TEST_F(Widgets, ARadialSliderMapsItsValueOntoItsRange) {
    struct Case {
        float min, max, val;
        float fill;  // 0.4 = unchanged
    };
    const Case cases[] = {
        {0.2f, 0.8f, 0.5f, 0.5f},  // 0.2 + 0.6 x 0.5
        {0.0f, 1.0f, 0.25f, 0.25f},
        {0.1f, 0.5f, 1.0f, 0.5f},
        {0.5f, 0.5f, 0.9f, 0.4f},  // min equal to max: never changes
        {0.8f, 0.2f, 0.5f, 0.4f},  // min above max
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " at " + std::to_string(c.val));
        GameObject* g = MakeObject("Radial");
        Image* image = g->AddComponent<Image>();
        // 0.4 can stand for no change because neither refused range would give it: 0.5 to 0.5 at
        // 0.9 would come out as 0.5, and so would 0.8 to 0.2 at 0.5.
        image->SetFillAmount(0.4f);
        game::RadialSlider* radial = g->AddComponent<game::RadialSlider>();
        radial->MinValue = c.min;
        radial->MaxValue = c.max;
        radial->UpdateValue(c.val);
        EXPECT_NEAR(image->fillAmount(), c.fill, 1e-6f);
    }
}

TEST_F(Widgets, ARadialSliderWithoutAnImageDoesNothing) {
    game::RadialSlider* radial = MakeObject("Radial")->AddComponent<game::RadialSlider>();
    radial->UpdateValue(0.5f);  // must not fail
    SUCCEED();
}

// --- CounterUIText ---

class Counter : public Widgets {
protected:
    // The label gets its size and text before the object is activated, because creation takes 40
    // as the size the pop returns to and clears the text. The 99 is there to make that clearing
    // visible.
    Counter() {
        GameObject* g = MakeObject("Cooldown");
        g->SetActive(false);
        label = g->AddComponent<Text>();
        label->SetFontSize(40);
        label->SetText("99");
        counter = g->AddComponent<game::CounterUIText>();
        counter->ChangeFontSize = 10.0f;
        counter->ChangingDurationPerCount = 0.4f;
        g->SetActive(true);
    }
    Text* label = nullptr;
    game::CounterUIText* counter = nullptr;
};

TEST_F(Counter, CreationTakesTheFontSizeAndEmptiesTheLabel) {
    EXPECT_EQ(label->text(), "");
    EXPECT_FLOAT_EQ(counter->currentFontSize(), 40.0f);
}

TEST_F(Counter, ACountPopsFromTheLargerSizeBackInGameTime) {
    // The pop starts at 40 + 10 = 50 and loses 2.5 per 0.1 s. The 0.4 s cover the whole pop
    // whatever the count: 12 shrinks at the same rate as the smaller counts in the tests below.
    counter->UpdateCount(12);
    EXPECT_EQ(label->text(), "12");
    // 50 down to 40 over 0.4 s, truncated: 47.5, 45, 42.5, 40.
    const int sizes[] = {47, 45, 42, 40};
    for (int s : sizes) {
        Step(0.1f);
        EXPECT_EQ(label->fontSize(), s);
    }
}

TEST_F(Counter, ZeroIsEmptyUnlessShown) {
    counter->UpdateCount(0);
    EXPECT_EQ(label->text(), "");
    Step(0.1f);
    EXPECT_EQ(label->fontSize(), 40) << "no pop";
    EXPECT_EQ(eng::tween::ActiveCount(), 0);

    counter->ShowZero = true;
    counter->UpdateCount(0);
    EXPECT_EQ(label->text(), "0");
    Step(0.1f);
    EXPECT_EQ(label->fontSize(), 47);
}

TEST_F(Counter, ANewCountReplacesTheRunningPop) {
    counter->UpdateCount(3);
    Step(0.1f);
    // The first pop alone would be at 45 after another 0.1 s. Seeing 47 shows that the new count
    // starts again from 50, and the single active tween shows that the old one is gone.
    counter->UpdateCount(2);
    EXPECT_EQ(eng::tween::ActiveCount(), 1);
    EXPECT_EQ(label->text(), "2");
    Step(0.1f);
    EXPECT_EQ(label->fontSize(), 47);
}

TEST_F(Counter, DisablingStopsThePopAtTheLabelsOwnSize) {
    counter->UpdateCount(5);
    Step(0.1f);
    ASSERT_EQ(label->fontSize(), 47);
    // Disabling has to put 40 back itself; merely ending the tween would leave the label at 47.
    counter->SetEnabled(false);
    EXPECT_EQ(eng::tween::ActiveCount(), 0);
    EXPECT_EQ(label->fontSize(), 40);
    Frames(10);
    EXPECT_EQ(label->fontSize(), 40);
}

TEST_F(Counter, ResetEmptiesTheLabel) {
    counter->UpdateCount(7);
    counter->ResetCount();
    EXPECT_EQ(label->text(), "");
}

TEST_F(Widgets, ACounterWithoutALabelDoesNothing) {
    game::CounterUIText* counter = MakeObject("Counter")->AddComponent<game::CounterUIText>();
    counter->UpdateCount(4);
    EXPECT_EQ(eng::tween::ActiveCount(), 0);
}

// --- scroll bar setters ---

TEST_F(Widgets, AScrollbarSetterGoesBackToItsDefaultWhenEnabled) {
    GameObject* g = MakeObject("List Scroll");
    g->SetActive(false);
    eng::Scrollbar* scroll = g->AddComponent<eng::Scrollbar>();
    game::ScrollbarSetter* setter = g->AddComponent<game::ScrollbarSetter>();
    setter->DefaultValue = 0.3f;
    g->SetActive(true);
    EXPECT_FLOAT_EQ(scroll->value(), 0.3f);
    scroll->SetValue(0.8f);
    g->SetActive(false);
    EXPECT_FLOAT_EQ(scroll->value(), 0.8f) << "disabling leaves it";
    g->SetActive(true);
    EXPECT_FLOAT_EQ(scroll->value(), 0.3f);
}

TEST_F(Widgets, AScrollbarListSetterResetsWhenEnabledAndWhenDisabled) {
    GameObject* g = MakeObject("List Scroll");
    g->SetActive(false);
    eng::Scrollbar* scroll = g->AddComponent<eng::Scrollbar>();
    game::ScrollbarListSetter* setter = g->AddComponent<game::ScrollbarListSetter>();
    setter->ScrollbarStartValue = 1.0f;
    g->SetActive(true);
    EXPECT_FLOAT_EQ(scroll->value(), 1.0f);
    scroll->SetValue(0.2f);
    // Disabling is tried on the component alone and later on the whole object. In between, the bar
    // is moved to 0.4 only after enabling, because enabling would itself reset it to 1.
    setter->SetEnabled(false);
    EXPECT_FLOAT_EQ(scroll->value(), 1.0f);
    setter->SetEnabled(true);
    scroll->SetValue(0.4f);
    g->SetActive(false);
    EXPECT_FLOAT_EQ(scroll->value(), 1.0f);
}

// --- MultiGraphicButton ---

class MultiGraphic : public Widgets {
protected:
    MultiGraphic() {
        GameObject* canvas = MakeObject("Canvas");
        canvas->AddComponent<eng::Canvas>();
        GameObject* g = Child(*canvas, "Sell Button");
        g->SetActive(false);
        g->AddComponent<eng::RectTransform>();
        background = g->AddComponent<Image>();
        button = g->AddComponent<game::MultiGraphicButton>();
        GameObject* iconObject = Child(*g, "Icon");
        iconObject->AddComponent<eng::RectTransform>();
        iconImage = iconObject->AddComponent<Image>();
        GameObject* labelObject = Child(*g, "Label");
        labelObject->AddComponent<eng::RectTransform>();
        label = labelObject->AddComponent<Text>();
        g->SetActive(true);
    }
    std::vector<eng::Color> Tints() const {
        return {background->crossFadeColor(), iconImage->crossFadeColor(), label->crossFadeColor()};
    }
    static std::vector<eng::Color> All(eng::Color c) { return {c, c, c}; }

    Image* background = nullptr;
    game::MultiGraphicButton* button = nullptr;
    Image* iconImage = nullptr;
    Text* label = nullptr;
};

TEST_F(MultiGraphic, FindsItsGraphicsAndAddsItsSoundWhileEnabled) {
    // The search begins on the button's own object, where the background sits, so IconImage is not
    // the child icon. The fade tests still expect the child to be tinted, so tinting cannot rest
    // on these two references alone.
    EXPECT_EQ(button->IconImage.get(), background) << "the first image, itself included";
    EXPECT_EQ(button->TextLabel.get(), label);
    EXPECT_EQ(button->onClick.listenerCount(), 1);
    button->SetEnabled(false);
    EXPECT_EQ(button->onClick.listenerCount(), 0);
    // Enabling again has to give one listener, not two, which works only because disabling removed
    // the first.
    button->SetEnabled(true);
    EXPECT_EQ(button->onClick.listenerCount(), 1);
}

TEST_F(MultiGraphic, BecomingDisabledFadesIconAndTextWithTheBackgroundInRealTime) {
    const eng::ColorBlock colors;
    EXPECT_EQ(Tints(), All(colors.normalColor)) << "shown at once when enabled";
    eng::Time::SetTimeScale(0.0f);
    button->SetInteractable(false);
    Step(0.05f);  // half of the 0.1 s fade
    // Halfway between the normal and disabled defaults: each colour channel is (1 + 0.784) / 2 =
    // 0.892 and alpha is (1 + 0.502) / 2 = 0.751. The time scale is 0, so the fade has to run in
    // real time to get here.
    const eng::Color half((1.0f + 200.0f / 255.0f) / 2.0f, (1.0f + 200.0f / 255.0f) / 2.0f,
                          (1.0f + 200.0f / 255.0f) / 2.0f, (1.0f + 128.0f / 255.0f) / 2.0f);
    EXPECT_EQ(Tints(), All(half));
    Step(0.05f);
    EXPECT_EQ(Tints(), All(colors.disabledColor));
}

TEST_F(MultiGraphic, EachStateTakesItsColourFromTheColourBlock) {
    button->colors.pressedColor = eng::Color(0.2f, 0.4f, 0.6f, 1.0f);
    button->colors.highlightedColor = eng::Color(0.9f, 0.8f, 0.7f, 1.0f);
    eng::PointerEventData data;
    button->OnPointerEnter(data);
    Step(0.1f);
    EXPECT_EQ(Tints(), All(button->colors.highlightedColor));
    // The pointer has not left, so the button is hovered and pressed at once and the pressed
    // colour has to win. Each 0.1 s step covers one whole fade.
    button->OnPointerDown(data);
    Step(0.1f);
    EXPECT_EQ(Tints(), All(button->colors.pressedColor));
}

}  // namespace
