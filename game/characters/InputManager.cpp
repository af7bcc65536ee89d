/*
 * Turns axes and buttons into InputList and a separate charge state. Update picks at most one kind
 * per frame, later checks overwriting earlier ones, and merges it into the sorted list. LateUpdate
 * removes the one-shot kinds and ends a charge release, so readers must look after Update and
 * before LateUpdate. While ControlPermit is off nothing new is gathered, and the first permitted
 * Update settles leftover hold state before reading buttons.
 */
#include "game/characters/InputManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/FadeShortcuts.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Image.h"

namespace game {

void InputManager::ChangeControlPermit(bool permit) { ControlPermit = permit; }

bool InputManager::AnyButtonPressed() const {
    return std::any_of(ButtonList.begin(), ButtonList.end(),
                       [](const ButtonInput& b) { return eng::Input::GetButton(b.InputButtonName); });
}

void InputManager::Start() {
    // A tagged object found here replaces the authored reference; if none is found, that reference
    // stays.
    if (eng::GameObject* button = eng::GameObject::FindWithTag("Ultimate Button")) {
        UltimateButton = button->GetComponent<eng::RectTransform>();
    }
}

void InputManager::ShowUltimateButton(bool show) {
    if (!UltimateButton) return;
    eng::Image* image = UltimateButton->GetComponent<eng::Image>();
    if (!image) return;
    image->SetEnabled(show);
    // Ends a fade still running or waiting, so a delayed fade-in cannot bring the button back
    // after a quick hide.
    eng::tween::KillTarget(image);
    if (show) {
        eng::tween::Fade(*image, 1.0f, 0.3f).SetDelay(0.5f);
        if (UltimateButtonParticle) UltimateButtonParticle->Play();
    } else {
        // The image is already disabled, so this fade is not seen; it takes the alpha down for the
        // next show to fade in from.
        eng::tween::Fade(*image, 0.0f, 0.2f);
        if (UltimateButtonParticle) UltimateButtonParticle->Stop();
    }
}

void InputManager::ShowDashButton(bool show) {
    if (!DashButton) return;
    DashButton->SetActive(show);
    // Reached only with a dash button set; without one the thrust button is left as it is.
    if (ThrustButton) ThrustButton->SetActive(show);
}

void InputManager::OnPermitReturned() {
    const bool holding = std::any_of(ButtonList.begin(), ButtonList.end(), [](const ButtonInput& b) {
        return b.CanHold && eng::Input::GetButton(b.InputButtonName);
    });
    // A button still held keeps its time and charge, so the hold carries on from where it stood;
    // the time without permit is not added.
    if (holding) return;
    _holdTime = 0.0f;
    if (_chargeMainButton == InputType::Charge) _chargeMainButton = InputType::NoInput;
}

void InputManager::Update() {
    // The joystick's stick reports the phase of the finger it follows.
    if (auto phase = eng::Input::stickTouchPhase()) _currentTouchPhase = *phase;

    if (!ControlPermit) {
        _permitSeen = false;
        _tempInputList.clear();
        _input = InputType::NoInput;
        return;
    }
    if (!_permitSeen) {
        _permitSeen = true;
        OnPermitReturned();
    }

    _tempInputList.clear();
    _input = InputType::NoInput;

    const float vertical = eng::Input::GetAxis("Vertical");
    const float horizontal = eng::Input::GetAxis("Horizontal");
    const bool stickFollowed =
        _currentTouchPhase == eng::TouchPhase::Moved || _currentTouchPhase == eng::TouchPhase::Stationary;
    // The axes count only while the finger moves or rests on the stick. The phase is kept from
    // earlier frames when none is reported.
    if (stickFollowed && (vertical != 0.0f || horizontal != 0.0f)) _input = InputType::MovementInput;

    for (const ButtonInput& button : ButtonList) {
        if (eng::Input::GetButton(button.InputButtonName) && button.CanHold) {
            _holdTime += eng::Time::deltaTime();
            if (_holdTime > HoldThreshold) _chargeMainButton = InputType::Charge;
        }
        if (eng::Input::GetButtonUp(button.InputButtonName) && button.CanHold) {
            // With a threshold of 1.0, letting go after 0.4 s is an ordinary press, while letting
            // go after 1.3 s releases the charge and adds no TriggerInput.
            if (_holdTime <= HoldThreshold || _chargeMainButton == InputType::ChargeRelease) {
                _input = InputType::TriggerInput;
                _chargeMainButton = InputType::NoInput;
            } else {
                _chargeMainButton = InputType::ChargeRelease;
            }
            _holdTime = 0.0f;
        }
        // Buttons that cannot be held fire on the press itself, having no hold time to wait for.
        if (eng::Input::GetButtonDown(button.InputButtonName) && !button.CanHold) {
            _input = InputType::TriggerInput;
            _chargeMainButton = InputType::NoInput;
        }
    }

    // Checked last so that a dash replaces a press or stick movement from the same frame.
    if (eng::Input::GetButtonDown(DashButtonName)) _input = InputType::Dash;
    if (_input != InputType::NoInput) _tempInputList.push_back(_input);

    // A frame without input is what ends MovementInput, as LateUpdate leaves it in the list.
    if (_tempInputList.empty()) {
        InputList.clear();
        return;
    }
    // Merged, not replaced: a press while walking turns {MovementInput} into {TriggerInput,
    // MovementInput}, and after LateUpdate the movement is still there.
    for (InputType t : _tempInputList) {
        if (std::find(InputList.begin(), InputList.end(), t) == InputList.end()) InputList.push_back(t);
    }
    std::sort(InputList.begin(), InputList.end());
}

void InputManager::LateUpdate() {
    for (InputType once : {InputType::TriggerInput, InputType::Dash}) {
        auto it = std::find(InputList.begin(), InputList.end(), once);
        if (it != InputList.end()) InputList.erase(it);
    }
    if (_chargeMainButton == InputType::ChargeRelease) _chargeMainButton = InputType::NoInput;
}

void InputManager::Reflect(eng::TypeBuilder<InputManager>& b) {
    b.Field("ControlPermit", &InputManager::ControlPermit)
        .Field("DashButtonName", &InputManager::DashButtonName)
        .Field("DashButton", &InputManager::DashButton)
        .Field("ThrustButton", &InputManager::ThrustButton)
        .Field("UltimateButton", &InputManager::UltimateButton)
        .Field("UltimateButtonParticle", &InputManager::UltimateButtonParticle)
        .Field("ButtonList", &InputManager::ButtonList)
        .Field("HoldThreshold", &InputManager::HoldThreshold)
        .Method("ChangeControlPermit", &InputManager::ChangeControlPermit);
}

ENG_REGISTER(InputManager, eng::Behaviour)

}  // namespace game
