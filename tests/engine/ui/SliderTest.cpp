/*
 * Drives sliders through their setters and records what onValueChanged reports. A set is clamped
 * to the range and, with whole numbers on, rounded; the event is raised only when the result
 * differs from the value held. The later tests rely on that rule to end listeners that set the
 * value again from inside the event.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

using Sliders = eng::testing::UiFixture;

// One set from a known start. The expected value is also the single value the listener must
// receive when fires is true.
struct SetCase {
    const char* what;
    bool wholeNumbers;
    float start;
    float set;
    float expected;
    bool fires;
};

TEST_F(Sliders, CodeSetsFireOncePerChangeClampedAndRounded) {
    const SetCase cases[] = {
        {"plain change", false, 0.0f, 3.0f, 3.0f, true},
        {"same value", false, 3.0f, 3.0f, 3.0f, false},
        {"above max clamps", false, 3.0f, 12.0f, 10.0f, true},
        {"below min clamps", false, 3.0f, -5.0f, 0.0f, true},
        {"clamped to where it already is", false, 10.0f, 11.0f, 10.0f, false},
        {"half rounds to even (down)", true, 0.0f, 2.5f, 2.0f, true},
        {"half rounds to even (up)", true, 0.0f, 3.5f, 4.0f, true},
        {"rounds to the value it has", true, 2.0f, 2.4f, 2.0f, false},
        {"NaN is ignored", false, 3.0f, std::numeric_limits<float>::quiet_NaN(), 3.0f, false},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.what);
        Slider* s = MakeObject("slider")->AddComponent<Slider>();
        // The range is widened first, so that starts such as 3 and 10 are not clamped when they
        // are put in.
        s->SetMaxValue(10.0f);
        s->SetWholeNumbers(c.wholeNumbers);
        s->SetValueWithoutNotify(c.start);
        // Listening begins after the silent start value, so got holds only what the set under test
        // raised.
        std::vector<float> got;
        s->onValueChanged.AddListener([&](float v) { got.push_back(v); });
        s->SetValue(c.set);
        EXPECT_EQ(s->value(), c.expected);
        if (c.fires) {
            EXPECT_EQ(got, std::vector<float>{c.expected});
        } else {
            EXPECT_TRUE(got.empty());
        }
    }
}

TEST_F(Sliders, WithoutNotifyChangesSilently) {
    Slider* s = MakeObject("slider")->AddComponent<Slider>();
    int calls = 0;
    s->onValueChanged.AddListener([&](float) { ++calls; });
    s->SetValueWithoutNotify(0.25f);
    EXPECT_EQ(s->value(), 0.25f);
    EXPECT_EQ(calls, 0);
}

TEST_F(Sliders, NarrowingTheRangeReclampsAndNotifies) {
    Slider* s = MakeObject("slider")->AddComponent<Slider>();
    s->SetMaxValue(10.0f);
    s->SetValueWithoutNotify(8.0f);
    std::vector<float> got;
    s->onValueChanged.AddListener([&](float v) { got.push_back(v); });
    // 8 no longer fits and drops to 5, which is one event. Widening to 6 afterwards does not bring
    // the 8 back, so no second event follows.
    s->SetMaxValue(5.0f);
    s->SetMaxValue(6.0f);  // the value stays 5
    EXPECT_EQ(s->value(), 5.0f);
    EXPECT_EQ(got, std::vector<float>{5.0f});
}

TEST_F(Sliders, ListenerThatSetsTheValueAgainNestsAndStops) {
    Slider* s = MakeObject("slider")->AddComponent<Slider>();
    s->SetMaxValue(10.0f);
    std::vector<float> seen;
    // Clamps the slider to 5 from inside the event.
    s->onValueChanged.AddListener([&](float v) {
        // 8 passes the check and sets 5; the nested event carries 5, which fails the check, so the
        // recursion is one level deep.
        if (v > 5.0f) s->SetValue(5.0f);
    });
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    s->SetValue(8.0f);
    EXPECT_EQ(s->value(), 5.0f);
    // The nested change reaches the later listener first, then the outer one resumes.
    EXPECT_EQ(seen, (std::vector<float>{5.0f, 8.0f}));
}

TEST_F(Sliders, ListenerThatKeepsRaisingStopsWhenTheValueStopsChanging) {
    Slider* s = MakeObject("slider")->AddComponent<Slider>();
    s->SetMaxValue(10.0f);
    s->SetWholeNumbers(true);
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) {
        seen.push_back(v);
        // Each set nests another event: 7, 8, 9, 10. The last asks for 11, is clamped to 10,
        // equals the value held and raises nothing. Recording before the set keeps seen in rising
        // order.
        s->SetValue(v + 1.0f);  // at the max the set changes nothing
    });
    s->SetValue(7.0f);
    EXPECT_EQ(s->value(), 10.0f);
    EXPECT_EQ(seen, (std::vector<float>{7.0f, 8.0f, 9.0f, 10.0f}));
}

TEST_F(Sliders, NormalizedValueAndFillFollow) {
    GameObject* bar = MakeObject("bar");
    bar->AddComponent<RectTransform>();
    RectTransform* fill = MakeObject("fill")->AddComponent<RectTransform>();
    fill->transform().SetParent(&bar->transform(), false);
    Slider* s = bar->AddComponent<Slider>();
    s->fillRect = fill;
    s->SetMinValue(2.0f);
    s->SetMaxValue(6.0f);
    s->SetValue(5.0f);
    // (5 - 2) / (6 - 2) = 0.75, which then becomes the right anchor of the fill.
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.75f);
    EXPECT_EQ(fill->anchorMin(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(fill->anchorMax(), Vector2(0.75f, 1.0f));
    // An empty range would divide by zero, so the normalized value is defined as 0 here.
    s->SetMinValue(6.0f);  // min == max
    EXPECT_EQ(s->normalizedValue(), 0.0f);
}

}  // namespace
