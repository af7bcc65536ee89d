/*
 * Turns requests to move, attack, charge, heal, hurt or defeat a fighter into states on its state
 * machine and bookings on its Character component, then passes the outcome to status bars, audio
 * and popups. Awake has to come first, since it finds the components and builds the states. An
 * action request is refused while a state of higher priority runs; Update drives the machine, and
 * LateUpdate falls back to idle once no state is left. A hit passes from CanTakeDamage through
 * Character::GetDamage and AfterDamage to CommonKnockback, which starts the push and invincibility
 * routines. Those share the body's layer, Invincible and the sprite overlay with the blink.
 */
#include "game/characters/CharacterControllerBase.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Shader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/audio_ui/AudioListenerArea.h"
#include "game/audio_ui/CharacterAudioController.h"
#include "game/audio_ui/GameplayAudioManager.h"
#include "game/characters/Character.h"
#include "game/characters/WalkableFloor.h"
#include "game/combat/DamagePopup.h"
#include "game/combat/StatusEffectEquip.h"
#include "game/progression/ConsumableManager.h"
#include "game/stages/CameraController.h"
#include "game/stages/GeneralObjectManager.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StatusUIController.h"

namespace game {

namespace {

// Update tests the timer before subtracting, so the flash goes one Update after the time has run
// out. At 0.05 s a frame the timer goes 0.075, 0.025, -0.025, and the third Update clears the
// flash.
constexpr float kBlinkDuration = 0.075f;
constexpr float kIFrameBlinkInterval = 0.15f;
// Used twice by Knockback: as the length of the push in seconds and as the factor that turns force
// into starting speed. Changing it alters both how long and how fast a body is pushed.
constexpr float kKnockbackTime = 0.3f;
constexpr float kIdleTimeScale = 0.775f;  // at or below this (hit stop, slow motion) actions stay

eng::Animator* AnimatorOf(Character* c) { return c ? c->CharacterAnimator.get() : nullptr; }

// Both flags are written together, so the animator does not keep a stale one; false for both
// leaves the pose to another action such as attack or charge. A fighter without an animator is
// skipped.
void SetIdleRun(Character* c, bool idle, bool run) {
    if (eng::Animator* a = AnimatorOf(c)) {
        a->SetBool("IsIdle", idle);
        a->SetBool("IsRun", run);
    }
}

}  // namespace

void CharacterControllerBase::Awake() {
    _character = GetComponent<Character>();
    _characterCollider = GetComponent<eng::Collider2D>();
    // The states hold a reference to the Character, so without one they stay null. The action
    // methods test these pointers before use.
    if (_character) {
        _moveState = std::make_unique<MoveState>(*_character);
        _attackState = std::make_unique<AttackState>(*_character);
        _chargeState = std::make_unique<ChargeState>(*_character);
        _knockbackState = std::make_unique<KnockbackState>(*_character);
        _deadState = std::make_unique<DeadState>(*_character);
    }
    _hitCount = 0;
    _chargeAbility = 0.5f;
    _statusUIController = GetComponent<StatusUIController>();
    _audioController = GetComponent<CharacterAudioController>();
    _characterSpriteRenderer = GetComponent<eng::SpriteRenderer>();
    // This just warns. AfterDamage raises the divisor to 1 itself, so a value of 0 does not reach
    // its modulo.
    if (HitUntilKnockback < 1) {
        eng::Log::Warning("CharacterControllerBase on '" + gameObject().name + "': HitUntilKnockback " +
                          std::to_string(HitUntilKnockback) + " is below 1; every hit counts as the knockback hit. "
                          "Author 1 or more.");
    }
    if (UseColliderBounds && _characterCollider) {
        _characterBounds = _characterCollider->bounds();
    } else {
        CharacterBounds.center = transform().position() + BoundsOffset;
        _characterBounds = CharacterBounds;
    }
    // The distance from the body to the centre of its box is measured once here. The Collider
    // methods add it to the current position, so the box follows the body without asking the
    // collider again.
    _boundsRelativePos = _characterBounds.center - transform().position();
    _matBlock = eng::MaterialPropertyBlock();
    _colorShaderID = eng::Shader::PropertyToID("_Color");
    _texShaderID = eng::Shader::PropertyToID("_MainTex");
    _alphaShaderID = eng::Shader::PropertyToID("_Alpha");
}

void CharacterControllerBase::OnEnable() {
    _noKnockback = false;  // a fighter taken back from the pool stands in no zone yet
    if (Character* c = _character.get(); c && _statusUIController) {
        _statusUIController->UpdateHP(c->CurrentHealth, c->CurrentCharacterStatus.MaxHealth);
        _statusUIController->UpdateEnergy(c->CurrentEnergy, c->CurrentCharacterStatus.MaxEnergy);
    }
    // The total starts over at each enable. It grows by the damage computed for attacks and
    // percent hits, even beyond the health that was left; the plain status effect overload does
    // not add to it.
    _damageTakenCumulative = 0;
}

void CharacterControllerBase::OnDisable() {
    // The engine stops routines only when the object goes inactive; a disabled controller
    // must not go on moving or blinking a fighter, nor leave it invincible for good.
    if (_knockbackRoutine.running()) StopRoutine(_knockbackRoutine);
    _knockbackRoutine.reset();
    // Tracked apart from the handle: deactivation may have stopped the routine already.
    if (_iframeActive) {
        _iframeActive = false;
        if (_iframeRoutine.running()) StopRoutine(_iframeRoutine);
        // Alpha 0 takes the tint off, since the stopped routine can no longer do it.
        ApplyOverlay(eng::Color(_iframeColor.r, _iframeColor.g, _iframeColor.b, 0.0f));
        // A body on the ultimate layer keeps both its layer and Invincible, because there the
        // protection does not belong to these frames. Otherwise the layer comes from the normal
        // stats, not from the one remembered at the start of the frames.
        if (gameObject().layer != kUltimateLayer) {
            Invincible = false;
            if (Character* c = _character.get()) gameObject().layer = c->CharacterStatusNormal.CharacterLayer;
        }
    }
    _iframeRoutine.reset();
}

// Strictly above: a state of equal priority does not block, so an attack can be executed again
// during an attack. With no current state nothing is above and the answer is false.
bool CharacterControllerBase::StateAbove(int priority) const {
    const State* current = _stateMachine.CurrentState();
    return current && current->Priority > priority;
}

// Acts once, at the moment the permit is lost: _currentControlPermit holds the value last seen,
// and clearing it makes later calls return at once. Queued states are dropped before the current
// one exits, so none of them is left to follow. An ultimate is allowed to run on.
void CharacterControllerBase::HandlePermitDrop() {
    if (ControlPermited || !_currentControlPermit) return;
    _currentControlPermit = false;
    _stateMachine.NextStateList.clear();
    Character* c = _character.get();
    if (_stateMachine.CurrentState() && c && c->CharacterCurrentAction() != Character::ActionState::Ultimate) {
        _stateMachine.CurrentState()->Exit();
    }
}

void CharacterControllerBase::Update() {
    Character* c = _character.get();
    if (_isBlinking) {
        // Knockback cuts the flash short. The overlay is cleared only while not invincible,
        // because the invincible frames draw their tint through the same overlay.
        if (c && c->CharacterCurrentAction() == Character::ActionState::Knockback) {
            _blinkTimer = 0.0f;
            _isBlinking = false;
            if (!Invincible) ClearFlash();
            // Ends this one Update before the state machine runs; the next goes through, as
            // _isBlinking is now false.
            return;
        }
        if (_blinkTimer > 0.0f) {
            _blinkTimer -= eng::Time::deltaTime();
        } else {
            _blinkTimer = 0.0f;
            ClearFlash();
            _isBlinking = false;
        }
    }
    _stateMachine.Update();
    HandlePermitDrop();
    // Raised again after the drop check, so that the next loss of the permit is seen as a new
    // change.
    if (ControlPermited && !_currentControlPermit) _currentControlPermit = true;
}

// The drop is checked here as well, so whichever of the two updates runs first after the loss ends
// the state; the other then finds nothing to do.
void CharacterControllerBase::FixedUpdate() {
    _stateMachine.FixedUpdate();
    HandlePermitDrop();
}

// Runs after the state machine's update, so a state that ended this frame is already gone.
// Defeated is kept, and Idle is not written again because every write raises OnActionChange.
void CharacterControllerBase::LateUpdate() {
    Character* c = _character.get();
    if (c && !_stateMachine.CurrentState()) {
        const auto action = c->CharacterCurrentAction();
        if (action != Character::ActionState::Defeated && action != Character::ActionState::Idle &&
            eng::Time::timeScale() > kIdleTimeScale) {
            c->SetCharacterCurrentAction(Character::ActionState::Idle);
            SetIdleRun(c, true, false);
            if (_audioController && _audioController->IsPlayingLoopAudio) _audioController->StopAudio(true, 0.2f);
        }
    }
    CharacterBounds.center = transform().position() + BoundsOffset;
}

// The priority test comes before the action is touched, so a refused attack changes nothing. The
// action is written just on a change, to raise its event once, while the state is executed on
// every accepted call.
void CharacterControllerBase::Attack() {
    Character* c = _character.get();
    if (!c || !_attackState || StateAbove(_attackState->Priority)) return;
    if (c->CharacterCurrentAction() != Character::ActionState::Attack) {
        c->SetCharacterCurrentAction(Character::ActionState::Attack);
        SetIdleRun(c, false, false);
    }
    _stateMachine.ExecuteState(_attackState.get());
}

// Meant to be called on every frame the charge is held: the first call enters the state and resets
// the charge, and each accepted call, the first included, adds that frame's time.
void CharacterControllerBase::ChargeAttack() {
    Character* c = _character.get();
    if (!c || !_chargeState || StateAbove(_chargeState->Priority)) return;
    if (c->CharacterCurrentAction() != Character::ActionState::Charge) {
        c->SetCharacterCurrentAction(Character::ActionState::Charge);
        SetIdleRun(c, false, false);
        _chargeAbility = 0.5f;
        CurrentChargeLevel = 0;
        _stateMachine.ExecuteState(_chargeState.get());
    }
    // The multiplier divides, so a larger one charges more slowly and it must not be 0. With 2,
    // sixty calls at 1/60 s add 0.5 and take the charge from 0.5 to 1.0.
    _chargeAbility += eng::Time::deltaTime() / ChargeTimeMultiplier;
}

// Can be called every frame while walking. The priority test, the reading of the walk area and the
// state's start happen when the action changes to Move; later calls just look after the walking
// sound.
void CharacterControllerBase::MoveCharacter() {
    Character* c = _character.get();
    if (!c || !_moveState) return;
    if (c->CharacterCurrentAction() != Character::ActionState::Move) {
        if (StateAbove(_moveState->Priority)) return;
        _moveAreaBounds = WalkableFloor::AreaOrZero();
        c->SetCharacterCurrentAction(Character::ActionState::Move);
        SetIdleRun(c, false, true);
        _stateMachine.ExecuteState(_moveState.get());
    }
    // The action is read again because a handler of OnActionChange or the state just executed may
    // have changed it; then no walking sound starts.
    if (c->CharacterCurrentAction() != Character::ActionState::Move || !_audioController) return;
    const bool audible = Audible(transform().position());
    if (!_audioController->IsPlayingLoopAudio) {
        // Only the player's steps start the loop, and not while time stands still. Leaving the
        // audible area fades out whichever loop is playing.
        if (audible && eng::Time::timeScale() > 0.0f && c->CharacterType == CharacterTypes::Player) {
            _audioController->PlaySound(SoundType::Walk, true);
        }
    } else if (!audible) {
        _audioController->StopAudio(true, 0.2f);
    }
}

// Without a listener area in the scene every position counts as audible.
bool CharacterControllerBase::Audible(const eng::Vector3& position) {
    AudioListenerArea* area = AudioListenerArea::TryGetInstance();
    return !area || area->WithinArea(position);
}

// The gate for all three ways of taking damage. True also guarantees that _character is set, which
// the code after it relies on. Without a level manager the battle counts as ready.
bool CharacterControllerBase::CanTakeDamage() const {
    Character* c = _character.get();
    if (!c || Invincible || c->CharacterCurrentAction() == Character::ActionState::Defeated) return false;
    LevelManager* level = LevelManager::TryGetInstance();
    return !level || level->BattleReady;
}

bool CharacterControllerBase::IsFrozen() const {
    auto* holder = GetComponent<StatusEffectEquip>();
    return holder && holder->HasEffect(StatusEffectType::Freeze);
}

// Call it only after CanTakeDamage has passed, as _character is used here unchecked.
void CharacterControllerBase::ShowDamageNumber(int damage, bool critical, ForceDirection direction) {
    GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance();
    if (!objects || !objects->DamagePopupParticle) return;
    eng::GameObject* popup = eng::Pool::Spawn(*objects->DamagePopupParticle, transform().position());
    if (!popup) return;
    _damagePopup = popup->GetComponent<DamagePopup>();
    if (DamagePopup* shown = _damagePopup.get()) shown->ShowDamageNumber(damage, _character->CharacterType, critical, direction);
}

// Tells whether this hit knocks the fighter back. It must run after the damage is booked, so that
// the bar shows the new health and a fighter defeated by this very hit is not pushed.
bool CharacterControllerBase::AfterDamage() {
    Character* c = _character.get();
    if (_statusUIController) _statusUIController->UpdateHP(c->CurrentHealth, c->CurrentCharacterStatus.MaxHealth);
    if (_audioController) _audioController->PlaySound(SoundType::GetDamage);
    if (StateAbove(3) || c->CharacterCurrentAction() == Character::ActionState::Defeated) return false;
    if (_noKnockback) return false;  // the zone's whole point: no hit knocks back inside it
    // Every HitUntilKnockback-th counted hit knocks back: with 3, hits 1 and 2 do not, while hits
    // 3 and 6 do.
    if (_hitCount % eng::Mathf::Max(1, HitUntilKnockback) != 0) return false;
    return !IsFrozen();
}

void CharacterControllerBase::OnGetDamage(const CharacterStatus& attacker, float skillVal, float knockbackForce,
                                          ForceDirection forceDirection) {
    if (!CanTakeDamage()) return;
    Character* c = _character.get();
    // Hits taken inside a zone without knockback are not counted, so they do not bring the next
    // knockback closer once the fighter has left it.
    if (!_noKnockback) _hitCount += 1;

    const float s = static_cast<float>(attacker.Strength);
    const float d = static_cast<float>(c->CurrentCharacterStatus.Defense);
    // Strength counts about squared, and the 1 added to Defense keeps the divisor above zero at
    // Defense 0. Strength 20, Defense 14 and skillVal 1 give 21 * 12 / 15 = 16.8, times 20 and
    // 0.0625 makes 21. The 5 percent spread then draws from 19.95 to 22.05, so 20 to 22 after
    // rounding.
    const float b = ((s + 1.0f) * 12.0f / (d + 1.0f)) * s * 0.0625f * skillVal;
    int damage = eng::Mathf::RoundToInt(eng::Random::Range(b - b * 0.05f, b + b * 0.05f));

    const int r = eng::Random::Range(0, 100);
    // The rate is in percent, and a rate of 0 gives no critical hit because r is not below 0.
    const bool critical = r < attacker.CriticalRate;
    if (critical) {
        // The multiplier is in percent too: 150 turns 20 damage into 30.
        damage = eng::Mathf::RoundToInt(static_cast<float>(damage * attacker.CriticalMultiplier) / 100.0f);
        if (CameraController* camera = CameraController::TryGetInstance()) {
            camera->CriticalShake();
            if (c->CharacterType == CharacterTypes::Player) camera->FlashRed(0.15f, 0.15f);
        }
    }

    ConsumableManager* consumables = ConsumableManager::TryGetInstance();
    if (consumables && consumables->IsUseItem(ConsumableType::DamageCap) &&
        (c->CharacterType == CharacterTypes::Enemy || c->CharacterType == CharacterTypes::Boss)) {
        // Applied after the critical bonus, so a critical hit is capped as well. An enemy with 500
        // MaxHealth loses at most 100 to one hit.
        const int cap = eng::Mathf::RoundToInt(0.2f * static_cast<float>(c->CurrentCharacterStatus.MaxHealth));
        damage = eng::Mathf::Clamp(damage, 0, cap);
    }

    // Compares the attacker's layer with the one the body is on now, not with the layer in its
    // stats.
    const bool friendly = attacker.CharacterLayer == gameObject().layer ||
                          attacker.CharacterLayer == eng::LayerMask::NameToLayer("Familiar");
    c->GetDamage(damage, friendly ? Character::DamageType::FriendAttack : Character::DamageType::EnemyAttack);
    _damageTakenCumulative += damage;

    ShowDamageNumber(damage, critical, forceDirection);
    if (!AfterDamage()) return;
    CommonKnockback(knockbackForce, forceDirection, true);
}

// Takes the damage as given, without spread, critical or cap. Force 0 gives the push a speed of 0,
// so a knockback here plays its state and invincible frames without driving the body back.
void CharacterControllerBase::OnGetDamage(int damage) {
    if (!CanTakeDamage()) return;
    if (!_noKnockback) _hitCount += 1;
    _character->GetDamage(damage, Character::DamageType::StatusEffect);
    ShowDamageNumber(damage, false, ForceDirection::SameAsCharacterFacing);
    if (!AfterDamage()) return;
    CommonKnockback(0.0f, ForceDirection::SameAsCharacterFacing, true);
}

// Takes a share of MaxHealth: 25 percent of 300 is 75. It neither counts as a hit nor asks
// AfterDamage, so it does not knock back, and the item's damage cap does not apply. The number is
// shown as a critical one.
void CharacterControllerBase::OnGetDamagePercent(int percent) {
    if (!CanTakeDamage()) return;
    Character* c = _character.get();
    if (CameraController* camera = CameraController::TryGetInstance()) {
        camera->CriticalShake();
        if (c->CharacterType == CharacterTypes::Player) camera->FlashRed(0.15f, 0.15f);
    }
    const int damage = eng::Mathf::RoundToInt(static_cast<float>(percent) / 100.0f *
                                              static_cast<float>(c->CurrentCharacterStatus.MaxHealth));
    c->GetDamage(damage, Character::DamageType::EnemyAttack);
    _damageTakenCumulative += damage;
    ShowDamageNumber(damage, true, ForceDirection::SameAsCharacterFacing);
    if (_statusUIController) _statusUIController->UpdateHP(c->CurrentHealth, c->CurrentCharacterStatus.MaxHealth);
    if (_audioController) _audioController->PlaySound(SoundType::GetDamage);
}

// The bar is updated after the heal is booked and reads the resulting health, not the amount asked
// for. The particle is given half the body's height as its offset.
void CharacterControllerBase::OnGetHeal(int heal) {
    Character* c = _character.get();
    if (!c) return;
    c->GetHeal(heal);
    if (_statusUIController) _statusUIController->UpdateHP(c->CurrentHealth, c->CurrentCharacterStatus.MaxHealth);
    if (GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance()) {
        objects->SpawnHealParticle(transform(), ColliderSize().y * 0.5f);
    }
    if (GameplayAudioManager* audio = GameplayAudioManager::TryGetInstance()) audio->PlaySound("Heal", false, &transform());
}

void CharacterControllerBase::OnUpdateEnergy(int energyPoint) {
    Character* c = _character.get();
    if (!c) return;
    // The booking can be refused, so the bar is drawn from the stored energy and not from
    // energyPoint.
    c->UpdateEnergy(energyPoint);
    if (_statusUIController) _statusUIController->UpdateEnergy(c->CurrentEnergy, c->CurrentCharacterStatus.MaxEnergy);
}

// The common end of hits and forced pushes. It does not test permit, freeze or priority; callers
// do the checks they need beforehand.
void CharacterControllerBase::CommonKnockback(float force, ForceDirection forceDirection, bool withIFrame) {
    Character* c = _character.get();
    // A fighter built without action states (a nature object) is never pushed about.
    if (!c || !_knockbackState) return;
    // A charge is left by hand: its state exits, its animator flag goes down, and the charge
    // returns to its starting value so that none of it carries over into the next one.
    if (c->CharacterCurrentAction() == Character::ActionState::Charge) {
        if (_stateMachine.CurrentState()) _stateMachine.CurrentState()->Exit();
        if (eng::Animator* a = AnimatorOf(c)) a->SetBool("IsCharge", false);
        _chargeAbility = 0.5f;
    }
    // A fighter already in knockback gets neither a new push nor new invincible frames; just the
    // state is executed again.
    if (c->CharacterCurrentAction() != Character::ActionState::Knockback) {
        c->SetCharacterCurrentAction(Character::ActionState::Knockback);
        if (_knockbackRoutine.running()) StopRoutine(_knockbackRoutine);
        _knockbackRoutine = StartRoutine(Knockback(force, forceDirection));
        if (withIFrame) {
            // Frames still running must end before new ones start. InvincibleFrame remembers the
            // layer and colour it finds, and would otherwise take the invincible layer for the one
            // to return to.
            if (_iframeActive) {
                _iframeActive = false;
                if (_iframeRoutine.running()) StopRoutine(_iframeRoutine);
                _iframeRoutine.reset();
                if (_characterSpriteRenderer) _characterSpriteRenderer->color = eng::Color::white();
                if (gameObject().layer != kUltimateLayer) {
                    Invincible = false;
                    gameObject().layer = c->CharacterStatusNormal.CharacterLayer;
                }
            }
            _iframeRoutine = StartRoutine(InvincibleFrame(InvincibleFrameDuration));
        }
    }
    SetIdleRun(c, false, false);
    if (_knockbackState) _stateMachine.ExecuteState(_knockbackState.get());
}

// Used by the two forced knockbacks. Ordinary hits do not pass through here, so a hit can push a
// fighter that has no control permit.
bool CharacterControllerBase::RefusesForcedMovement() const {
    if (StateAbove(3)) return true;
    LevelManager* level = LevelManager::TryGetInstance();
    if (level && !level->BattleReady) return true;
    return !ControlPermited || IsFrozen();
}

void CharacterControllerBase::KnockbackCharacter(float force, ForceDirection forceDirection) {
    if (RefusesForcedMovement()) return;
    CommonKnockback(force, forceDirection, true);
    // Counting towards the next knockback starts afresh: with HitUntilKnockback 3, three more hits
    // are needed even if two had already landed.
    _hitCount = 0;
}

void CharacterControllerBase::KnockbackCharacterWithoutIFrame(float force, ForceDirection forceDirection) {
    if (RefusesForcedMovement()) return;
    CommonKnockback(force, forceDirection, false);
    _hitCount = 0;
}

// Moves the body with the knockback routine but leaves action, state and invincibility as they
// are. Both share one handle, so a step back replaces a push still under way.
void CharacterControllerBase::StepBackCharacter(float force, ForceDirection forceDirection) {
    if (CantForceStepBack || !_knockbackState) return;
    LevelManager* level = LevelManager::TryGetInstance();
    if (level && !level->BattleReady) return;
    if (!ControlPermited || !_character || _character->CurrentHealth <= 0 || IsFrozen()) return;
    if (_knockbackRoutine.running()) StopRoutine(_knockbackRoutine);
    _knockbackRoutine = StartRoutine(Knockback(force, forceDirection));
}

void CharacterControllerBase::FaceToward(Character& c, float fromX, float towardX) {
    const CharacterFacing side = eng::Mathf::Sign(towardX - fromX) > 0.0f ? CharacterFacing::Right : CharacterFacing::Left;
    if (c.CurrentFacing() != side) c.SetCurrentFacing(side);
}

// Unlike FaceToward, a goal at the very spot the body stands on leaves the facing as it is, so a
// fighter that has arrived does not turn round.
void CharacterControllerBase::FaceAlongWalk(Character& c, float standX, float goalX) {
    const float s = eng::Mathf::Sign(goalX - standX);
    if (s < 0.0f && c.CurrentFacing() == CharacterFacing::Right) {
        c.SetCurrentFacing(CharacterFacing::Left);
    } else if (goalX != standX && s > 0.0f && c.CurrentFacing() != CharacterFacing::Right) {
        c.SetCurrentFacing(CharacterFacing::Right);
    }
}

// The parent goes first because moving it carries this body along; the body's own position is then
// set exactly. _diffToParent keeps the distance between the two.
void CharacterControllerBase::PlaceAt(const eng::Vector3& point) {
    if (eng::Transform* root = transform().parent()) root->SetPosition(point + _diffToParent);
    transform().SetPosition(point);
}

eng::Routine CharacterControllerBase::Knockback(float force, ForceDirection forceDirection) {
    float timeLeft = kKnockbackTime;
    // CharacterMass divides, so it must not be 0. Force 20 and mass 2 give a speed of 3, a
    // deceleration of 10 and a dist of 0.9. As the speed falls evenly to zero, the body covers
    // about half of that in short frames, so the target mainly sets the direction.
    float v = force * kKnockbackTime / CharacterMass;
    const float deceleration = v / kKnockbackTime;
    const WalkableFloor* floor = WalkableFloor::TryGetInstance();
    _moveAreaBounds = WalkableFloor::AreaOrZero();
    if (_audioController) _audioController->PlayVoice("Voice Damage");
    eng::Vector3 target = transform().position();
    const float dist = v * kKnockbackTime;
    Character* c = _character.get();
    // A push to one side turns the fighter to the other, facing where the blow came from.
    // SameAsCharacterFacing pushes it backwards, away from its facing, without turning it. None
    // leaves the target at the current position.
    switch (forceDirection) {
        case ForceDirection::Left:
            if (c && c->CurrentFacing() != CharacterFacing::Right) c->SetCurrentFacing(CharacterFacing::Right);
            target.x -= dist;
            break;
        case ForceDirection::Right:
            if (c && c->CurrentFacing() != CharacterFacing::Left) c->SetCurrentFacing(CharacterFacing::Left);
            target.x += dist;
            break;
        case ForceDirection::SameAsCharacterFacing:
            if (c && c->CurrentFacing() == CharacterFacing::Right) target.x -= dist;
            else target.x += dist;
            break;
        case ForceDirection::None: break;
    }
    while (timeLeft > 0.0f) {
        const float dt = eng::Time::deltaTime();
        eng::Vector3 point = eng::Vector3::MoveTowards(transform().position(), target, v * dt);
        // Without a floor in the scene there is nothing to stay inside.
        if (floor) {
            const eng::Vector3 size = ColliderSize();
            // Left, right and bottom hold the position half a body inside the area, but the top
            // limit lies half a body above it. With the top at y 5 and a height of 2, the position
            // may reach 6.
            point.x = eng::Mathf::Clamp(point.x, _moveAreaBounds.min().x + size.x / 2.0f,
                                        _moveAreaBounds.max().x - size.x / 2.0f);
            point.y = eng::Mathf::Clamp(point.y, _moveAreaBounds.min().y + size.y / 2.0f,
                                        _moveAreaBounds.max().y + size.y / 2.0f);
        }
        PlaceAt(point);
        // Speed and time run out together, so with a positive force v is still above zero whenever
        // the loop goes round again.
        v -= deceleration * dt;
        timeLeft -= dt;
        co_await eng::NextFrame{};
    }
}

// Layer and colour are read before they are changed and kept in members, not locals, so that the
// frames can also be ended from outside when the routine is stopped. The black tint switches
// between 0.4 and 0.15 every 0.15 s, and first shows after one such interval.
eng::Routine CharacterControllerBase::InvincibleFrame(float duration) {
    _iframeActive = true;
    _iframeLayer = gameObject().layer;
    gameObject().layer = kInvincibleLayer;
    Invincible = true;
    _iframeColor = _characterSpriteRenderer ? _characterSpriteRenderer->color : eng::Color::white();
    float blinkTimer = 0.0f;
    float elapsed = 0.0f;
    bool strong = true;
    while (elapsed < duration) {
        const float dt = eng::Time::deltaTime();
        elapsed += dt;
        blinkTimer += dt;
        if (blinkTimer >= kIFrameBlinkInterval) {
            blinkTimer = 0.0f;
            ApplyOverlay(eng::Color(0.0f, 0.0f, 0.0f, strong ? 0.4f : 0.15f));
            strong = !strong;
        }
        co_await eng::NextFrame{};
    }
    EndInvincibleFrames(_iframeLayer, _iframeColor);
    _iframeRoutine.reset();
}

// Shared by the normal end and the early one. On the ultimate layer Invincible stays set, as it
// does in OnDisable.
void CharacterControllerBase::EndInvincibleFrames(int rememberedLayer, const eng::Color& rememberedColor) {
    _iframeActive = false;
    ApplyOverlay(eng::Color(rememberedColor.r, rememberedColor.g, rememberedColor.b, 0.0f));
    if (gameObject().layer != kUltimateLayer) {
        Invincible = false;
        // Only the frames' own layer is undone: a body moved off it meanwhile (a dash that
        // ended, a stealth that began) keeps what it was given.
        if (gameObject().layer == kInvincibleLayer) gameObject().layer = rememberedLayer;
    }
}

// Ends the frames early with the same clean-up as a full run. The flag makes a second call do
// nothing.
void CharacterControllerBase::EndRunningInvincibleFrames() {
    if (!_iframeActive) return;
    if (_iframeRoutine.running()) StopRoutine(_iframeRoutine);
    _iframeRoutine.reset();
    EndInvincibleFrames(_iframeLayer, _iframeColor);
}

// Priority 4 itself does not block defeat, only a state above it. A charge is wound up as in
// CommonKnockback before the dead state takes over.
void CharacterControllerBase::OnGetDefeated() {
    if (StateAbove(4)) return;
    Character* c = _character.get();
    if (!c) return;
    if (c->CharacterCurrentAction() == Character::ActionState::Charge) {
        if (_stateMachine.CurrentState()) _stateMachine.CurrentState()->Exit();
        if (eng::Animator* a = AnimatorOf(c)) a->SetBool("IsCharge", false);
        _chargeAbility = 0.5f;
    }
    SetIdleRun(c, false, false);
    if (_deadState) _stateMachine.ExecuteState(_deadState.get());
}

void CharacterControllerBase::RemoveTarget(bool, bool) {}

// Draws a tint through the property block and leaves the sprite's own colour alone; alpha is its
// strength, and 0 removes it. The sprite is handed over on each call, so the block holds the one
// shown at that moment.
void CharacterControllerBase::ApplyOverlay(const eng::Color& color) {
    eng::SpriteRenderer* sprite = _characterSpriteRenderer.get();
    if (!sprite) return;
    _matBlock.SetColor(_colorShaderID, color);
    _matBlock.SetTexture(_texShaderID, sprite->sprite);
    sprite->SetPropertyBlock(_matBlock);
}

void CharacterControllerBase::ClearFlash() {
    eng::SpriteRenderer* sprite = _characterSpriteRenderer.get();
    if (!sprite) return;
    const eng::Color base = sprite->color;
    ApplyOverlay(eng::Color(base.r, base.g, base.b, 0.0f));
}

// Refused in knockback, where Update would end the flash at once. A call during a flash starts its
// time again.
void CharacterControllerBase::BlinkCharacter() {
    if (_character && _character->CharacterCurrentAction() == Character::ActionState::Knockback) return;
    _blinkTimer = kBlinkDuration;
    ApplyOverlay(eng::Color(1.0f, 1.0f, 1.0f, 0.7f));
    _isBlinking = true;
}

// A centre of exactly zero is taken to mean the box has not been filled yet. A box that truly lies
// on the origin is simply read again.
void CharacterControllerBase::RefillBounds() {
    if (_characterBounds.center != eng::Vector3(0.0f, 0.0f, 0.0f)) return;
    if (UseColliderBounds && _characterCollider) {
        _characterBounds = _characterCollider->bounds();
    } else {
        CharacterBounds.center = transform().position() + BoundsOffset;
        _characterBounds = CharacterBounds;
    }
}

// Called before each edge is read, because the stored box does not follow the body by itself. With
// the body at y 1, an offset of 1 and a height of 2, the centre is at y 2, the top at 3 and the
// bottom at 1.
void CharacterControllerBase::MoveBoundsToBody() {
    RefillBounds();
    _characterBounds.center = transform().position() + _boundsRelativePos;
}

// Needs just the offset and not the box, so it can stay const and leaves the stored bounds
// untouched.
eng::Vector3 CharacterControllerBase::ColliderMid() const { return transform().position() + _boundsRelativePos; }

eng::Vector3 CharacterControllerBase::ColliderTop() {
    MoveBoundsToBody();
    _colliderTop = eng::Vector3(_characterBounds.center.x, _characterBounds.max().y, 0.0f);
    return _colliderTop;
}

eng::Vector3 CharacterControllerBase::ColliderBottom() {
    MoveBoundsToBody();
    _colliderBottom = eng::Vector3(_characterBounds.center.x, _characterBounds.min().y, 0.0f);
    return _colliderBottom;
}

eng::Vector3 CharacterControllerBase::ColliderRight() {
    MoveBoundsToBody();
    _colliderRight = eng::Vector3(_characterBounds.max().x, _characterBounds.center.y, 0.0f);
    return _colliderRight;
}

eng::Vector3 CharacterControllerBase::ColliderLeft() {
    MoveBoundsToBody();
    _colliderLeft = eng::Vector3(_characterBounds.min().x, _characterBounds.center.y, 0.0f);
    return _colliderLeft;
}

// A size of zero falls back to the box set up in CharacterBounds and keeps it for later calls.
eng::Vector3 CharacterControllerBase::ColliderSize() {
    if (_characterBounds.size() == eng::Vector3(0.0f, 0.0f, 0.0f)) _characterBounds = CharacterBounds;
    return _characterBounds.size();
}

void CharacterControllerBase::Reflect(eng::TypeBuilder<CharacterControllerBase>& t) {
    t.Field("ControlPermited", &CharacterControllerBase::ControlPermited)
        .Field("Invincible", &CharacterControllerBase::Invincible)
        .Field("CharacterMass", &CharacterControllerBase::CharacterMass)
        .Field("HitUntilKnockback", &CharacterControllerBase::HitUntilKnockback)
        .Field("InvincibleFrameDuration", &CharacterControllerBase::InvincibleFrameDuration)
        .Field("ChargeTimeMultiplier", &CharacterControllerBase::ChargeTimeMultiplier)
        .Field("UseColliderBounds", &CharacterControllerBase::UseColliderBounds)
        .Field("CharacterBounds", &CharacterControllerBase::CharacterBounds)
        .Field("BoundsOffset", &CharacterControllerBase::BoundsOffset)
        .Field("TargetLayerMask", &CharacterControllerBase::TargetLayerMask)
        .Field("CurrentChargeLevel", &CharacterControllerBase::CurrentChargeLevel)
        .Field("CantForceStepBack", &CharacterControllerBase::CantForceStepBack)
        .Method("BlinkCharacter", &CharacterControllerBase::BlinkCharacter);
}

ENG_REGISTER(CharacterControllerBase, eng::Behaviour)

}  // namespace game
