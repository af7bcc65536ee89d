/*
 * Turns each frame's input into walking, dashing, attacks and charges for one character. Update()
 * asks the InputManager what is pressed, spends dash points, counts the charge and calls Attack(),
 * which picks an ability and hands over to the base class. Walking at a nonzero speed is left to
 * FixedUpdate(). Tap and charge attacks share _chargeAttack, which must be set before Attack()
 * reads it. MoveToward() is a separate path: a routine walks to a given point without reading the
 * stick.
 */
#include "game/characters/PlayerController.h"

#include <typeinfo>

#include "engine/anim/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/audio_ui/CharacterAudioController.h"
#include "game/audio_ui/GameplayAudioManager.h"
#include "game/characters/Character.h"
#include "game/characters/InputManager.h"
#include "game/characters/WalkableFloor.h"
#include "game/combat/AbilityHandle.h"
#include "game/combat/StatusEffectEquip.h"
#include "game/combat/UltimateAbility.h"
#include "game/core/DataManager.h"
#include "game/progression/ConsumableManager.h"
#include "game/stages/CameraController.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StatusUIController.h"

namespace game {

namespace {

using Action = Character::ActionState;
using InputType = InputManager::InputType;

eng::Animator* AnimatorOf(Character* c) { return c ? c->CharacterAnimator.get() : nullptr; }

}  // namespace

void PlayerController::Awake() {
    CharacterControllerBase::Awake();
    if (_character) _dashState = std::make_unique<DashState>(*_character);
    _inputTimer = 0.0f;
    _chargeAttack = false;
    _currentDashPoint = MaxDashPoint;
    _currentControlPermit = ControlPermited;
    if (eng::Transform* root = transform().parent()) _diffToParent = root->position() - transform().position();
}

void PlayerController::Start() {
    if (DataManager* data = DataManager::TryGetInstance()) {
        // The bonus is added to the configured rate itself, so running this twice on one object
        // would count it twice.
        DashRecoverSpeed += data->ActivePlayerData.RuneEquipStatus.DashChargeBonusValue;
    }
    if (_statusUIController) _statusUIController->UpdateDashPoint(_currentDashPoint, MaxDashPoint);
    if (_character) OnUpdateEnergy(_character->CurrentEnergy);
}

void PlayerController::OnEnable() {
    CharacterControllerBase::OnEnable();
    // The index is a position in the ability list, kept until the next enable; if the list is
    // reordered in between, the ultimate's checks apply to the wrong entry.
    _ultimateAbilityIndex = GetUltimateAbilityIndex();
    _isCharging = false;
}

// The typeid comparison passes over classes derived from UltimateAbility. The -1 never equals a
// loop index, so without an ultimate PassesUltimateChecks() lets every ability through.
int PlayerController::GetUltimateAbilityIndex() const {
    const AbilityHandle* handle = _character ? _character->CharacterAbilityHandle.get() : nullptr;
    if (!handle) return -1;
    for (int i = 0; i < handle->GetAbilityCount(); ++i) {
        const Ability* ability = handle->GetAbility(i);
        if (ability && typeid(*ability) == typeid(UltimateAbility)) return i;
    }
    return -1;
}

// A trigger press sets the timer back to 0 in Update(). With the default limit of 0.3, a follow-up
// still queued at 0.31 seconds is dropped.
void PlayerController::ComboWindow() {
    _inputTimer += eng::Time::deltaTime();
    if (_inputTimer > ComboInputCutLimit) _stateMachine.NextStateList.clear();
}

void PlayerController::PlaySound(const std::string& name) const {
    if (GameplayAudioManager* audio = GameplayAudioManager::TryGetInstance()) audio->PlaySound(name);
}

void PlayerController::SetChargeParticle(bool on) {
    eng::ParticleSystem* particle = ChargeParticle.get();
    if (!particle) return;
    if (on) {
        particle->gameObject().SetActive(true);
        particle->Play();
    } else if (particle->gameObject().activeSelf()) {
        particle->gameObject().SetActive(false);
    }
}

// Drops a charge without attacking. 0.5 is the value a charge starts from, and its whole part is
// 0, so nothing of the dropped charge counts as a level.
void PlayerController::EndCharge() {
    _isCharging = false;
    _chargeAbility = 0.5f;
    SetChargeParticle(false);
}

void PlayerController::Update() {
    Character* c = _character.get();
    if (!c) return;

    if (eng::Input::GetDeveloperKeyDown(eng::KeyCode::R)) {
        OnUpdateEnergy(10);
        OnGetHeal(100);
    }
    if (eng::Input::GetDeveloperKeyDown(eng::KeyCode::I)) KnockbackCharacter(0.0f, ForceDirection::SameAsCharacterFacing);
    if (eng::Input::GetDeveloperKeyDown(eng::KeyCode::F)) BlinkCharacter();
    if (eng::Input::GetDeveloperKeyDown(eng::KeyCode::S)) {
        if (CameraController* camera = CameraController::TryGetInstance()) camera->Shake(eng::Vector3(7.0f, 0.18f, 14.0f));
        eng::Time::SetTimeScale(0.0f);
    }
    if (eng::Input::GetDeveloperKeyDown(eng::KeyCode::A)) eng::Time::SetTimeScale(1.0f);

    eng::Animator* animator = AnimatorOf(c);
    // Clearing IsCharge keeps the switch to idle from repeating every frame. _isCharging stays
    // set; the check for a lost release further down can end that charge once control is back. The
    // return also holds back dash recovery and the base update.
    if (!ControlPermited) {
        if (animator && animator->GetBool("IsCharge")) {
            animator->SetBool("IsIdle", true);
            animator->SetBool("IsCharge", false);
            if (animator->HasState(0, "Animation - Idle")) animator->Play("Animation - Idle");
            _chargeAttack = false;
            SetChargeParticle(false);
        }
        return;
    }

    if (eng::Input::GetButtonDown("Fire1") && PlayerEmoticon) {
        PlayerEmoticon->ShowEmoticon(Emoticon::Toy, 1.0f, 0.3f, 0);
    }
    // Knockback breaks a charge. If the button stays down, Charge() finds _isCharging false and
    // begins again at 0.5 on each of these frames, so no level builds up until the knockback ends.
    if (c->CharacterCurrentAction() == Action::Knockback) {
        SetChargeParticle(false);
        _chargeAttack = false;
        _isCharging = false;
    }

    InputManager* input = InputManager::TryGetInstance();
    const InputType current = input ? input->CurrentInput() : InputType::NoInput;
    switch (current) {
        case InputType::NoInput:
            ComboWindow();
            if (c->CharacterCurrentAction() == Action::Move && _stateMachine.CurrentState()) {
                _stateMachine.CurrentState()->Exit();
            }
            break;
        case InputType::Dash:
            // The cost must be exceeded, not just met: with the defaults and no recovery in
            // between, two dashes take 3 points down to 1, and a third is refused.
            if (_currentDashPoint > UseDashPoint) {
                const Action action = c->CharacterCurrentAction();
                if (action == Action::Knockback || action == Action::Defeated || action == Action::Charge ||
                    action == Action::Dash) {
                    return;
                }
                if (action == Action::Attack && _stateMachine.CurrentState()) _stateMachine.CurrentState()->Exit();
                Dash();
            }
            break;
        case InputType::TriggerInput:
            // Cleared first so that Attack() takes the tap path, since an earlier charged attack
            // leaves the flag set.
            _chargeAttack = false;
            Attack();
            _inputTimer = 0.0f;
            break;
        case InputType::MovementInput:
            // At zero speed nothing is displaced, but MoveCharacter() can still turn the
            // character. Walking at a real speed happens in FixedUpdate().
            if (eng::Mathf::Approximately(c->CurrentCharacterStatus.Speed, 0.0f)) {
                MoveCharacter();
                ComboWindow();
            }
            break;
        default: break;
    }

    const InputType charge = input ? input->ChargeMainButton() : InputType::NoInput;
    if (charge == InputType::Charge) {
        Charge();
    } else if (charge == InputType::ChargeRelease) {
        if (_stateMachine.CurrentState()) _stateMachine.CurrentState()->Exit();
        _isCharging = false;
        // The level is fixed before Attack() resets _chargeAbility. A value of 2.7 gives level 2;
        // a short hold that only reached 0.8 gives 0 and no attack.
        CurrentChargeLevel = eng::Mathf::Clamp(eng::Mathf::FloorToInt(_chargeAbility), 0, 3);
        if (CurrentChargeLevel >= 1) {
            PlaySound("Air Blast");
            _chargeAttack = true;
            Attack();
        }
        SetChargeParticle(false);
    } else if (_isCharging && input && input->ChargeMainButton() == InputType::NoInput) {
        // A release lost while input was off (or a charge cut short): end it without an attack.
        bool holding = false;
        for (const ButtonInput& b : input->ButtonList) holding = holding || (b.CanHold && eng::Input::GetButton(b.InputButtonName));
        if (!holding) EndCharge();
    }

    // Read after a dash has been paid for, so the spent points reach the display through the
    // recovery added next: at the default rate 3 falls to 2, and a 0.02 second frame then shows
    // 2.02.
    const float before = _currentDashPoint;
    _currentDashPoint = eng::Mathf::Clamp(_currentDashPoint + DashRecoverSpeed * eng::Time::deltaTime(), 0.0f, MaxDashPoint);
    // Also on the frame that fills the bar, so it never stops just short of full.
    if (_currentDashPoint != before && _statusUIController) _statusUIController->UpdateDashPoint(_currentDashPoint, MaxDashPoint);

    CharacterControllerBase::Update();
}

void PlayerController::FixedUpdate() {
    CharacterControllerBase::FixedUpdate();
    Character* c = _character.get();
    InputManager* input = InputManager::TryGetInstance();
    if (!c || !input || !ControlPermited) return;
    if (c->CurrentCharacterStatus.Speed != 0.0f && input->CurrentInput() == InputType::MovementInput) {
        MoveCharacter();
        ComboWindow();
    }
}

void PlayerController::MoveCharacter() {
    CharacterControllerBase::MoveCharacter();
    Character* c = _character.get();
    if (!c || StateAbove(1)) return;
    const float speed = c->CurrentCharacterStatus.Speed;
    const float dt = eng::Time::deltaTime();
    const float horizontal = eng::Input::GetAxis("Horizontal");
    const float dx = horizontal * speed * dt;
    const float dy = eng::Input::GetAxis("Vertical") * speed * dt;
    eng::Transform& body = transform();
    body.SetPosition(body.position() + eng::Vector3(dx, dy, 0.0f));
    _clampedPos = body.position();
    if (WalkableFloor::TryGetInstance()) _clampedPos = ClampToWalkableArea(_clampedPos, _moveAreaBounds, ColliderSize());
    PlaceAt(_clampedPos);

    // A negative speed reverses the stick, and facing follows the real movement: speed -5 with the
    // stick at 1 gives a negative dx and a turn to the left. At zero speed the raw axis decides,
    // so the character can turn on the spot.
    const float q = speed != 0.0f ? dx : horizontal;
    if (q < 0.0f && c->CurrentFacing() == CharacterFacing::Right) c->SetCurrentFacing(CharacterFacing::Left);
    else if (q > 0.0f && c->CurrentFacing() != CharacterFacing::Right) c->SetCurrentFacing(CharacterFacing::Right);
}

// A dash refused by the priority check costs nothing, since the points are taken after it.
// Update() has already checked that there are enough.
void PlayerController::Dash() {
    Character* c = _character.get();
    if (!c || !_dashState || StateAbove(_dashState->Priority)) return;
    if (CharacterAudioController* audio = _audioController.get()) {
        const bool audible = Audible(transform().position());
        if (!audio->IsPlayingLoopAudio) {
            if (audible) audio->PlaySound(SoundType::Dash);
        } else {
            audio->StopAudio(!audible, 0.2f);
            audio->PlaySound(SoundType::Dash);
        }
    }
    _currentDashPoint -= UseDashPoint;
    if (c->CharacterCurrentAction() == Action::Dash) return;
    c->SetCharacterCurrentAction(Action::Dash);
    if (eng::Animator* a = AnimatorOf(c)) {
        a->SetBool("IsIdle", false);
        a->SetBool("IsRun", false);
    }
    _stateMachine.ExecuteState(_dashState.get());
}

// Runs on each frame of a hold. From 0.5, level 1 takes half of ChargeTimeMultiplier in seconds
// and each further level a whole one. The variable a holds the whole part before the step, so a
// sound plays only on the frame that crosses a level: 1.99 to 2.01 plays "Charge Attack", 2.99 to
// 3.01 plays "Charge Finish".
void PlayerController::Charge() {
    if (!_isCharging) {
        _chargeAbility = 0.5f;
        _isCharging = true;
        CurrentChargeLevel = 0;
        SetChargeParticle(true);
    }
    if (_chargeAbility >= 3.0f) return;
    const int a = eng::Mathf::FloorToInt(_chargeAbility);
    _chargeAbility += eng::Time::deltaTime() / ChargeTimeMultiplier;
    if (_chargeAbility >= static_cast<float>(a + 1)) PlaySound(a == 2 ? "Charge Finish" : "Charge Attack");
}

bool PlayerController::PassesUltimateChecks(int index) const {
    if (index != _ultimateAbilityIndex) return true;
    const Character* c = _character.get();
    if (c && c->CurrentEnergy < c->CurrentCharacterStatus.MaxEnergy) return false;
    const LevelManager* level = LevelManager::TryGetInstance();
    return !(level && level->LockUltimate);
}

// Goes through the whole ability list, so if several entries match, the last one wins. If none
// matches, the ability already current is used, and without one nothing happens.
void PlayerController::Attack() {
    Character* c = _character.get();
    AbilityHandle* handle = c ? c->CharacterAbilityHandle.get() : nullptr;
    if (!handle) return;
    for (int i = 0; i < handle->GetAbilityCount(); ++i) {
        Ability* ability = handle->GetAbility(i);
        if (!ability) continue;
        const std::string& button = ability->InputButtonName;
        if (_chargeAttack) {
            if (eng::Input::GetButtonUp(button) && ability->ChargeableAbility) {
                if (!PassesUltimateChecks(i)) return;
                handle->CurrentAbility = ability;
            }
            continue;
        }
        const bool held = eng::Input::GetButton(button);
        // A tap of a holdable button is reported in its release frame, when it is no
        // longer held; it still counts as this button.
        const bool tapped = eng::Input::GetButtonUp(button);
        if ((held || tapped) && ability->ChargeableAbility) {
            if (!PassesUltimateChecks(i)) return;
            // The ultimate is used straight from a press. For other chargeable abilities a press
            // means the default attack, because their own use belongs to the release of a charge;
            // only without a default does a tap select the ability itself.
            if (i == _ultimateAbilityIndex) {
                handle->CurrentAbility = ability;
            } else if (Ability* fallback = handle->GetDefaultAbility()) {
                handle->CurrentAbility = fallback;
            } else if (tapped && !held) {
                handle->CurrentAbility = ability;
            }
        } else if (eng::Input::GetButtonDown(button) && !ability->ChargeableAbility) {
            if (!PassesUltimateChecks(i)) return;
            handle->CurrentAbility = ability;
        }
    }
    if (!handle->CurrentAbility) return;
    if (_chargeAttack) _chargeAbility = 0.5f + eng::Time::deltaTime() / ChargeTimeMultiplier;
    CharacterControllerBase::Attack();
}

// Unlike Charge(), this switches the character to the Charge action and runs _chargeState. Later
// calls during that action only advance _chargeAbility, and Update() refuses a dash meanwhile.
void PlayerController::ChargeAttack() {
    Character* c = _character.get();
    if (!c || !_chargeState || StateAbove(_chargeState->Priority)) return;
    if (c->CharacterCurrentAction() != Action::Charge) {
        c->SetCharacterCurrentAction(Action::Charge);
        if (eng::Animator* a = AnimatorOf(c)) {
            a->SetBool("IsIdle", false);
            a->SetBool("IsRun", false);
        }
        _chargeAbility = 0.5f;
        CurrentChargeLevel = 0;
        _stateMachine.ExecuteState(_chargeState.get());
        SetChargeParticle(true);
    }
    if (_chargeAbility >= 3.0f) return;
    const int a = eng::Mathf::FloorToInt(_chargeAbility);
    _chargeAbility += eng::Time::deltaTime() / ChargeTimeMultiplier;
    if (_chargeAbility >= static_cast<float>(a + 1)) PlaySound(a == 2 ? "Charge Finish" : "Charge Attack");
}

void PlayerController::OnUpdateEnergy(int energyPoint) {
    CharacterControllerBase::OnUpdateEnergy(energyPoint);
    const Character* c = _character.get();
    InputManager* input = InputManager::TryGetInstance();
    if (c && input) input->ShowUltimateButton(c->CurrentEnergy >= c->CurrentCharacterStatus.MaxEnergy);
}

void PlayerController::OnHitTarget() {
    const Character* c = _character.get();
    const AbilityHandle* handle = c ? c->CharacterAbilityHandle.get() : nullptr;
    const Ability* current = handle ? handle->CurrentAbility.get() : nullptr;
    // Hits made while the ultimate is current earn no energy, so it cannot refill itself.
    if (current && typeid(*current) == typeid(UltimateAbility)) return;
    int e = EnergyPointPerHit;
    ConsumableManager* consumables = ConsumableManager::TryGetInstance();
    if (consumables && consumables->IsUseItem(ConsumableType::UltimateUp)) {
        // An active boost adds a rounded share of the normal gain: 10 points with a factor of 0.5
        // give 15.
        e += eng::Mathf::RoundToInt(consumables->GetEffectFactor() * static_cast<float>(EnergyPointPerHit));
    }
    OnUpdateEnergy(e);
}

void PlayerController::OnGetDefeated() {
    if (auto* holder = GetComponent<StatusEffectEquip>()) {
        holder->OnDefeated();
        holder->RemoveAllStatus();
    }
    CharacterControllerBase::OnGetDefeated();
    if (_audioController) _audioController->StopLoopAudio(true, 0.2f);
    // This also ends a WalkTo() under way, which then never reaches its callback, so _onArrive is
    // dropped by hand.
    StopAllRoutines();
    _onArrive = nullptr;
    _stateMachine.ClearStateMachine();
    if (CameraController* camera = CameraController::TryGetInstance()) camera->RedScreen(false);
    PlaySound("Voice Lose");
    if (LevelManager* level = LevelManager::TryGetInstance()) level->EndExploration(false);
}

// Names the base MoveCharacter() explicitly, since the override here would read the stick and
// clamp. A new call replaces a walk under way, and the earlier onComplete is discarded without
// being run.
void PlayerController::MoveToward(const eng::Vector3& targetPos, std::function<void()> onComplete) {
    if (_stateMachine.CurrentState()) _stateMachine.CurrentState()->Exit();
    CharacterControllerBase::MoveCharacter();
    if (_moveRoutine.running()) StopRoutine(_moveRoutine);
    _onArrive = std::move(onComplete);
    _moveRoutine = StartRoutine(WalkTo(targetPos));
}

eng::Routine PlayerController::WalkTo(eng::Vector3 targetPos) {
    eng::Transform* root = transform().parent();
    eng::Transform& mover = root ? *root : transform();
    while (eng::Vector3::Distance(mover.position(), targetPos) >= 0.001f) {
        Character* c = _character.get();
        if (c) {
            const float gap = targetPos.x - mover.position().x;
            if (gap < 0.0f && c->CurrentFacing() == CharacterFacing::Right) c->SetCurrentFacing(CharacterFacing::Left);
            else if (gap > 0.0f && c->CurrentFacing() != CharacterFacing::Right) c->SetCurrentFacing(CharacterFacing::Right);
        }
        CharacterControllerBase::MoveCharacter();
        // The size of the normal speed is used, not the current one, so a negative speed still
        // walks toward the goal. At 0 the walk would never arrive, hence the fallback of 7.
        const float speed = c ? eng::Mathf::Abs(c->CharacterStatusNormal.Speed) : 0.0f;
        const float step = (speed > 0.0f ? speed : 7.0f) * eng::Time::deltaTime();
        mover.SetPosition(eng::Vector3::MoveTowards(mover.position(), targetPos, step));
        // Touching an obstacle shifts the goal itself 0.05 away from it per frame. targetPos is
        // this routine's own copy, and the walk ends at the shifted point.
        if (const FootCollider* foot = Foot.get()) {
            if (foot->ObstacleBottom) targetPos.y += 0.05f;
            else if (foot->ObstacleTop) targetPos.y -= 0.05f;
            if (foot->ObstacleLeft) targetPos.x += 0.05f;
            else if (foot->ObstacleRight) targetPos.x -= 0.05f;
        }
        co_await eng::NextFrame{};
    }
    if (_stateMachine.CurrentState()) _stateMachine.CurrentState()->Exit();
    // The callback is moved out and both members cleared before it runs, so that it may call
    // MoveToward() again; clearing afterwards would wipe the new walk's callback and handle.
    std::function<void()> arrive = std::move(_onArrive);
    _onArrive = nullptr;
    _moveRoutine.reset();
    if (arrive) arrive();
}

// Works as a toggle from the effects' present state, whatever facing is passed, so call it once
// per turn: a local x of 0.4 becomes -0.4, and a second call brings it back.
void PlayerController::FlipDashParticle(CharacterFacing) {
    auto mirror = [](eng::GameObject& effect) {
        eng::Transform& t = effect.transform();
        const eng::Vector3 p = t.localPosition();
        t.SetLocalPosition(eng::Vector3(-p.x, p.y, 0.0f));
    };
    auto halfTurnFirstChild = [](eng::GameObject& effect) {
        if (!effect.GetComponentInChildren<eng::ParticleSystem>(true) || effect.transform().childCount() == 0) return;
        eng::Transform& child = *effect.transform().GetChild(0);
        // (0, 1, 0, 0) is a half turn about y. Any other rotation becomes the half turn, so the
        // child alternates between it and identity.
        const bool turned = child.localRotation() == eng::Quaternion(0.0f, 1.0f, 0.0f, 0.0f);
        child.SetLocalRotation(turned ? eng::Quaternion::identity() : eng::Quaternion(0.0f, 1.0f, 0.0f, 0.0f));
    };
    if (eng::GameObject* dash = DashParticle.get()) {
        // Headless particles have no renderer flip to toggle; the half turn mirrors them.
        mirror(*dash);
        halfTurnFirstChild(*dash);
    }
    for (eng::GameObject* effect : {WalkParticle.get(), ThrustParticle.get()}) {
        if (!effect) continue;
        halfTurnFirstChild(*effect);
        mirror(*effect);
    }
}

void PlayerController::Reflect(eng::TypeBuilder<PlayerController>& t) {
    t.Field("ComboInputCutLimit", &PlayerController::ComboInputCutLimit)
        .Field("Foot", &PlayerController::Foot)
        .Field("PlayerEmoticon", &PlayerController::PlayerEmoticon)
        .Field("EnergyPointPerHit", &PlayerController::EnergyPointPerHit)
        .Field("MaxDashPoint", &PlayerController::MaxDashPoint)
        .Field("UseDashPoint", &PlayerController::UseDashPoint)
        .Field("DashRecoverSpeed", &PlayerController::DashRecoverSpeed)
        .Field("DashParticle", &PlayerController::DashParticle)
        .Field("ThrustParticle", &PlayerController::ThrustParticle)
        .Field("WalkParticle", &PlayerController::WalkParticle)
        .Field("ChargeParticle", &PlayerController::ChargeParticle);
}

ENG_REGISTER(PlayerController, CharacterControllerBase)

}  // namespace game
