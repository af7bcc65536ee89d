#pragma once
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio_ui/ModalWindow.h"
#include "game/audio_ui/ModalWindowType.h"
#include "game/core/PersistentSingleton.h"

namespace game {

// Every question, confirmation and notice: a stack of message windows over a full-screen
// panel that blocks touches behind them (and darkens the screen when asked). The newest
// window is the only one shown; when it goes, the one below opens again.
//
// It also owns the device back key: on-screen back buttons register their click events
// here, and the back key presses the newest of them while no window is open and no story
// presentation is running.
class ModalWindowManager : public PersistentSingleton<ModalWindowManager> {
public:
    using Action = ModalWindow::Action;

    // Parent of every window.
    eng::Ref<eng::RectTransform> WindowCanvas;
    eng::AssetRef<ModalWindow> WindowPrefab;
    eng::AssetRef<ModalWindow> WindowWithIconPrefab;
    eng::AssetRef<eng::Sprite> TestSprite;  // not read
    eng::Ref<eng::Image> BlackPanel;
    // The panel's colour when darkening; fully transparent otherwise.
    eng::Color BlackoutColor{0.0f, 0.0f, 0.0f, 0.6f};

    // Open windows, oldest first; the last one is on top.
    std::vector<eng::Ref<ModalWindow>> ActiveModalWindowStack;
    // Back buttons whose click events the back key presses, oldest first. The click event is
    // held through its button, so the event of a button that is gone is never run.
    std::vector<eng::Ref<eng::Button>> ActiveBackEvent;

    bool EnableBackButton() const { return _enableBackButton; }
    void SetEnableBackButton(bool value) { _enableBackButton = value; }

    // A question or notice with the buttons of showType. Without a window template nothing
    // opens (with a warning).
    void Message(const std::string& title, const std::string& description, Action yesEvent, Action noEvent,
                 Action cancelEvent, ModalWindowType showType, bool blackout = false, eng::Sprite* icon = nullptr,
                 int amount = -1, eng::Sprite* holderSprite = nullptr, bool playSound = true);
    // An information window without buttons, closed by tapping around it.
    void Message(const std::string& title, const std::string& description, bool blackout = false,
                 eng::Sprite* icon = nullptr, int amount = -1, bool playSound = true);
    // The same; windows are not tinted, so the colour is not applied.
    void Message(const std::string& title, const std::string& description, const eng::Color& windowColor,
                 bool blackout = false, eng::Sprite* icon = nullptr, int amount = -1, bool playSound = true);

    // Appends the window unless it is there already.
    void AddActiveModalWindow(ModalWindow& window);
    // Takes the window out of the stack, returns it to the pool and shows the one below.
    // Nothing for a window that is not in the stack.
    void RemoveModalWindow(ModalWindow& window);
    void BlackoutScreen(bool blackout);
    // Opens the top window again, or hides the panel when none is left.
    void ShowLastWindow();
    // Appends the button's click event unless it is registered already.
    void AddBackEvent(eng::Button& button);
    void RemoveBackEvent(eng::Button& button);

    // After every component's frame step: the back key.
    void LateUpdate() override;

    // One blackout flag per window of ActiveModalWindowStack, in the same order.
    const std::vector<bool>& blackoutConditionStack() const { return _blackoutConditionStack; }
    ModalWindow* lastSpawnedWindow() const { return _tempModalWindow.get(); }

    static void Reflect(eng::TypeBuilder<ModalWindowManager>& b);

private:
    ModalWindow* OpenWindow(bool blackout, eng::Sprite* icon);
    // Keeps one flag per window after a window was shown.
    void MatchFlagsToWindows();
    // Drops windows that are gone (destroyed with a scene) with their flags; true if any went.
    bool DropLostWindows();
    bool StoryPresentationRunning() const;

    bool _enableBackButton = true;
    eng::Ref<ModalWindow> _tempModalWindow;
    std::vector<bool> _blackoutConditionStack;
};

}  // namespace game
