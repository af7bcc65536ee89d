/*
 * Works out a dash target once on entry, then moves the body toward it in fixed steps while
 * keeping it inside the walkable area. Enter saves the owner's layer and sets the speed,
 * ExecuteInFixedUpdate calls Exit when the time is up, and Exit gives back layer and vulnerability
 * and raises OnStateComplete. Enter has to come before Exit, because the layer to restore is the
 * one it saved.
 */
#include "game/characters/DashState.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hash.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/characters/WalkableFloor.h"
#include "game/combat/StatusEffectEquip.h"

namespace game {

DashState::DashState(Character& owner) : _stateOwner(&owner) {
    Priority = 3;
    eng::Transform& body = owner.transform();
    // Measured once, so that the root can later be placed from the body's clamped position.
    if (eng::Transform* root = body.parent()) _diffToParent = root->position() - body.position();
    _ownerStatusEquip = owner.GetComponent<StatusEffectEquip>();
}

void DashState::Enter() {
    State::Enter();
    Character* owner = _stateOwner.get();
    if (!owner) return;
    _timer = 0.0f;
    _moveAreaBounds = WalkableFloor::AreaOrZero();

    const float v = eng::Mathf::Clamp(eng::Input::GetAxis("Vertical"), -0.5f, 0.5f);
    const float d = _dashDistance;
    const float dy = d * v;
    // With d = 10 and v = 0.5, dy is 5 and h is sqrt(150) - 5, about 7.25; with v = -0.5, h is
    // sqrt(50), about 7.07.
    float h = eng::Mathf::Sqrt(d * d + d * d * v);
    if (dy > 0.0f && h > 0.0f) h = eng::Mathf::Clamp(h - dy, 0.0f, h);

    const eng::Vector3 body = owner->transform().position();
    _targetPos.y = body.y + dy;
    _targetPos.x = owner->CurrentFacing() == CharacterFacing::Right ? body.x + h : body.x - h;

    _ownerLayer = owner->gameObject().layer;
    owner->gameObject().layer = kInvincibleLayer;
    if (owner->CharacterController) owner->CharacterController->Invincible = true;

    // 10 units in 0.15 s is about 66.7 per second, halved under Slow. Without positive Speed the
    // dash runs out its time on the spot.
    _velocity = owner->CurrentCharacterStatus.Speed > 0.0f ? d / _dashDuration : 0.0f;
    if (_ownerStatusEquip && _ownerStatusEquip->HasEffect(StatusEffectType::Slow)) _velocity /= 2.0f;
    _deacceleration = _velocity / 0.3f;

    if (owner->CharacterAnimator) owner->CharacterAnimator->SetBool("IsDash", true);
}

void DashState::ExecuteInFixedUpdate() {
    Character* owner = _stateOwner.get();
    if (!owner || owner->CharacterType != CharacterTypes::Player) return;
    // Steps taken before the tagged animation plays move nothing and do not count toward the
    // duration.
    if (!CurrentStateHasTag(owner->CharacterAnimator.get(), eng::Hash(_animationTag))) return;
    const float step = eng::Time::fixedDeltaTime();
    eng::Transform& body = owner->transform();
    body.SetPosition(eng::Vector3::MoveTowards(body.position(), _targetPos, _velocity * step));

    const eng::Vector3 size = owner->CharacterController ? owner->CharacterController->ColliderSize() : eng::Vector3();
    _clampedPos = ClampToWalkableArea(body.position(), _moveAreaBounds, size);
    // Moving the root carries its child along, so the body is placed last.
    if (eng::Transform* root = body.parent()) root->SetPosition(_clampedPos + _diffToParent);
    body.SetPosition(_clampedPos);

    _timer += step;
    if (_timer > 0.75f * _dashDuration) _velocity -= _deacceleration * step;
    if (_timer > _dashDuration) Exit();
}

void DashState::Exit() {
    State::Exit();
    Character* owner = _stateOwner.get();
    if (owner) {
        if (owner->CharacterAnimator) owner->CharacterAnimator->SetBool("IsDash", false);
        CharacterControllerBase* controller = owner->CharacterController.get();
        if (controller && controller->Invincible) {
            controller->Invincible = false;
            owner->gameObject().layer = _ownerLayer;
        }
    }
    OnStateComplete.Raise();
}

}  // namespace game
