/*
 * Runs a dash that carries the ability object and its parent towards a fixed target while a hit
 * volume is pulsed. Initialize builds or rebinds the volume, UseAbility fixes speed, target and
 * telegraph once, and AbilityInUse then moves and arms from two timers started at the use.
 * Movement ends at Duration and damage at DamageDuration, independently of each other.
 */
#include "game/combat/LineAbility.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/characters/WalkableFloor.h"

namespace game {

void LineAbility::Initialize() {
    Ability::Initialize();
    IsDurational = true;
    _durationTimer = 0.0f;
    _intervalTimer = 0.0f;
    if (!_volume.exists()) {
        CreateDamageArea();
        DisableDamageArea();
    } else {
        BindVolume();
    }
    // The offset is measured once and reused by later dashes, so parent and ability must already
    // stand in their resting places here.
    if (eng::Transform* parent = transform().parent()) _diffToParent = parent->position() - transform().position();
    _projector = GetComponent<LineAttackProjection>();
}

// Without an owner nothing is bound, so an ability that gains its owner later needs another
// Initialize to get here.
void LineAbility::BindVolume() {
    Character* owner = Owner();
    if (!owner || !_volume.area) return;
    _ownerStatus = AbilityDamageVolume::OwnerStatsCopy(*owner);
    _volume.area->InitializeDamageArea(*this, _ownerStatus);
}

void LineAbility::CreateDamageArea() {
    _volume = AbilityDamageVolume::Build(*this, DamageAreaShape, AreaSize, AreaOffset);
    _volume.area->SetTarget(TargetLayerMask);
    BindVolume();
}

void LineAbility::UseAbility() {
    Ability::UseAbility();
    _durationTimer = 0.0f;
    _intervalTimer = 0.0f;
    const float window = Duration - DelayActivateDamageArea;
    // Range 6, Duration 1.4 and a delay of 0.2 leave 1.2 seconds, so 5 units per second. A window
    // of zero or less must not reach the division; AbilityInUse then never moves.
    _velocity = window > 0.0f ? Range / window : Range;
    const bool right = CurrentFacing == AbilityFacing::Right;
    if (_volume.area) {
        _volume.area->SetForceDirection(right ? DamageArea::ForceDirection::Right : DamageArea::ForceDirection::Left);
    }
    _targetPos = transform().position();
    _targetPos.x += right ? Range : -Range;
    // Without a floor in the scene there is no strip to stay inside.
    if (WalkableFloor::TryGetInstance()) {
        Character* owner = Owner();
        CharacterControllerBase* controller = owner ? owner->CharacterController.get() : nullptr;
        const float w = controller ? controller->ColliderSize().x : 0.0f;
        // Half the collider width keeps the whole body inside, not just its centre. Speed still
        // comes from the full Range, so a clamped dash arrives early and waits.
        _targetPos.x = eng::Mathf::Clamp(_targetPos.x, _moveAreaBounds.min().x + w / 2.0f,
                                         _moveAreaBounds.max().x - w / 2.0f);
    }
    if (LineAttackProjection* projector = _projector.get()) {
        projector->ProjectAttack(right ? Range : -Range, transform().position());
    }
}

void LineAbility::AbilityInUse() {
    const float dt = eng::Time::deltaTime();
    _durationTimer += dt;
    _intervalTimer += dt;
    if (_durationTimer < DamageDuration) {
        if (_durationTimer >= DelayActivateDamageArea) {
            // The interval timer has run since the use: with a delay of 0.2 and DamageInterval 0.5
            // the volume arms at 0.2, drops just after 0.5 and returns on the next frame.
            if (!_volume.enabled()) {
                if (_volume.area) _volume.area->SetTarget(TargetLayerMask);
                EnableDamageArea();
            } else if (_intervalTimer > DamageInterval && !OneTimeDamage) {
                // Off for one frame: everything still inside is hit again when it re-arms.
                DisableDamageArea();
                _intervalTimer = 0.0f;
            }
        }
    } else {
        DisableDamageArea();
        _intervalTimer = 0.0f;
    }
    if (_durationTimer < Duration && _durationTimer >= DelayActivateDamageArea) {
        eng::Transform& own = transform();
        const eng::Vector3 next = eng::Vector3::MoveTowards(own.position(), _targetPos, _velocity * dt);
        // Moving the parent carries its child along, so the ability's own position is written
        // last.
        if (eng::Transform* root = own.parent()) root->SetPosition(next + _diffToParent);
        own.SetPosition(next);
    }
}

void LineAbility::StopAbility() {
    Ability::StopAbility();
    DisableDamageArea();
    if (LineAttackProjection* projector = _projector.get()) projector->StopProjection();
}

void LineAbility::OnDisable() {
    Ability::OnDisable();
    if (LineAttackProjection* projector = _projector.get()) projector->ReturnLine();
}

void LineAbility::Reflect(eng::TypeBuilder<LineAbility>& t) {
    t.Field("OneTimeDamage", &LineAbility::OneTimeDamage)
        .Field("DamageInterval", &LineAbility::DamageInterval)
        .Field("DamageAreaShape", &LineAbility::DamageAreaShape)
        .Field("AreaSize", &LineAbility::AreaSize)
        .Field("AreaOffset", &LineAbility::AreaOffset)
        .Field("DelayActivateDamageArea", &LineAbility::DelayActivateDamageArea)
        .Field("DamageDuration", &LineAbility::DamageDuration);
}

ENG_REGISTER(LineAbility, Ability)

}  // namespace game
