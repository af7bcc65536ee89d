/*
 * Checks how a button turns presses, clicks and pointer moves into calls and visible states. The
 * fixture wires one button both ways, with an authored call found by method name and a listener
 * added at run time, and counts each separately. Input comes in through Press directly or through
 * the event system at a screen point, so a test can tell the button's own checks from the routing
 * of clicks. The state tests then follow tint, highlight and selection.
 */
#include <gtest/gtest.h>

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

// An authored click target, called by name.
struct UiClickTarget : Behaviour {
    int hits = 0;
    void Hit() { ++hits; }
    // The persistent call names its method by text, so Hit has to be registered here under the
    // same name to be found.
    static void Reflect(TypeBuilder<UiClickTarget>& t) { t.Method("Hit", &UiClickTarget::Hit); }
};
ENG_REGISTER(UiClickTarget, eng::Behaviour)

class Buttons : public eng::testing::UiFixture {
protected:
    void SetUp() override {
        canvas = MakeCanvas("canvas");
        // The button covers x 100 to 300 and y 100 to 180. The tests click at (150, 120), which is
        // inside, and move the pointer away to (900, 900).
        button = Make<Image>(*canvas, "button", Rect(100, 100, 200, 80))->gameObject().AddComponent<Button>();
        target = MakeObject("target")->AddComponent<UiClickTarget>();
        PersistentCall call;
        call.target = Ref<Object>(target);
        call.method = "Hit";
        button->onClick.persistentCalls.push_back(call);
        button->onClick.AddListener([this] { ++runtimeHits; });
        events = MakeEventSystem();
    }

public:
    // Public because the case lambdas below reach these through a Buttons reference, which
    // protected access would not allow from a derived test class.
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    UiClickTarget* target = nullptr;
    EventSystem* events = nullptr;
    int runtimeHits = 0;
};

TEST_F(Buttons, PressRunsAuthoredCallsThenRuntimeListeners) {
    std::vector<std::string> order;
    // Drops the fixture's own listener, so the recorded order holds one entry. The authored call
    // stays.
    button->onClick.RemoveAllListeners();
    // Reads the authored target's count at the moment the listener runs: 1 means the authored call
    // came first.
    button->onClick.AddListener([&] { order.push_back(target->hits == 1 ? "after authored" : "before authored"); });
    button->Press();
    EXPECT_EQ(target->hits, 1);
    EXPECT_EQ(order, std::vector<std::string>{"after authored"});
}

TEST_F(Buttons, RemoveAllListenersKeepsTheAuthoredCalls) {
    button->onClick.RemoveAllListeners();
    button->Press();
    EXPECT_EQ(target->hits, 1);
    EXPECT_EQ(runtimeHits, 0);
    EXPECT_EQ(button->onClick.GetPersistentEventCount(), 1);
}

TEST_F(Buttons, NothingRunsWhileNotInteractableOrInactive) {
    struct Case {
        const char* what;
        std::function<void(Buttons&)> arrange;
    };
    const Case cases[] = {
        {"not interactable", [](Buttons& f) { f.button->SetInteractable(false); }},
        {"canvas group not interactable",
         [](Buttons& f) { f.canvas->gameObject().AddComponent<CanvasGroup>()->SetInteractable(false); }},
        {"component disabled", [](Buttons& f) { f.button->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange(*this);
        // Tried both from code and by a click, since each path must respect the state.
        button->Press();
        events->Click(Vector2(150, 120));
        EXPECT_EQ(target->hits, 0);
        EXPECT_EQ(runtimeHits, 0);
        // Undo for the next case.
        button->SetInteractable(true);
        button->SetEnabled(true);
        // The group added by the second case stays on the canvas, so it has to be switched back
        // on. In the first case there is none yet.
        if (auto* g = canvas->gameObject().GetComponent<CanvasGroup>()) g->SetInteractable(true);
    }
    // A working press at the end shows that the zeros above came from the blocked states and not
    // from broken wiring.
    button->Press();
    EXPECT_EQ(target->hits, 1);
}

TEST_F(Buttons, ANonInteractableButtonStillTakesTheClick) {
    // The button lies over another one: disabled, it swallows the click rather than
    // letting it reach what is under it.
    Button* under = Make<Image>(*canvas, "under", Rect(0, 0, 400, 400))->gameObject().AddComponent<Button>();
    // It was made last, so it is moved behind the first button. Its rectangle also contains the
    // click point, and the upper one has to stop the click.
    under->transform().SetAsFirstSibling();
    int underHits = 0;
    under->onClick.AddListener([&] { ++underHits; });
    button->SetInteractable(false);
    events->Click(Vector2(150, 120));
    EXPECT_EQ(underHits, 0);
    EXPECT_EQ(runtimeHits, 0);
}

TEST_F(Buttons, DisablingShowsTheDisabledTintAndSelectionFollowsClicks) {
    Image* image = button->GetComponent<Image>();
    ASSERT_EQ(button->targetGraphic.get(), image);
    button->SetInteractable(false);
    // The tint is faded in, so the colour is compared after the fade has had time to finish.
    RunFor(0.2f);
    EXPECT_EQ(image->crossFadeColor(), button->colors.disabledColor);
    button->SetInteractable(true);
    events->Click(Vector2(150, 120));
    EXPECT_EQ(events->currentSelectedGameObject(), &button->gameObject());
    // Turning it off drops the selection.
    button->SetInteractable(false);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(Buttons, SelectNeedsAnEventSystem) {
    button->Select();
    EXPECT_EQ(events->currentSelectedGameObject(), &button->gameObject());
    // Destroyed at once and not at the end of the frame, so that no event system is current when
    // the next button asks for one.
    DestroyImmediate(&events->gameObject());
    Button* other = Make<Image>(*canvas, "other", Rect(0, 0, 10, 10))->gameObject().AddComponent<Button>();
    other->Select();  // nothing to select with; no crash
    EXPECT_EQ(EventSystem::current(), nullptr);
}

TEST_F(Buttons, HoverHighlightsAndSubmitPressesTheSelection) {
    events->SetPointerPosition(-1, Vector2(150, 120));
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
    events->SetPointerPosition(-1, Vector2(900, 900));
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
    // Must do nothing: the single hit counted at the end belongs to the second Submit.
    events->Submit();  // nothing selected yet
    button->Select();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected);
    events->Submit();
    EXPECT_EQ(runtimeHits, 1);
}

// A widget that shows its states itself.
struct StateRecorder : Button {
    std::vector<std::pair<SelectionState, bool>> seen;
    // Does not call the base version, so the states are recorded and no tint is applied.
    void DoStateTransition(SelectionState state, bool instant) override { seen.emplace_back(state, instant); }
};

TEST_F(Buttons, WidgetsCanShowStatesTheirOwnWay) {
    auto* r = Make<Image>(*canvas, "custom", Rect(600, 600, 50, 50))->gameObject().AddComponent<StateRecorder>();
    r->SetInteractable(false);
    r->SetInteractable(true);
    using S = Selectable::SelectionState;
    // The first entry comes from setting the widget up, before either call above, and is instant.
    // The two changes after it are not.
    EXPECT_EQ(r->seen, (std::vector<std::pair<S, bool>>{{S::Normal, true}, {S::Disabled, false}, {S::Normal, false}}));
    // The image was left alone: no tint of the base transition.
    EXPECT_EQ(r->GetComponent<Image>()->crossFadeColor(), Color::white());
}

}  // namespace
