/*
 * Checks scrolling by setting a value on one side and reading it back on the other. The scroll
 * rect and its scrollbar are tied both ways: moving the content updates the bar, and setting the
 * bar moves the content. The fixture wires them once, and the tests read positions back as pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

using Scrolling = eng::testing::UiFixture;

TEST_F(Scrolling, ScrollbarStepsClampAndNotifyOnChange) {
    Scrollbar* bar = MakeObject("bar")->AddComponent<Scrollbar>();
    bar->SetNumberOfSteps(5);  // 0, 0.25, 0.5, 0.75, 1
    std::vector<float> got;
    bar->onValueChanged.AddListener([&](float v) { got.push_back(v); });
    // Five steps lie 1/4 apart, so 0.3 * 4 = 1.2 and 0.35 * 4 = 1.4 both round to step 1.
    bar->SetValue(0.3f);   // step 0.25
    bar->SetValue(0.35f);  // still 0.25
    bar->SetValue(2.0f);   // clamps to 1
    EXPECT_EQ(got, (std::vector<float>{0.25f, 1.0f}));
    bar->SetSize(-1.0f);
    EXPECT_EQ(bar->size(), 0.0f);
}

class ScrollViews : public eng::testing::UiFixture {
protected:
    void SetUp() override {
        Canvas* canvas = MakeCanvas("canvas");
        // A 200 x 100 view over 500 units of content hung from its top edge.
        view = MakeRect(*canvas, "view", Rect(0, 0, 200, 100));
        content = MakeRect(*view, "content", Rect(0, 0, 200, 500));
        // Replaces the lower-left placing from MakeRect: with anchor and pivot at the top left,
        // the anchored y equals the distance scrolled down.
        content->SetAnchorMin(Vector2(0, 1));
        content->SetAnchorMax(Vector2(0, 1));
        content->SetPivot(Vector2(0, 1));
        content->SetAnchoredPosition(Vector2(0, 0));
        bar = MakeObject("bar")->AddComponent<Scrollbar>();
        scroll = view->gameObject().AddComponent<ScrollRect>();
        // Wired while disabled, so that enabling finds both the content and the bar to hook up.
        scroll->SetEnabled(false);
        scroll->content = content;
        scroll->verticalScrollbar = bar;
        scroll->SetEnabled(true);
        scroll->onValueChanged.AddListener([this](Vector2 v) { reported.push_back(v); });
    }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    Scrollbar* bar = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Vector2> reported;
};

TEST_F(ScrollViews, NormalizedPositionMovesTheContent) {
    EXPECT_EQ(scroll->normalizedPosition(), Vector2(0, 1));  // at the top; no room across
    // 0 is the bottom: all 500 - 100 = 400 hidden units lie above the view.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 400));
    scroll->SetVerticalNormalizedPosition(0.25f);
    // 400 units hidden: a quarter from the bottom leaves 100 below the view.
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 300));
    EXPECT_EQ(reported, (std::vector<Vector2>{{0, 0}, {0, 0.25f}}));
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    // The handle shows the visible share, 100 / 500.
    EXPECT_FLOAT_EQ(bar->size(), 0.2f);
}

TEST_F(ScrollViews, TheScrollbarDrivesTheContent) {
    bar->SetValue(0.5f);
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 200));
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
    scroll->SetEnabled(false);
    bar->SetValue(1.0f);
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 200));  // unhooked while disabled
}

}  // namespace
