#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio_ui/ModalWindowType.h"

namespace game {

// One message window of the window templates: a title, a text, an optional icon with an
// amount, and a button set or none (an information window, closed by tapping around it).
// Windows are pooled and shown through ModalWindowManager, which stacks them.
//
// The template binds every button and the close area to HideWindow(true) and PlayCloseSfx;
// nothing else closes a window. A caller's action runs after those bindings, so it sees the
// window already closing, and runs at most once per showing.
class ModalWindow : public eng::Behaviour {
public:
    using Action = std::function<void()>;

    // Seconds of the open and close animations and of the delay before removal.
    float AnimateDuration = 0.1f;
    eng::Ease OpeningEase = eng::Ease::InExpo;
    // The visible body, scaled to animate.
    eng::Ref<eng::RectTransform> Panel;
    eng::Ref<eng::Text> TitleText;
    eng::Ref<eng::Text> DescText;
    // The button row; each button has a child label, and all three share one parent.
    eng::Ref<eng::Button> Button1;
    eng::Ref<eng::Button> Button2;
    eng::Ref<eng::Button> Button3;
    // The area around the panel.
    eng::Ref<eng::Button> CloseArea;
    // The frame behind the icon.
    eng::Ref<eng::Image> IconHolder;
    eng::AssetRef<eng::Sprite> DefaultSpriteHolder;
    eng::Ref<eng::Image> Icon;
    eng::Ref<eng::Text> AmountText;

    void Awake() override;
    void OnDisable() override;

    // A window with the button set of showType; a null action only closes the window.
    void ShowMessage(const std::string& title, const std::string& description, Action yesEvent, Action noEvent,
                     Action cancelEvent, ModalWindowType showType, eng::Sprite* icon = nullptr, int amount = -1,
                     bool playSound = true);
    // An information window without buttons.
    void ShowMessage(const std::string& title, const std::string& description, eng::Sprite* icon = nullptr,
                     int amount = 0, bool playSound = true);
    // Opens the window again as it was (after a newer window went away). Silent.
    void ShowMessage();
    // Scales the window shut; with closeWindow it is removed once the animation is over.
    void HideWindow(bool closeWindow = false);
    eng::Routine RemoveWindow();
    void PlayCloseSfx();
    // holderSprite, or DefaultSpriteHolder when it is null, on the icon frame.
    void ChangeHolderSprite(eng::Sprite* holderSprite);
    // The icon frame in the given colour, or back in the one it was made with.
    void ChangeHolderColor(std::optional<eng::Color> color = std::nullopt);
    // Windows are not tinted.
    void SetWindowColor(const eng::Color& color);

    bool isHidden() const { return _isHidden; }
    bool buttonLess() const { return _buttonLess; }
    bool playSound() const { return _playSound; }
    // Closed for good and waiting to be returned to the pool.
    bool isRemoving() const { return _removing; }

    static void Reflect(eng::TypeBuilder<ModalWindow>& b);

private:
    void SetUpButton(eng::Button* button, const char* label, Action action);
    void HideButtons();
    eng::GameObject* ButtonRow() const;
    void ShowAmount(int amount);
    void SetTexts(const std::string& title, const std::string& description);
    void RegisterWithManager();
    void OpenPanel();
    void StopPanelTweens();
    void StopPendingRemoval();
    // True once per showing, for the press that closed it or a press on an open window.
    bool AcceptAnswer();

    eng::Color _defaultHolderColor = eng::Color::white();
    bool _isHidden = false;
    bool _buttonLess = false;
    bool _playSound = true;
    bool _changeColor = false;
    bool _answered = false;
    bool _removing = false;
    eng::RoutineHandle _removeRoutine;
};

}  // namespace game
