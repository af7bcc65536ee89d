/*
 * Runs a projectile that is aged but not moved by its Update, and that goes back to the pool at
 * Lifespan. LaunchProjectile passes the target mask to the damage area and turns the collider on;
 * a contact on a target layer turns it off until the next launch, while the sprite stays for the
 * rest of the time.
 */
#include "game/combat/ExtendableProjectile.h"

#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/pool/Pool.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void ExtendableProjectile::Awake() {
    ProjectileBase::Awake();
    _sprite = GetComponent<eng::SpriteRenderer>();
}

void ExtendableProjectile::LaunchProjectile(const ProjectileData& data, bool shakeScreen,
                                            const eng::Vector3& shakeParameters, bool flashScreen, int targetMask,
                                            ProjectDirection direction) {
    ProjectileBase::LaunchProjectile(data, shakeScreen, shakeParameters, flashScreen, targetMask, direction);
    if (DamageArea* area = _damageAreaComponent.get()) {
        area->SetTarget(targetMask);
        area->SetForceDirection(DamageArea::ForceDirection::SameAsCharacterFacing);
    }
    // The last use may have ended with the collider switched off by a hit, so each launch turns it
    // on again.
    SetColliderEnabled(true);
    if (_sprite) {
        if (direction == ProjectDirection::Right) _sprite->flipX = false;
        if (direction == ProjectDirection::Left) _sprite->flipX = true;
    }
}

void ExtendableProjectile::Update() {
    _lifeTimer += eng::Time::deltaTime();
    if (_lifeTimer >= Lifespan) {
        _lifeTimer = 0.0f;
        eng::Pool::Despawn(&gameObject());
    }
}

void ExtendableProjectile::OnTriggerEnter2D(eng::Collider2D& other) {
    if (OnTargetLayer(other.gameObject())) SetColliderEnabled(false);
}

void ExtendableProjectile::OnCollisionEnter2D(eng::Collision2D& collision) {
    if (collision.gameObject() && OnTargetLayer(*collision.gameObject())) SetColliderEnabled(false);
}

void ExtendableProjectile::OnDisable() {
    ProjectileBase::OnDisable();
    // Covers a projectile disabled before its time ran out; the leftover seconds would shorten its
    // next use.
    _lifeTimer = 0.0f;
}

void ExtendableProjectile::Reflect(eng::TypeBuilder<ExtendableProjectile>&) {}

ENG_REGISTER(ExtendableProjectile, ProjectileBase)

}  // namespace game
