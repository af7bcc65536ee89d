/*
 * Builds in code what the window tests need: a screen that counts taps, a window manager with its
 * canvas and panel, two window templates and an event system. The order of the constructor
 * matters: sprites come before the templates that use them, and the manager gets its references
 * while its root is inactive. Tests then open windows through the manager, move time on with
 * Frames, tap through the event system and read the result with the small getters at the end.
 * Sprites and templates are owned by the fixture, and the raw pointers beside them own nothing.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/EventList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio_ui/ModalWindow.h"
#include "game/audio_ui/ModalWindowManager.h"
#include "tests/game/GameFixture.h"

namespace game::testing {

// The window service as the title screen authors it: a window canvas above the screen with
// a full-screen black panel, and two window templates (plain and with an icon) whose buttons
// and close area are bound to HideWindow(true) and PlayCloseSfx. Below it a "screen" canvas
// with one full-screen button, to see whether taps get through.
//
// Frames are 0.025 s, so the 0.1 s animations take four frames.
class ModalWindowFixture : public GameFixture {
protected:
    static constexpr float kDt = 0.025f;
    // Differs from both 0 and 1, so a darkened panel can be told from a transparent or an opaque
    // one.
    static constexpr float kBlackoutAlpha = 0.7f;

    ModalWindowFixture() {
        Step(kDt);  // frame times are known from here on
        defaultFrame = MakeSprite("Frame - Default");
        otherFrame = MakeSprite("Frame - Rare");
        icon = MakeSprite("Icon - Gold");

        screenCanvas = MakeObject("Screen")->AddComponent<eng::Canvas>();
        eng::GameObject* behind = Child(screenCanvas->gameObject(), "Screen Button");
        Stretch(*behind);
        behind->AddComponent<eng::Image>();
        screenButton = behind->AddComponent<eng::Button>();
        // Counts the presses that reach the screen: the number stays the same when a window or the
        // panel has caught the tap.
        screenButton->onClick.AddListener([this] { ++screenTaps; });

        plainTemplate = MakeWindowTemplate("Modal Window", false);
        iconTemplate = MakeWindowTemplate("Modal Window With Icon", true);

        eng::GameObject* root = MakeObject("ModalWindowManager");
        // The root stays inactive while the manager and its children are put together, so that
        // they awake only after the references below are set.
        root->SetActive(false);
        manager = root->AddComponent<ModalWindowManager>();
        eng::GameObject* canvasObject = Child(*root, "Window Canvas");
        canvasObject->AddComponent<eng::RectTransform>();  // the canvas would add it only when it awakes
        windowCanvas = canvasObject->AddComponent<eng::Canvas>();
        // Places the window canvas above the screen canvas, whose order is left at its default.
        windowCanvas->sortingOrder = 10;
        eng::GameObject* panelObject = Child(*canvasObject, "Black Panel");
        Stretch(*panelObject);
        blackPanel = panelObject->AddComponent<eng::Image>();
        // The panel starts switched off, matching the state the tests expect whenever no window is
        // open.
        panelObject->SetActive(false);
        // Picks up the RectTransform added by hand above; the canvas has not awoken yet and would
        // not have supplied one.
        manager->WindowCanvas = eng::RectTransform::Of(*canvasObject);
        // The manager points into the detached templates, which therefore have to live as long as
        // windows may be spawned from them.
        manager->WindowPrefab = plainTemplate->GetComponent<ModalWindow>();
        manager->WindowWithIconPrefab = iconTemplate->GetComponent<ModalWindow>();
        manager->BlackPanel = blackPanel;
        manager->BlackoutColor = eng::Color(0.0f, 0.0f, 0.0f, kBlackoutAlpha);
        root->SetActive(true);

        events = MakeObject("EventSystem")->AddComponent<eng::EventSystem>();
        Step(kDt);
    }

    // --- building ---

    eng::Sprite* MakeSprite(const std::string& name) {
        auto s = std::make_unique<eng::Sprite>();
        s->name = name;
        sprites.push_back(std::move(s));
        // The vector may move its unique_ptrs as it grows, but the sprites themselves stay put, so
        // pointers handed out earlier remain valid.
        return sprites.back().get();
    }

    // A child in a live tree or in a detached template.
    static eng::GameObject* Child(eng::GameObject& parent, const std::string& name) {
        auto made = std::make_unique<eng::GameObject>(name);
        // Taken before the move: afterwards the parent's tree owns the object and the local
        // pointer is empty.
        eng::GameObject* raw = made.get();
        eng::Hierarchy::Attach(std::move(made), &parent, nullptr);
        return raw;
    }

    // With the anchors on opposite corners the size delta is the difference from the parent's
    // size, so zero means exactly as large as the parent.
    static eng::RectTransform* Stretch(eng::GameObject& g) {
        auto* r = g.AddComponent<eng::RectTransform>();
        r->SetAnchorMin(eng::Vector2(0, 0));
        r->SetAnchorMax(eng::Vector2(1, 1));
        r->SetSizeDelta(eng::Vector2(0, 0));
        return r;
    }

    // With both anchors on the middle of the parent, the size delta is the size itself and the
    // position is an offset from that middle.
    static eng::RectTransform* Centred(eng::GameObject& g, eng::Vector2 size, eng::Vector2 position) {
        auto* r = g.AddComponent<eng::RectTransform>();
        r->SetAnchorMin(eng::Vector2(0.5f, 0.5f));
        r->SetAnchorMax(eng::Vector2(0.5f, 0.5f));
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(position);
        return r;
    }

    static eng::Text* Label(eng::GameObject& parent, const std::string& name) {
        eng::GameObject* g = Child(parent, name);
        Centred(*g, eng::Vector2(200, 40), eng::Vector2(0, 0));
        return g->AddComponent<eng::Text>();
    }

    // The template bindings: every button closes its window and sounds it closed.
    static void BindClosing(eng::Button& button, eng::GameObject& windowRoot) {
        // The target is the root of the template being built. The tests expect a press on a
        // spawned window to close that copy, so the reference has to follow the copy. HideWindow
        // is put first, the same order the shipped templates are checked for.
        button.onClick.persistentCalls.push_back(
            eng::PersistentCall{eng::Ref<eng::Object>(&windowRoot), "ModalWindow", "HideWindow", true, false});
        button.onClick.persistentCalls.push_back(
            eng::PersistentCall{eng::Ref<eng::Object>(&windowRoot), "ModalWindow", "PlayCloseSfx", {}, false});
    }

    // Returns a detached tree owned by the caller. Without an icon, Icon, IconHolder and
    // DefaultSpriteHolder stay null, and the tests recognise a plain window by its null
    // IconHolder.
    std::unique_ptr<eng::GameObject> MakeWindowTemplate(const std::string& name, bool withIcon) {
        auto root = std::make_unique<eng::GameObject>(name);
        Stretch(*root);
        ModalWindow* window = root->AddComponent<ModalWindow>();

        eng::GameObject* close = Child(*root, "Close Area");
        // The close area fills the window while the panel covers 800 by 500 in its middle, which
        // leaves room around the panel for a tap that closes.
        Stretch(*close);
        close->AddComponent<eng::Image>();
        window->CloseArea = close->AddComponent<eng::Button>();
        BindClosing(*window->CloseArea, *root);

        eng::GameObject* panel = Child(*root, "Panel");
        window->Panel = Centred(*panel, eng::Vector2(800, 500), eng::Vector2(0, 0));
        panel->AddComponent<eng::Image>();
        window->TitleText = Label(*panel, "Title");
        window->DescText = Label(*panel, "Description");
        window->AmountText = Label(*panel, "Amount");
        if (withIcon) {
            eng::GameObject* holder = Child(*panel, "Icon Holder");
            Centred(*holder, eng::Vector2(120, 120), eng::Vector2(0, 60));
            window->IconHolder = holder->AddComponent<eng::Image>();
            window->IconHolder->SetColor(kHolderColor);
            eng::GameObject* iconObject = Child(*holder, "Icon");
            Centred(*iconObject, eng::Vector2(100, 100), eng::Vector2(0, 0));
            window->Icon = iconObject->AddComponent<eng::Image>();
            window->DefaultSpriteHolder = defaultFrame;
        }

        eng::GameObject* row = Child(*panel, "Buttons");
        Centred(*row, eng::Vector2(760, 100), eng::Vector2(0, -180));
        // Pointers to the three fields let one loop fill them in order.
        eng::Ref<eng::Button>* slots[] = {&window->Button1, &window->Button2, &window->Button3};
        for (int i = 0; i < 3; ++i) {
            eng::GameObject* b = Child(*row, "Button " + std::to_string(i + 1));
            // The centres fall at -250, 0 and 250. At a width of 200 the first button spans -350
            // to -150 and the next -100 to 100, which leaves a gap of 50 and keeps the row within
            // its 760.
            Centred(*b, eng::Vector2(200, 80), eng::Vector2(-250.0f + 250.0f * static_cast<float>(i), 0));
            b->AddComponent<eng::Image>();
            eng::Button* button = b->AddComponent<eng::Button>();
            BindClosing(*button, *root);
            Label(*b, "Label");
            *slots[i] = button;
        }
        return root;
    }

    // --- reading ---

    ModalWindow* Top() const {
        // The newest window is at the back of the stack; null means that none is open.
        return manager->ActiveModalWindowStack.empty() ? nullptr : manager->ActiveModalWindowStack.back().get();
    }
    // Opening and closing scale the panel in y: 0 is shut and 1 is fully open.
    static float PanelHeight(const ModalWindow& w) { return w.Panel->transform().localScale().y; }
    static std::string Caption(const eng::Button& b) {
        const eng::Text* t = b.GetComponentInChildren<eng::Text>(true);
        return t ? t->text() : "<no label>";
    }
    // False for null, and also when a parent is switched off: a button counts as not shown once
    // its row is hidden, even if its own flag is on.
    static bool Shown(const eng::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    // Independent of PanelUp: the panel can be active and still have alpha 0.
    float PanelAlpha() const { return blackPanel->color().a; }
    bool PanelUp() const { return blackPanel->gameObject().activeSelf(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step(kDt);
    }
    // Outside every window's panel.
    void TapOutside() { events->Click(eng::Vector2(100, 100)); }

    // Cannot be mistaken for white, or for the red that a test paints over it.
    static inline const eng::Color kHolderColor{0.4f, 0.5f, 0.6f, 1.0f};

    // Declared before the templates, so it is destroyed after them and the icon template never
    // outlives its default frame.
    std::vector<std::unique_ptr<eng::Sprite>> sprites;
    eng::Sprite* defaultFrame = nullptr;
    eng::Sprite* otherFrame = nullptr;
    eng::Sprite* icon = nullptr;
    std::unique_ptr<eng::GameObject> plainTemplate;
    std::unique_ptr<eng::GameObject> iconTemplate;
    ModalWindowManager* manager = nullptr;
    eng::Canvas* windowCanvas = nullptr;
    eng::Image* blackPanel = nullptr;
    eng::Canvas* screenCanvas = nullptr;
    eng::Button* screenButton = nullptr;
    eng::EventSystem* events = nullptr;
    int screenTaps = 0;
};

}  // namespace game::testing
