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
    _targetMask = targetMask;
    _currentLifespan = DrawLife();
    _velocity = _currentLifespan != 0.0f ? data.Range / _currentLifespan : 0.0f;
    if (DamageArea* area = _damageAreaComponent.get()) {
        area->SetTarget(targetMask);
        area->SetForceDirection(direction == ProjectDirection::Right ? DamageArea::ForceDirection::Right
                                                                     : DamageArea::ForceDirection::Left);
    }
    SetColliderEnabled(true);
    StopRoutine(_flight);
    _flight = StartRoutine(Flight(Acceleration, FlipByRotation));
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
