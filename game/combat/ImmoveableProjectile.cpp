/*
 * Plays one stationary strike per launch, driven by two timers that the launch resets.
 * LaunchProjectile aims the damage area and fades the marker in; Update enables the animator after
 * the delay and, when the life is over, fades the marker out and returns the object to the pool.
 * Unless the animation controls the collider, the launch switches it on and the first contact with
 * a target layer switches it off.
 */
#include "game/combat/ImmoveableProjectile.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/pool/Pool.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/FadeShortcuts.h"

namespace game {

namespace {
constexpr float kMarkerFade = 0.2f;
}

void ImmoveableProjectile::Awake() {
    ProjectileBase::Awake();
    _marker = GetComponentInChildren<eng::SpriteRenderer>();
    _animator = GetComponent<eng::Animator>();
}

void ImmoveableProjectile::LaunchProjectile(const ProjectileData& data, bool shakeScreen,
                                            const eng::Vector3& shakeParameters, bool flashScreen, int targetMask,
                                            ProjectDirection direction) {
    ProjectileBase::LaunchProjectile(data, shakeScreen, shakeParameters, flashScreen, targetMask, direction);
    if (FlipByDirection) {
        eng::Transform& own = transform();
        eng::Vector3 scale = own.localScale();
        // Taking the absolute value first makes the result independent of an earlier launch: a
        // scale of -2 becomes 2 for Right and stays -2 for Left. Other directions keep the scale
        // as it is.
        if (direction == ProjectDirection::Right) scale.x = eng::Mathf::Abs(scale.x);
        if (direction == ProjectDirection::Left) scale.x = -eng::Mathf::Abs(scale.x);
        own.SetLocalScale(scale);
    }
    _delayTimer = 0.0f;
    _lifeTimer = 0.0f;
    _ending = false;
    // The delay is added on top so that it does not eat into the drawn life: a life of 1.0 with a
    // delay of 0.15 ends at 1.15 seconds.
    _currentLifespan = DrawLife() + DelayAttack;
    // A reused object may still have its animator enabled from the last launch, which would skip
    // the delay.
    if (_animator) _animator->SetEnabled(false);
    if (DamageArea* area = _damageAreaComponent.get()) {
        area->SetTarget(targetMask);
        area->SetForceDirection(DamageArea::ForceDirection::SameAsCharacterFacing);
    }
    if (!DamageFromAnimation) SetColliderEnabled(true);
    if (eng::SpriteRenderer* marker = _marker.get()) {
        eng::Color c = marker->color;
        c.a = 0.0f;
        marker->color = c;
        eng::tween::Fade(*marker, 1.0f, kMarkerFade);
    }
}

void ImmoveableProjectile::Update() {
    if (_ending) return;
    const float dt = eng::Time::deltaTime();
    _lifeTimer += dt;
    _delayTimer += dt;
    if (_delayTimer >= DelayAttack && _animator && !_animator->enabled()) _animator->SetEnabled(true);
    if (_lifeTimer >= _currentLifespan) {
        _lifeTimer = 0.0f;
        // The despawn waits 0.2 seconds for the marker to fade, and Update can still run in that
        // time; the flag keeps it from restarting the animator or ending the launch twice.
        _ending = true;
        if (eng::SpriteRenderer* marker = _marker.get()) eng::tween::Fade(*marker, 0.0f, kMarkerFade);
        eng::Pool::Despawn(&gameObject(), kMarkerFade);
    }
}

void ImmoveableProjectile::ContactOff() {
    if (!DamageFromAnimation) SetColliderEnabled(false);
}

void ImmoveableProjectile::OnTriggerEnter2D(eng::Collider2D& other) {
    if (OnTargetLayer(other.gameObject())) ContactOff();
}

void ImmoveableProjectile::OnCollisionEnter2D(eng::Collision2D& collision) {
    if (collision.gameObject() && OnTargetLayer(*collision.gameObject())) ContactOff();
}

void ImmoveableProjectile::OnDisable() {
    ProjectileBase::OnDisable();
    _lifeTimer = 0.0f;
}

void ImmoveableProjectile::Reflect(eng::TypeBuilder<ImmoveableProjectile>& t) {
    t.Field("FlipByDirection", &ImmoveableProjectile::FlipByDirection)
        .Field("DamageFromAnimation", &ImmoveableProjectile::DamageFromAnimation)
        .Field("DelayAttack", &ImmoveableProjectile::DelayAttack);
}

ENG_REGISTER(ImmoveableProjectile, ProjectileBase)

}  // namespace game
