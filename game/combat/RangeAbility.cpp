/*
 * Fires one pooled bullet for each use, after a delay. UseAbility queues Shoot, which reads the
 * facing and the offset only when it runs, so a turn during the delay moves the shot to the other
 * side.
 */
#include "game/combat/RangeAbility.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/combat/ProjectileLaunch.h"

namespace game {

void RangeAbility::Initialize() {
    Ability::Initialize();
    _projectile = ProjectileLaunch::Record(*this);
}

void RangeAbility::FlipFacing() {
    Ability::FlipFacing();
    // An offset of 2 becomes -2 and a second turn restores it, so the bullet leaves on the
    // mirrored side.
    BulletPosition.x = -BulletPosition.x;
}

void RangeAbility::UseAbility() {
    Ability::UseAbility();
    // The player's range is read again at each use; other fighters keep the one recorded by
    // Initialize.
    if (Owner() && Owner()->CharacterType == CharacterTypes::Player) _projectile.Range = Range;
    _pending.Schedule(ShootDelay, this, [this] { Shoot(); });
}

void RangeAbility::Shoot() {
    if (!Bullet) return;
    const auto direction = CurrentFacing == AbilityFacing::Right ? ProjectileBase::ProjectDirection::Right
                                                                 : ProjectileBase::ProjectDirection::Left;
    ProjectileLaunch::Fire(*this, *Bullet, transform().position() + BulletPosition, _projectile, direction);
}

void RangeAbility::OnDisable() {
    Ability::OnDisable();
    _pending.CancelAll();
}

void RangeAbility::Reflect(eng::TypeBuilder<RangeAbility>& t) {
    t.Field("Bullet", &RangeAbility::Bullet)
        .Field("BulletPosition", &RangeAbility::BulletPosition)
        .Field("ShootDelay", &RangeAbility::ShootDelay);
}

ENG_REGISTER(RangeAbility, Ability)

}  // namespace game
