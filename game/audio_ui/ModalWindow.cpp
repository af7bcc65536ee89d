/*
 * Runs one pooled message window through its showings. The two ShowMessage overloads that take
 * texts cancel any pending removal, fill in the content, register with the manager and scale the
 * panel open; the overload without arguments only reopens it. HideWindow scales it shut and, for a
 * final close, starts RemoveWindow, which hands the window back once the animation time has
 * passed. _isHidden, _removing and _answered carry the state between these calls and decide
 * whether a hide, a reopen or a button press still counts.
 */
#include "game/audio_ui/ModalWindow.h"

#include "game/audio_ui/AudioManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/pool/Pool.h"
#include "engine/tween/Tweening.h"
#include "game/audio_ui/ModalWindowManager.h"

namespace game {
namespace {

// Summed frame times land on round values only within float error.
constexpr float kTimeSlack = 1e-5f;

// Only the height differs between the two scales, so the panel folds to a flat line and unfolds
// again at full width.
const eng::Vector3 kShut(1.0f, 0.0f, 1.0f);
const eng::Vector3 kOpen(1.0f, 1.0f, 1.0f);

}  // namespace

// The colour is read before ChangeHolderColor can alter it, so that a later call without a colour
// can restore it. Without an IconHolder the default stays white.
void ModalWindow::Awake() {
    if (IconHolder) _defaultHolderColor = IconHolder->color();
}

void ModalWindow::OnDisable() {
    // A pooled window must not be scaled by an animation of its last use.
    StopPanelTweens();
}

void ModalWindow::ShowMessage(const std::string& title, const std::string& description, Action yesEvent,
                              Action noEvent, Action cancelEvent, ModalWindowType showType, eng::Sprite* icon,
                              int amount, bool playSound) {
    // This comes first because a removal still counting down would return the window to the pool
    // in the middle of the new message, and a leftover _removing would make the reopening
    // ShowMessage do nothing.
    StopPendingRemoval();
    if (CloseArea) CloseArea->SetInteractable(false);
    _playSound = playSound;
    if (playSound) AudioManager::PlayIfPresent("Window Popup");

    // A reused window can arrive at any scale; starting from shut gives the opening animation its
    // full range.
    if (Panel) Panel->transform().SetLocalScale(kShut);
    RegisterWithManager();

    SetTexts(title, description);
    if (Icon) Icon->SetSprite(eng::Ref<eng::Sprite>(icon));
    ShowAmount(amount);

    // All three buttons are cleared and hidden before the switch, so each case only needs to set
    // up the ones it uses.
    HideButtons();
    _answered = false;
    // "No" changes place with the set: with YesNo it is on Button3 and Button2 stays hidden, with
    // YesNoCancel it is on Button2 and Button3 becomes "Cancel".
    switch (showType) {
        case ModalWindowType::YesNo:
            SetUpButton(Button1.get(), "Yes", std::move(yesEvent));
            SetUpButton(Button3.get(), "No", std::move(noEvent));
            break;
        case ModalWindowType::YesNoCancel:
            SetUpButton(Button1.get(), "Yes", std::move(yesEvent));
            SetUpButton(Button2.get(), "No", std::move(noEvent));
            SetUpButton(Button3.get(), "Cancel", std::move(cancelEvent));
            break;
        case ModalWindowType::Ok:
            SetUpButton(Button1.get(), "Ok", std::move(yesEvent));
            break;
        default:
            break;  // an unknown set shows no buttons
    }

    OpenPanel();
    _isHidden = false;
    _buttonLess = false;
}

void ModalWindow::ShowMessage(const std::string& title, const std::string& description, eng::Sprite* icon,
                              int amount, bool playSound) {
    StopPendingRemoval();
    SetTexts(title, description);
    _playSound = playSound;
    if (playSound) AudioManager::PlayIfPresent("Window Popup");
    RegisterWithManager();

    if (Icon) {
        if (icon) {
            // The parent is activated as well, since the icon cannot be seen under an inactive
            // one.
            if (eng::Transform* parent = Icon->transform().parent()) parent->gameObject().SetActive(true);
            // A pooled window may have had its icon hidden by an earlier use.
            Icon->gameObject().SetActive(true);
            Icon->SetSprite(eng::Ref<eng::Sprite>(icon));
        } else {
            Icon->gameObject().SetActive(false);
        }
    }
    ShowAmount(amount);

    HideButtons();
    // The whole row is switched off, not just its buttons; SetUpButton switches it on again when a
    // later use needs buttons.
    if (eng::GameObject* row = ButtonRow()) row->SetActive(false);
    _answered = false;

    if (Panel) Panel->transform().SetLocalScale(kShut);
    OpenPanel();

    // With no buttons to press, the area around the panel has to take the closing tap. The
    // overload with buttons leaves it off, so a question needs an answer.
    if (CloseArea) CloseArea->SetInteractable(true);
    _isHidden = false;
    _buttonLess = true;
}

// Used by the manager when this window is on top of the stack again. Texts, buttons, their actions
// and _answered are left as they were, so a question that was covered before it was answered can
// still be answered.
void ModalWindow::ShowMessage() {
    // A window that was answered stays shut until it is returned to the pool.
    if (_removing) return;
    if (Panel) Panel->transform().SetLocalScale(kShut);
    OpenPanel();
    // _buttonLess remembers which kind of window this is, as HideWindow turned the close area off
    // for both kinds.
    if (CloseArea) CloseArea->SetInteractable(_buttonLess);
    _isHidden = false;
}

void ModalWindow::HideWindow(bool closeWindow) {
    // A second press during closing stops here and so cannot start a second removal. A window
    // covered by a newer one is hidden too, so a closing call on it has no effect until it has
    // been reopened.
    if (_isHidden) return;
    // A window covered by a newer one sounds closed.
    if (!closeWindow && _playSound) AudioManager::PlayIfPresent("Window Close");
    if (CloseArea) CloseArea->SetInteractable(false);
    if (Panel) {
        StopPanelTweens();
        eng::tween::Scale(Panel->transform(), kShut, AnimateDuration).SetUpdate(true);
    }
    if (closeWindow) {
        // Set before the caller's action runs: AcceptAnswer needs it to tell a window closed by
        // this very press from one that is merely covered.
        _removing = true;
        // An inactive window has no visible animation to wait for, so it leaves the stack at once
        // instead of through the routine.
        if (gameObject().activeInHierarchy()) {
            _removeRoutine = StartRoutine(RemoveWindow());
        } else if (ModalWindowManager* manager = ModalWindowManager::TryGetInstance()) {
            manager->RemoveModalWindow(*this);
        }
    }
    _isHidden = true;
}

eng::Routine ModalWindow::RemoveWindow() {
    // Real time: windows close while the game is paused.
    float timer = 0.0f;
    // With an AnimateDuration of 0.1 and frames of 0.02 s this waits five frames. Should the sum
    // come out as 0.099999994, the slack still lifts it past 0.1 and saves a sixth frame. A
    // duration of zero does not wait at all.
    while (timer + kTimeSlack < AnimateDuration) {
        timer += eng::Time::unscaledDeltaTime();
        co_await eng::NextFrame{};
    }
    // The routine is at its end, so its handle is dropped before the window goes back to the pool;
    // the next showing then finds nothing to stop.
    _removeRoutine.reset();
    if (ModalWindowManager* manager = ModalWindowManager::TryGetInstance()) {
        manager->RemoveModalWindow(*this);
    } else {
        // Without a manager there is no stack to leave, and the window goes straight to the pool.
        eng::Pool::Despawn(&gameObject());
    }
}

void ModalWindow::PlayCloseSfx() {
    if (_playSound) AudioManager::PlayIfPresent("Window Close");
}

void ModalWindow::ChangeHolderSprite(eng::Sprite* holderSprite) {
    if (!IconHolder) return;
    IconHolder->SetSprite(holderSprite ? eng::Ref<eng::Sprite>(holderSprite) : DefaultSpriteHolder);
}

void ModalWindow::ChangeHolderColor(std::optional<eng::Color> color) {
    if (IconHolder) IconHolder->SetColor(color.value_or(_defaultHolderColor));
}

void ModalWindow::SetWindowColor(const eng::Color&) {}

// Shows one button with its label and ties the action to its click. A null action adds no
// listener, but the button still appears and keeps its template bindings.
void ModalWindow::SetUpButton(eng::Button* button, const char* label, Action action) {
    if (!button) return;
    if (action) {
        // The listener holds a reference to the window and tests it before use. All buttons of a
        // showing share the one AcceptAnswer, so pressing "Yes" and then "No" runs only the first
        // action.
        button->onClick.AddListener([self = eng::Ref<ModalWindow>(this), action = std::move(action)] {
            if (self && self->AcceptAnswer()) action();
        });
    }
    if (eng::GameObject* row = ButtonRow()) row->SetActive(true);
    button->gameObject().SetActive(true);
    if (eng::Text* text = button->GetComponentInChildren<eng::Text>(true)) text->SetText(label);
}

void ModalWindow::HideButtons() {
    for (eng::Button* button : {Button1.get(), Button2.get(), Button3.get()}) {
        if (!button) continue;
        // Only the caller's actions go; the template's closing bindings stay.
        button->onClick.RemoveAllListeners();
        button->gameObject().SetActive(false);
    }
}

// Takes the parent of the first assigned button, which stands for the whole row only as long as
// the buttons share one parent. Null when no button is assigned or that button has no parent.
eng::GameObject* ModalWindow::ButtonRow() const {
    for (eng::Button* button : {Button1.get(), Button2.get(), Button3.get()}) {
        if (!button) continue;
        eng::Transform* parent = button->transform().parent();
        return parent ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

// Zero is a real amount and is shown as "0"; a negative one, such as the default -1 of the
// manager's messages, hides the label.
void ModalWindow::ShowAmount(int amount) {
    if (!AmountText) return;
    if (amount >= 0) {
        AmountText->gameObject().SetActive(true);
        AmountText->SetText(std::to_string(amount));
    } else {
        AmountText->gameObject().SetActive(false);
    }
}

void ModalWindow::SetTexts(const std::string& title, const std::string& description) {
    if (TitleText) TitleText->SetText(title);
    if (DescText) DescText->SetText(description);
}

void ModalWindow::RegisterWithManager() {
    if (ModalWindowManager* manager = ModalWindowManager::Instance()) manager->AddActiveModalWindow(*this);
}

void ModalWindow::OpenPanel() {
    if (!Panel) return;
    // A closing animation may still be running; left alive, it would pull the panel towards shut
    // while the new one opens it.
    StopPanelTweens();
    eng::tween::Scale(Panel->transform(), kOpen, AnimateDuration).SetEase(OpeningEase).SetUpdate(true);
}

void ModalWindow::StopPanelTweens() {
    if (Panel) eng::tween::KillTarget(&Panel->transform());
}

void ModalWindow::StopPendingRemoval() {
    // A new use of the window cancels the removal left from its last one.
    if (_removeRoutine) StopRoutine(_removeRoutine);
    _removeRoutine.reset();
    _removing = false;
}

// An open window accepts its first press. One that the press has just closed is hidden but also
// removing, so it accepts too. A covered window is hidden without removing and refuses; _answered
// stays false then, which keeps its answer available for when it is reopened.
bool ModalWindow::AcceptAnswer() {
    // Pressed twice while closing, or pressed while covered by a newer window: no answer.
    if (_answered || (_isHidden && !_removing)) return false;
    _answered = true;
    return true;
}


// HideWindow and PlayCloseSfx are registered by name so that the template's bindings can reach
// them. The cast picks the ShowMessage overload without arguments.
void ModalWindow::Reflect(eng::TypeBuilder<ModalWindow>& b) {
    b.Field("AnimateDuration", &ModalWindow::AnimateDuration)
        .Field("OpeningEase", &ModalWindow::OpeningEase)
        .Field("Panel", &ModalWindow::Panel)
        .Field("TitleText", &ModalWindow::TitleText)
        .Field("DescText", &ModalWindow::DescText)
        .Field("Button1", &ModalWindow::Button1)
        .Field("Button2", &ModalWindow::Button2)
        .Field("Button3", &ModalWindow::Button3)
        .Field("CloseArea", &ModalWindow::CloseArea)
        .Field("IconHolder", &ModalWindow::IconHolder)
        .Field("DefaultSpriteHolder", &ModalWindow::DefaultSpriteHolder)
        .Field("Icon", &ModalWindow::Icon)
        .Field("AmountText", &ModalWindow::AmountText)
        .Method("HideWindow", &ModalWindow::HideWindow)
        .Method("PlayCloseSfx", &ModalWindow::PlayCloseSfx)
        .Method("ShowMessage", static_cast<void (ModalWindow::*)()>(&ModalWindow::ShowMessage));
}

ENG_REGISTER(ModalWindow, eng::Behaviour)

}  // namespace game
