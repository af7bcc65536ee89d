#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/TouchPhase.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/ButtonInput.h"
#include "game/core/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The battle scene's input service: reads the on-screen joystick once per frame into a
// short sorted list of input kinds (a dash beats an attack press, which beats the stick),
// reports long holds of holdable buttons as a charge, and can be switched off whole.
class InputManager : public Singleton<InputManager> {
public:
    // A lower value takes precedence.
    enum class InputType : int { NoInput = 0, Dash = 1, TriggerInput = 2, MovementInput = 3, Charge = 4, ChargeRelease = 5 };

    bool ControlPermit = true;              // input is produced only while set
    std::vector<InputType> InputList;       // ascending, no duplicates
    std::string DashButtonName = "Dash";
    eng::Ref<eng::GameObject> DashButton;
    eng::Ref<eng::GameObject> ThrustButton;  // shown and hidden with the dash button
    eng::Ref<eng::RectTransform> UltimateButton;
    eng::Ref<eng::ParticleSystem> UltimateButtonParticle;
    std::vector<ButtonInput> ButtonList;  // the attack buttons, in order
    float HoldThreshold = 1.0f;           // seconds a holdable button is held to charge

    InputType CurrentInput() const { return InputList.empty() ? InputType::NoInput : InputList.front(); }
    InputType ChargeMainButton() const { return _chargeMainButton; }
    void SetChargeMainButton(InputType value) { _chargeMainButton = value; }
    eng::TouchPhase CurrentTouchPhase() const { return _currentTouchPhase; }
    void SetCurrentTouchPhase(eng::TouchPhase phase) { _currentTouchPhase = phase; }
    float HoldTime() const { return _holdTime; }

    void ChangeControlPermit(bool permit);
    bool AnyButtonPressed() const;
    void ShowUltimateButton(bool show);
    void ShowDashButton(bool show);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    static void Reflect(eng::TypeBuilder<InputManager>& b);

private:
    // Input came back: a release missed while it was off must not leave a charge running.
    void OnPermitReturned();

    std::vector<InputType> _tempInputList;
    InputType _input = InputType::NoInput;
    InputType _chargeMainButton = InputType::NoInput;
    eng::TouchPhase _currentTouchPhase = eng::TouchPhase::Began;
    float _holdTime = 0.0f;
    bool _permitSeen = true;  // ControlPermit as of the last frame step
};

}  // namespace game
