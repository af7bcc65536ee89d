/*
 * Runs a charged attack in one of two ways, chosen by IsRangeAttack. A ranged charge fills its
 * projectile data in Initialize and spends it in UseAbility, where the bullet is spawned and
 * launched. A melee charge builds a damage volume, aims it in UseAbility and enables it in
 * AbilityInUse once ActivateDamageArea is set. Initialize must run before use, since both ways
 * rely on what it prepares.
 */
#include "game/combat/ChargeAbility.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/combat/ProjectileBase.h"

namespace game {

void ChargeAbility::Initialize() {
    Ability::Initialize();
    // The volume is built once; a later Initialize only binds it again, to refresh the owner's
    // stats.
    if (!_volume.exists()) {
        CreateDamageArea();
        DisableDamageArea();
    } else {
        BindVolume();
    }
    if (IsRangeAttack) {
        _projectile.Owner = Owner();
        // The stats are copied here, so a bullet carries those of the last Initialize, or default
        // ones without an owner.
        _projectile.AttackerStatus = Owner() ? AbilityDamageVolume::OwnerStatsCopy(*Owner()) : CharacterStatus{};
        _projectile.SkillValue = SkillValue;
        _projectile.Range = Range;
        _projectile.Force = KnockbackForce;
    }
}

void ChargeAbility::BindVolume() {
    // A ranged charge hits through its bullet; its own volume stays unbound.
    Character* owner = Owner();
    if (IsRangeAttack || !owner || !_volume.area) return;
    _volume.area->SetTarget(TargetLayerMask);
    _ownerStatus = AbilityDamageVolume::OwnerStatsCopy(*owner);
    _volume.area->InitializeDamageArea(*this, _ownerStatus);
}

void ChargeAbility::CreateDamageArea() {
    _volume = AbilityDamageVolume::Build(*this, DamageAreaShape, AreaSize, AreaOffset);
    BindVolume();
}

void ChargeAbility::UseAbility() {
    Ability::UseAbility();
    const auto direction = CurrentFacing == AbilityFacing::Right ? DamageArea::ForceDirection::Right
                                                                 : DamageArea::ForceDirection::Left;
    // A melee charge only gets its push direction here; no hit is possible until AbilityInUse
    // enables the volume.
    if (!IsRangeAttack) {
        if (_volume.area) _volume.area->SetForceDirection(direction);
        return;
    }
    if (!Bullet) return;
    eng::GameObject* bullet = eng::Pool::Spawn(*Bullet, transform().position(), eng::Quaternion::identity());
    if (!bullet) return;
    auto* projectile = bullet->GetComponent<ProjectileBase>();
    // The bullet's own area gets its attacker stats before the launch sets it moving.
    if (auto* area = bullet->GetComponent<DamageArea>()) area->InitializeDamageArea(*this, _projectile.AttackerStatus);
    if (projectile) {
        // The bullet shakes the screen only if the ability does not already shake without a
        // target.
        projectile->LaunchProjectile(_projectile, ScreenShake && !ShakeWithoutTarget, ShakeParameters, ScreenFlash,
                                     TargetLayerMask,
                                     CurrentFacing == AbilityFacing::Right ? ProjectileBase::ProjectDirection::Right
                                                                           : ProjectileBase::ProjectDirection::Left);
    }
}

void ChargeAbility::AbilityInUse() {
    if (IsRangeAttack || !ActivateDamageArea || !_volume.area) return;
    // The mask is applied again before enabling, so a change made since Initialize takes effect.
    _volume.area->SetTarget(TargetLayerMask);
    EnableDamageArea();
}

void ChargeAbility::StopAbility() {
    Ability::StopAbility();
    // Cleared so that the next use stays harmless until the flag is set again.
    ActivateDamageArea = false;
    DisableDamageArea();
}

void ChargeAbility::Reflect(eng::TypeBuilder<ChargeAbility>& t) {
    t.Field("IsRangeAttack", &ChargeAbility::IsRangeAttack)
        .Field("Bullet", &ChargeAbility::Bullet)
        .Field("DamageAreaShape", &ChargeAbility::DamageAreaShape)
        .Field("AreaSize", &ChargeAbility::AreaSize)
        .Field("AreaOffset", &ChargeAbility::AreaOffset)
        .Field("ActivateDamageArea", &ChargeAbility::ActivateDamageArea);
}

ENG_REGISTER(ChargeAbility, Ability)

}  // namespace game
