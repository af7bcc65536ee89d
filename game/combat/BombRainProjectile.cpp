/*
 * Drops a bomb from above as a timed fall instead of an aimed flight. Launching stores the mask
 * and starts the base class's Fall routine, and Land later uses that mask to set off a normal bomb
 * with this projectile's hit percent.
 */
#include "game/combat/BombRainProjectile.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/combat/Bomb.h"

namespace game {

void BombRainProjectile::Awake() {
    ProjectileBase::Awake();
    FindSpriteAndParticle();
}

void BombRainProjectile::LaunchProjectile(const ProjectileData& data, bool shakeScreen,
                                          const eng::Vector3& shakeParameters, bool flashScreen, int targetMask,
                                          ProjectDirection direction) {
    ProjectileBase::LaunchProjectile(data, shakeScreen, shakeParameters, flashScreen, targetMask, direction);
    _targetLayerMask = targetMask;
    // A range of 10 at a velocity of 4 gives 2.5 seconds; zero velocity gives 0 instead of a
    // division by zero.
    _currentLifespan = Velocity != 0.0f ? data.Range / Velocity : 0.0f;
    // An earlier fall is stopped first, so a relaunched object is not moved by two routines.
    StopRoutine(_flight);
    _flight = StartRoutine(Fall(Velocity, Acceleration, DelayDespawn, Shadow.get(), ShadowRelativePos, false));
}

void BombRainProjectile::Land() {
    if (Bomb* bomb = SetOffBomb(BombType::Normal, _targetLayerMask)) {
        bomb->SetBombSize(1.0f);
        bomb->SetHitPercent(BombHitPercent);
    }
}

void BombRainProjectile::Reflect(eng::TypeBuilder<BombRainProjectile>& t) {
    t.Field("Acceleration", &BombRainProjectile::Acceleration)
        .Field("Velocity", &BombRainProjectile::Velocity)
        .Field("DelayDespawn", &BombRainProjectile::DelayDespawn)
        .Field("BombHitPercent", &BombRainProjectile::BombHitPercent)
        .Field("ShadowRelativePos", &BombRainProjectile::ShadowRelativePos)
        .Field("Shadow", &BombRainProjectile::Shadow);
}

ENG_REGISTER(BombRainProjectile, ProjectileBase)

}  // namespace game
