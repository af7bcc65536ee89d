/*
 * Turns an ability's settings into a launched projectile. The shooting abilities build a record
 * with Record, keep it and pass it to Fire for each shot, so a bullet carries the stats of the
 * record and not those of the moment of firing. Fire takes an object from the pool, binds its
 * damage volume, places it and launches it last.
 */
#include "game/combat/ProjectileLaunch.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "game/characters/Character.h"
#include "game/combat/Ability.h"
#include "game/combat/AbilityDamageVolume.h"

namespace game {

ProjectileData ProjectileLaunch::Record(const Ability& ability) {
    ProjectileData record;
    record.Owner = ability.Owner();
    // An ability without an owner still gets a record, with default stats.
    record.AttackerStatus = ability.Owner() ? AbilityDamageVolume::OwnerStatsCopy(*ability.Owner()) : CharacterStatus{};
    record.SkillValue = ability.SkillValue;
    record.Range = ability.Range;
    record.Force = ability.KnockbackForce;
    return record;
}

ProjectileBase* ProjectileLaunch::Fire(Ability& ability, const eng::GameObject& bullet, const eng::Vector3& at,
                                       const ProjectileData& record, ProjectileBase::ProjectDirection direction,
                                       const eng::Bounds* effectArea, bool templateRotation) {
    const std::optional<eng::Quaternion> rotation =
        templateRotation ? std::nullopt : std::optional<eng::Quaternion>(eng::Quaternion::identity());
    eng::GameObject* spawned = eng::Pool::Spawn(bullet, ability.transform().position(), rotation);
    if (!spawned) return nullptr;
    // Bound before the launch, because the launch may then set the volume's target mask and force
    // direction, as RainProjectile does.
    if (auto* area = spawned->GetComponent<DamageArea>()) area->InitializeDamageArea(ability, record.AttackerStatus);
    spawned->transform().SetPosition(at);
    auto* projectile = spawned->GetComponent<ProjectileBase>();
    if (!projectile) return nullptr;
    // The box must be there before the launch, which may start a fall that picks its landing point
    // from it.
    if (effectArea) projectile->SetEffectArea(*effectArea);
    // An ability that shook at use hands no shake to its bullet.
    projectile->LaunchProjectile(record, ability.ScreenShake && !ability.ShakeWithoutTarget, ability.ShakeParameters,
                                 ability.ScreenFlash, ability.TargetLayerMask, direction);
    return projectile;
}

}  // namespace game
