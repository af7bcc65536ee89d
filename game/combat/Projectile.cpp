/*
 * Adds contact handling to the straight flight of its base class. A launch records its data in the
 * base and then starts the flight; the flight's end and, unless FlyThroughObstacle is set, a
 * target contact both lead to StopProjectile.
 */
#include "game/combat/Projectile.h"

#include "engine/physics/Collision2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void Projectile::Awake() {
    ProjectileBase::Awake();
    FindSpriteAndParticle();
}

void Projectile::LaunchProjectile(const ProjectileData& data, bool shakeScreen, const eng::Vector3& shakeParameters,
                                  bool flashScreen, int targetMask, ProjectDirection direction) {
    // The base call comes first: it stores the direction that the flight reads and clears the
    // returning state of a reused bullet.
    ProjectileBase::LaunchProjectile(data, shakeScreen, shakeParameters, flashScreen, targetMask, direction);
    StartFlight(data, targetMask, direction, Acceleration, FlipByRotation);
}

void Projectile::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!OnTargetLayer(other.gameObject())) return;
    // A bullet that flies through spawns a particle for each target it enters.
    SpawnHitParticle();
    if (!FlyThroughObstacle) StopProjectile();
}

void Projectile::OnCollisionEnter2D(eng::Collision2D& collision) {
    if (!FlyThroughObstacle && collision.gameObject() && OnTargetLayer(*collision.gameObject())) StopProjectile();
}

void Projectile::Reflect(eng::TypeBuilder<Projectile>& t) {
    t.Field("FlyThroughObstacle", &Projectile::FlyThroughObstacle)
        .Field("Acceleration", &Projectile::Acceleration)
        .Field("FlipByRotation", &Projectile::FlipByRotation);
}

ENG_REGISTER(Projectile, ProjectileBase)

}  // namespace game
