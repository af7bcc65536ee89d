/*
 * Turns the end of a flight into an explosion. Launching stores the target mask and starts the
 * shared flight; a trigger, a collision or arrival then leads to StopProjectile, which sets off
 * the bomb and configures it. The launch must come first, because the bomb receives the mask
 * stored there.
 */
#include "game/combat/BombProjectile.h"

#include "engine/physics/Collision2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/combat/Bomb.h"

namespace game {

void BombProjectile::Awake() {
    ProjectileBase::Awake();
    FindSpriteAndParticle();
}

void BombProjectile::LaunchProjectile(const ProjectileData& data, bool shakeScreen, const eng::Vector3& shakeParameters,
                                      bool flashScreen, int targetMask, ProjectDirection direction) {
    ProjectileBase::LaunchProjectile(data, shakeScreen, shakeParameters, flashScreen, targetMask, direction);
    // Kept because the stop happens in a later callback, which carries no mask of its own.
    _targetMask = targetMask;
    StartFlight(data, targetMask, direction, Acceleration, FlipByRotation);
}

void BombProjectile::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!OnTargetLayer(other.gameObject())) return;
    SpawnHitParticle();
    StopProjectile();
}

void BombProjectile::OnCollisionEnter2D(eng::Collision2D& collision) {
    if (collision.gameObject() && OnTargetLayer(*collision.gameObject())) StopProjectile();
}

void BombProjectile::StopProjectile() {
    // A null bomb skips only the status effects and the size; the projectile still runs its
    // return.
    if (Bomb* bomb = SetOffBomb(TypeOfBomb, _targetMask)) {
        bomb->SetStatusEffect(InflictStatusList);
        bomb->SetBombSize(BombSize);
    }
    ReturnAfterParticles();
}

void BombProjectile::Reflect(eng::TypeBuilder<BombProjectile>& t) {
    t.Field("Acceleration", &BombProjectile::Acceleration)
        .Field("FlipByRotation", &BombProjectile::FlipByRotation)
        .Field("BombSize", &BombProjectile::BombSize)
        .Field("TypeOfBomb", &BombProjectile::TypeOfBomb)
        .Field("InflictStatusList", &BombProjectile::InflictStatusList);
}

ENG_REGISTER(BombProjectile, ProjectileBase)

}  // namespace game
