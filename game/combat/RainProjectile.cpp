/*
 * Runs one falling strike on top of the base class's Fall routine. LaunchProjectile prepares the
 * damage volume and starts the routine, which calls back into Land when the ground is reached.
 * Trigger contacts spawn the hit particle.
 */
#include "game/combat/RainProjectile.h"

#include "engine/physics/Collider2D.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void RainProjectile::Awake() {
    ProjectileBase::Awake();
    FindSpriteAndParticle();
    SetColliderEnabled(false);
}

void RainProjectile::LaunchProjectile(const ProjectileData& data, bool shakeScreen, const eng::Vector3& shakeParameters,
                                      bool flashScreen, int targetMask, ProjectDirection direction) {
    ProjectileBase::LaunchProjectile(data, shakeScreen, shakeParameters, flashScreen, targetMask, direction);
    // The time the range takes at the starting speed, acceleration left out: Range 10 at Velocity
    // 5 gives 2 seconds. A zero velocity gives 0 instead of dividing by zero.
    _currentLifespan = Velocity != 0.0f ? data.Range / Velocity : 0.0f;
    if (DamageArea* area = _damageAreaComponent.get()) {
        area->SetTarget(targetMask);
        // Every direction except Right sets Left here, Random included.
        area->SetForceDirection(direction == ProjectDirection::Right ? DamageArea::ForceDirection::Right
                                                                     : DamageArea::ForceDirection::Left);
    }
    // Land switches the collider on, so a reused object has to begin its next fall with it off.
    SetColliderEnabled(false);
    // An earlier fall is ended first, or two routines would move the same object.
    StopRoutine(_flight);
    _flight = StartRoutine(Fall(Velocity, Acceleration, DelayDespawn, Shadow.get(), ShadowRelativePos, true));
}

void RainProjectile::OnTriggerEnter2D(eng::Collider2D& other) {
    if (OnTargetLayer(other.gameObject())) SpawnHitParticle();
}

void RainProjectile::Reflect(eng::TypeBuilder<RainProjectile>& t) {
    t.Field("Acceleration", &RainProjectile::Acceleration)
        .Field("Velocity", &RainProjectile::Velocity)
        .Field("DelayDespawn", &RainProjectile::DelayDespawn)
        .Field("ShadowRelativePos", &RainProjectile::ShadowRelativePos)
        .Field("Shadow", &RainProjectile::Shadow);
}

ENG_REGISTER(RainProjectile, ProjectileBase)

}  // namespace game
