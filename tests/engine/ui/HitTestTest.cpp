/*
 * Checks which UI objects a screen point reaches and which button a click then runs. The fixture
 * makes one event system per test, and buttons built through its helper append their names to a
 * shared log when clicked, so a test can compare the sequence of clicks with the names it expects.
 * Raycast results are turned into names as well, front to back, which shows the whole stack under
 * a point and not just the winner. Tests place rectangles with y running upwards, then click,
 * change one property and click again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class HitTests : public eng::testing::UiFixture {
protected:
    // The Image gives the object a graphic that raycasts can hit, and the Button on the same
    // object receives the click. The listener copies the name, because the parameter is a
    // reference that may be gone by the time a click arrives. It also captures the fixture, so it
    // must not run after the fixture ends.
    Button* MakeButton(Component& parent, const std::string& name, Rect r) {
        Button* b = Make<Image>(parent, name, r)->gameObject().AddComponent<Button>();
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // Keeps the order of RaycastAll, in which the frontmost hit comes first.
    std::vector<std::string> Names(Vector2 p) {
        std::vector<std::string> out;
        for (const RaycastResult& r : events->RaycastAll(p)) out.push_back(r.gameObject->name);
        return out;
    }
    void SetUp() override { events = MakeEventSystem(); }
    EventSystem* events = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(HitTests, AnOverlayBlocksWhatLiesUnderItUnlessItIsNotARaycastTarget) {
    Canvas* canvas = MakeCanvas("canvas");
    MakeButton(*canvas, "back", Rect(0, 0, 400, 400));
    // Made after "back" under the same parent, so it lies in front of it.
    Image* overlay = Make<Image>(*canvas, "overlay", Rect(0, 0, 1920, 1080));
    overlay->SetColor(Color(0, 0, 0, 0));  // invisible still blocks
    events->Click(Vector2(100, 100));
    EXPECT_TRUE(clicks.empty());
    // Both objects are hit, yet the click before this ran nothing: a click is decided by the front
    // hit alone and does not fall through to a button further back.
    EXPECT_EQ(Names(Vector2(100, 100)), (std::vector<std::string>{"overlay", "back"}));

    overlay->raycastTarget = false;
    events->Click(Vector2(100, 100));
    EXPECT_EQ(clicks, std::vector<std::string>{"back"});
}

TEST_F(HitTests, AGroupThatDoesNotBlockLetsClicksThrough) {
    Canvas* canvas = MakeCanvas("canvas");
    MakeButton(*canvas, "back", Rect(0, 0, 400, 400));
    Image* overlay = Make<Image>(*canvas, "overlay", Rect(0, 0, 1920, 1080));
    // The overlay's own raycastTarget stays as it was; the group on its object is enough to take
    // it out of the hit test.
    overlay->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    events->Click(Vector2(100, 100));
    EXPECT_EQ(clicks, std::vector<std::string>{"back"});
}

TEST_F(HitTests, ClicksOnALabelReachTheButtonAbove) {
    Canvas* canvas = MakeCanvas("canvas");
    Button* b = MakeButton(*canvas, "button", Rect(100, 100, 300, 100));
    // The label's rectangle is relative to the button, so it starts at (110, 110) on screen and
    // (115, 115) lies inside both. The label is hit first but has no click handler, so the click
    // goes up to its parent.
    Make<Text>(*b, "label", Rect(10, 10, 100, 50))->SetText("Ok");
    EXPECT_EQ(Names(Vector2(115, 115)), (std::vector<std::string>{"label", "button"}));
    events->Click(Vector2(115, 115));
    EXPECT_EQ(clicks, std::vector<std::string>{"button"});
}

TEST_F(HitTests, RectangleEdgesMinInMaxOut) {
    Canvas* canvas = MakeCanvas("canvas");
    MakeButton(*canvas, "b", Rect(100, 100, 50, 50));
    // The button covers 100 to 150 on both axes. A point exactly on 100 is inside and one on 150
    // is outside, so two rectangles that touch never both claim the shared edge.
    const struct {
        Vector2 p;
        bool hit;
    } cases[] = {{{100, 100}, true}, {{149.9f, 149.9f}, true}, {{150, 120}, false}, {{120, 150}, false},
                 {{99.9f, 120}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
        EXPECT_EQ(events->RaycastTop(c.p) != nullptr, c.hit);
    }
}

TEST_F(HitTests, HigherCanvasOrderIsOnTopWhateverTheHierarchy) {
    Canvas* high = MakeCanvas("high", 5);
    Canvas* low = MakeCanvas("low", 0);
    MakeButton(*high, "H", Rect(0, 0, 200, 200));
    MakeButton(*low, "L", Rect(0, 0, 200, 200));
    events->Click(Vector2(50, 50));
    // No Step is run between the change and the click, so the order has to be read when the click
    // is made.
    high->sortingOrder = -1;
    events->Click(Vector2(50, 50));
    high->sortingOrder = 0;  // equal orders: the later canvas in the hierarchy is on top
    events->Click(Vector2(50, 50));
    EXPECT_EQ(clicks, (std::vector<std::string>{"H", "L", "L"}));
}

TEST_F(HitTests, NestedCanvasWithItsOwnOrderSortsApart) {
    Canvas* root = MakeCanvas("root", 0);
    Canvas* other = MakeCanvas("other", 3);
    MakeButton(*other, "O", Rect(0, 0, 200, 200));
    RectTransform* holder = MakeRect(*root, "holder", Rect(0, 0, 300, 300));
    Canvas* nested = holder->gameObject().AddComponent<Canvas>();
    MakeButton(*holder, "N", Rect(0, 0, 200, 200));
    // Without overrideSorting the nested canvas sorts with its root at order 0, below "other" at
    // 3, so "O" gets this click.
    events->Click(Vector2(50, 50));
    nested->overrideSorting = true;
    // With the override on, 4 beats the 3 of "other", though the root above this canvas still has
    // order 0.
    nested->sortingOrder = 4;
    events->Click(Vector2(50, 50));
    EXPECT_EQ(clicks, (std::vector<std::string>{"O", "N"}));
}

TEST_F(HitTests, LaterSiblingsAndChildrenAreOnTop) {
    Canvas* canvas = MakeCanvas("canvas");
    Button* first = MakeButton(*canvas, "first", Rect(0, 0, 200, 200));
    MakeButton(*canvas, "second", Rect(0, 0, 200, 200));
    MakeButton(*first, "child", Rect(0, 0, 50, 50));
    // Drawing goes parent, its children, then the next sibling: first, child, second. Hits are
    // listed in reverse, so "second" covers "child" although "child" is deeper in the tree.
    EXPECT_EQ(Names(Vector2(10, 10)), (std::vector<std::string>{"second", "child", "first"}));
    // The whole subtree moves with its parent, so "child" also passes in front of "second".
    first->transform().SetAsLastSibling();
    EXPECT_EQ(Names(Vector2(10, 10)), (std::vector<std::string>{"child", "first", "second"}));
}

TEST_F(HitTests, HiddenThingsAreNotHit) {
    // Each case hides the button in another way, through the canvas, the object, its graphic, its
    // scale or the render mode. The hide function gets both the canvas and the button and uses the
    // one it needs.
    struct Case {
        const char* what;
        std::function<void(Canvas&, Button&)> hide;
    };
    const Case cases[] = {
        {"canvas disabled", [](Canvas& c, Button&) { c.SetEnabled(false); }},
        {"object inactive", [](Canvas&, Button& b) { b.gameObject().SetActive(false); }},
        {"graphic disabled", [](Canvas&, Button& b) { b.GetComponent<Image>()->SetEnabled(false); }},
        {"scaled flat", [](Canvas&, Button& b) { b.transform().SetLocalScale(Vector3(1, 0, 1)); }},
        {"world-space canvas", [](Canvas& c, Button&) { c.renderMode = RenderMode::WorldSpace; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas* canvas = MakeCanvas("canvas");
        Button* b = MakeButton(*canvas, "b", Rect(0, 0, 200, 200));
        // Proves that the point hits something before hiding, so that the null below can only come
        // from the hide step.
        ASSERT_NE(events->RaycastTop(Vector2(50, 50)), nullptr);
        c.hide(*canvas, *b);
        EXPECT_EQ(events->RaycastTop(Vector2(50, 50)), nullptr);
        // Removed at once, so that the next case starts without this canvas and a hit there can
        // come only from its own button.
        DestroyImmediate(&canvas->gameObject());
    }
}

TEST_F(HitTests, MasksClipHits) {
    Canvas* canvas = MakeCanvas("canvas");
    Image* frame = Make<Image>(*canvas, "frame", Rect(0, 0, 100, 100));
    frame->gameObject().AddComponent<Mask>();
    // On screen the button covers 50 to 250 on both axes, while the frame with the mask covers 0
    // to 100. Only the overlap, 50 to 100, can be clicked.
    MakeButton(*frame, "inside", Rect(50, 50, 200, 200));
    events->Click(Vector2(120, 120));  // on the button, outside the mask
    events->Click(Vector2(60, 60));
    EXPECT_EQ(clicks, std::vector<std::string>{"inside"});
}

TEST_F(HitTests, PointerOverUiFollowsThePointers) {
    Canvas* canvas = MakeCanvas("canvas");
    Make<Image>(*canvas, "panel", Rect(0, 0, 300, 300));
    EXPECT_FALSE(events->IsPointerOverGameObject());
    // The query without an argument follows pointer -1, which has no position over the panel until
    // this call gives it one.
    events->SetPointerPosition(-1, Vector2(100, 100));
    EXPECT_TRUE(events->IsPointerOverGameObject());
    events->SetPointerPosition(-1, Vector2(500, 500));
    EXPECT_FALSE(events->IsPointerOverGameObject());
    // Pointer 0 is tracked apart from pointer -1, which is still at (500, 500), off the panel.
    events->PointerDown(Vector2(10, 10), 0);
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    // The release is at the same point as the press, still over the panel. The answer turns false
    // because the pointer is dropped, not because it moved away.
    events->PointerUp(Vector2(10, 10), 0);
    EXPECT_FALSE(events->IsPointerOverGameObject(0));  // the finger lifted
}

TEST_F(HitTests, ReleasingElsewhereIsNoClick) {
    Canvas* canvas = MakeCanvas("canvas");
    MakeButton(*canvas, "a", Rect(0, 0, 100, 100));
    MakeButton(*canvas, "b", Rect(200, 0, 100, 100));
    events->PointerDown(Vector2(50, 50));
    // The press was on "a" and the release is on "b", so neither button saw both halves of a
    // click.
    events->PointerUp(Vector2(250, 50));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(HitTests, ClicksFollowTheScreenSizeAndScaler) {
    Canvas* canvas = MakeCanvas("canvas");
    // Anchored to the upper-right corner, 100 units in from each edge.
    RectTransform* r = MakeRect(*canvas, "corner", Rect(0, 0, 100, 100));
    r->SetAnchorMin(Vector2(1, 1));
    r->SetAnchorMax(Vector2(1, 1));
    r->SetPivot(Vector2(1, 1));
    r->SetAnchoredPosition(Vector2(-100, -100));
    r->gameObject().AddComponent<Image>();
    Button* b = r->gameObject().AddComponent<Button>();
    b->onClick.AddListener([this] { clicks.push_back("corner"); });
    // With its upper-right corner 100 in from both edges, the square spans x 1720 to 1820 and y
    // 880 to 980, and the point is inside.
    events->Click(Vector2(1750, 910));  // 1920 - 170, 1080 - 170
    // The size is static, so it is not tied to one canvas. The square now spans x 1080 to 1180 and
    // y 520 to 620, without a Step in between.
    Canvas::SetScreenSize(Vector2(1280, 720));
    events->Click(Vector2(1110, 550));  // the same place from the new corner
    EXPECT_EQ(clicks, (std::vector<std::string>{"corner", "corner"}));
    // Only the anchor's reference point moved with the screen; the stored offset from it did not
    // change.
    EXPECT_EQ(r->anchoredPosition(), Vector2(-100, -100));
}

}  // namespace
