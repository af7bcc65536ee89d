/*
 * Holds what pooled projectiles share: launch data, the hit collider, two kinds of movement and
 * the way back to the pool. A derived class records a launch through LaunchProjectile and then
 * runs Flight, which covers a distance in a lifespan, or Fall, which goes to a landing point at a
 * given speed. Both end in hooks, Arrive and Land. The return goes through ReturnAfterParticles,
 * where _returning tells a requested particle stop from one that happens in flight.
 */
#include "game/combat/ProjectileBase.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/Tweening.h"
#include "game/characters/Character.h"
#include "game/combat/Bomb.h"
#include "game/combat/AreaEffector.h"
#include "game/core/LayerTools.h"
#include "game/core/PointTools.h"
#include "game/stages/GeneralObjectManager.h"

namespace game {

void ProjectileBase::Awake() {
    _damageAreaComponent = GetComponent<DamageArea>();
    _damageCollider = GetComponent<eng::Collider2D>();
    // A projectile that has not been launched must not hit; StartFlight switches the collider on.
    if (_damageCollider) _damageCollider->SetEnabled(false);
    _areaEffector = GetComponentInChildren<AreaEffector>(true);
    _currentLifespan = Lifespan;
}

void ProjectileBase::OnDisable() {
    // A pooled projectile thus comes back with its collider off, until its next launch.
    if (_damageCollider) _damageCollider->SetEnabled(false);
}

bool ProjectileBase::ColliderEnabled() const { return _damageCollider && _damageCollider->enabled(); }

void ProjectileBase::SetColliderEnabled(bool on) {
    if (_damageCollider) _damageCollider->SetEnabled(on);
}

// Only records the launch: the shake and flash arguments are ignored here and nothing moves until
// a derived class starts a routine.
void ProjectileBase::LaunchProjectile(const ProjectileData& data, bool, const eng::Vector3&, bool, int targetMask,
                                      ProjectDirection direction) {
    if (AreaEffector* zone = _areaEffector.get()) zone->SetTargetLayer(targetMask);
    _data = data;
    ++_launchCount;
    // Still true from the last return in a reused projectile; left so, a particle cycle ending in
    // flight would despawn it.
    _returning = false;
    _projectileDirection = direction;
    // Without an owner the previous OwnerLayer stays in place.
    if (Character* owner = data.Owner.get()) OwnerLayer = owner->CharacterStatusNormal.CharacterLayer;
}

float ProjectileBase::DrawLife() const {
    return RandomLifespan ? eng::Random::Range(LifeRandom.x, LifeRandom.y) : Lifespan;
}

bool ProjectileBase::OnTargetLayer(const eng::GameObject& object) const {
    // With no damage area the mask is 0, which contains no layer, so no contact counts as a
    // target.
    const int mask = _damageAreaComponent ? _damageAreaComponent->GetTargetLayer() : 0;
    return LayerTools::LayerInLayerMask(object.layer, mask);
}

void ProjectileBase::SpawnHitParticle() {
    if (!ProjectileParticle) return;
    eng::Tween& call = eng::tween::DelayedCall(DelayParticle, [this] {
        // Checked again because the prefab reference can be cleared during the delay. The position
        // is also read now, so a delayed effect appears where the projectile has got to, not where
        // it hit.
        if (!ProjectileParticle) return;
        const eng::Quaternion rotation = ProjectileParticle->transform().rotation();
        eng::GameObject* effect =
            eng::Pool::Spawn(*ProjectileParticle, transform().position() + ParticlePosition, rotation);
        if (!effect) return;
        _abilityParticle = effect->GetComponent<eng::ParticleSystem>();
        if (_abilityParticle) _abilityParticle->Play();
    });
    // The callback uses this, so the call is tied to the object it belongs to.
    call.SetTarget(&gameObject());
}

// Has to run before the first launch: without it both references stay null, the sprite is not
// flipped and ReturnAfterParticles despawns at once.
void ProjectileBase::FindSpriteAndParticle() {
    _sprite = GetComponent<eng::SpriteRenderer>();
    _ownParticle = GetComponent<eng::ParticleSystem>();
    // The fade's end is what sends the projectile home.
    if (_ownParticle) _ownParticle->main.stopAction = eng::ParticleSystemStopAction::Callback;
}

void ProjectileBase::ReturnAfterParticles() {
    eng::ParticleSystem* particle = _ownParticle.get();
    // A system already quiet would never report again: return now.
    if (!particle || particle->isStopped()) {
        _returning = true;
        eng::Pool::Despawn(&gameObject());
        return;
    }
    // Set before Stop, so the stop callback finds it even if it is raised immediately. Until then
    // the projectile stays in the scene.
    _returning = true;
    particle->Stop();
}

void ProjectileBase::OnParticleSystemStopped() {
    // A cycle that ends by itself in flight is no stop.
    if (_returning) eng::Pool::Despawn(&gameObject());
}

// Moves towards a target fixed at the start and ends when it is close enough or life runs out,
// whichever is first. With positive acceleration the target is reached before the lifespan is
// over; with negative acceleration life can run out short of it.
eng::Routine ProjectileBase::Flight(float acceleration, bool flipByRotation) {
    float life = _currentLifespan;
    eng::Transform& own = transform();
    eng::Vector3 target = own.position();
    switch (_projectileDirection) {
        case ProjectDirection::Left:
            if (_sprite && !_sprite->flipX) _sprite->flipX = true;
            if (flipByRotation) own.SetEulerAngles({0.0f, 180.0f, 0.0f});
            // Speed times life gives back Range: at 5 units per second for 2 seconds the target
            // lies 10 away.
            target.x -= _velocity * life;
            break;
        case ProjectDirection::Right:
            if (_sprite && _sprite->flipX) _sprite->flipX = false;
            if (flipByRotation) own.SetEulerAngles({0.0f, 0.0f, 0.0f});
            target.x += _velocity * life;
            break;
        case ProjectDirection::Random: {
            target = PointTools::GetRandomPosInsideSquare(_effectArea.center, _effectArea.size());
            const eng::Vector3 pos = own.position();
            const eng::Vector2 gap(target.x - pos.x, target.y - pos.y);
            // The random point sets its own distance, so life is worked out again: a gap of 6 at
            // speed 3 takes 2 seconds. Zero speed gives zero life and an immediate arrival.
            life = _velocity != 0.0f ? gap.magnitude() / _velocity : 0.0f;
            if (_damageAreaComponent) {
                _damageAreaComponent->SetForceDirection(target.x >= pos.x ? DamageArea::ForceDirection::Right
                                                                          : DamageArea::ForceDirection::Left);
            }
            break;
        }
        // The target remains the starting position, so the flight ends after its first step.
        case ProjectDirection::None: break;
    }
    for (;;) {
        if (life <= 0.0f) break;
        const float dt = eng::Time::deltaTime();
        own.SetPosition(eng::Vector3::MoveTowards(own.position(), target, _velocity * dt));
        _velocity += acceleration * dt;
        life -= dt;
        // On the last step there is no wait, so Arrive runs in the same frame that life runs out.
        if (life > 0.0f) co_await eng::NextFrame{};
        const eng::Vector3 pos = own.position();
        // The small tolerance ends the flight just short of the target without snapping to it;
        // depth is not compared.
        if (eng::Vector2(target.x - pos.x, target.y - pos.y).magnitude() <= 0.015f) break;
    }
    Arrive();
}

eng::Routine ProjectileBase::Fall(float velocity, float acceleration, float delayDespawn, eng::GameObject* shadow,
                                  eng::Vector3 shadowOffset, bool forceByRandomTarget) {
    // Held as a Ref because the shadow may be destroyed while the routine waits between frames.
    eng::Ref<eng::GameObject> shadowRef(shadow);
    eng::Transform& own = transform();
    _velocity = velocity;
    eng::Vector3 target = own.position();
    // The landing point is Range away, whatever the speed: life x speed would be the same
    // for a non-zero speed and not a number for a zero one.
    switch (_projectileDirection) {
        case ProjectDirection::Left:
            if (_sprite) _sprite->flipX = true;
            target.x -= _data.Range;
            break;
        case ProjectDirection::Right:
            if (_sprite) _sprite->flipX = false;
            target.x += _data.Range;
            break;
        case ProjectDirection::Random:
            target = PointTools::GetRandomPosInsideSquare(_effectArea.center, _effectArea.size());
            // When this is not requested, the push direction set before the fall stays in force.
            if (forceByRandomTarget && _damageAreaComponent) {
                _damageAreaComponent->SetForceDirection(target.x >= own.position().x
                                                            ? DamageArea::ForceDirection::Right
                                                            : DamageArea::ForceDirection::Left);
            }
            break;
        case ProjectDirection::None: break;
    }
    if (shadowRef) shadowRef->transform().SetPosition(target + shadowOffset);
    // There is no lifespan here, so only reaching the target ends the loop. The speed has to be
    // positive, at the start or through acceleration, and stay so until landing.
    while (eng::Vector3::Distance(own.position(), target) > 0.0f) {
        const float dt = eng::Time::deltaTime();
        own.SetPosition(eng::Vector3::MoveTowards(own.position(), target, _velocity * dt));
        _velocity += acceleration * dt;
        // Written again each frame so the shadow marks the landing point even if it is attached to
        // the moving projectile.
        if (shadowRef) shadowRef->transform().SetPosition(target + shadowOffset);
        co_await eng::NextFrame{};
    }
    // Land runs at touchdown, before the wait; delayDespawn only postpones the return, and zero
    // skips the wait.
    Land();
    float timer = 0.0f;
    while (timer < delayDespawn) {
        timer += eng::Time::deltaTime();
        co_await eng::NextFrame{};
    }
    ReturnAfterParticles();
}

// Spawns a bomb of the given type here with no delay and returns it for further setup. The result
// is null when the manager, prefab, spawned object or Bomb component is missing, so callers must
// check it.
Bomb* ProjectileBase::SetOffBomb(BombType type, int targetMask) {
    GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance();
    eng::GameObject* prefab = objects ? objects->GetBombPrefab(type) : nullptr;
    if (!prefab) return nullptr;
    const eng::Vector3 at = transform().position();
    eng::GameObject* spawned = eng::Pool::Spawn(*prefab, at);
    Bomb* bomb = spawned ? spawned->GetComponent<Bomb>() : nullptr;
    if (!bomb) return nullptr;
    bomb->SetPosition(at, false);
    bomb->SetDelay(0.0f);
    bomb->SetTarget(targetMask);
    return bomb;
}

void ProjectileBase::Reflect(eng::TypeBuilder<ProjectileBase>& t) {
    t.Field("Lifespan", &ProjectileBase::Lifespan)
        .Field("RandomLifespan", &ProjectileBase::RandomLifespan)
        .Field("LifeRandom", &ProjectileBase::LifeRandom)
        .Field("Type", &ProjectileBase::Type)
        .Field("ProjectileParticle", &ProjectileBase::ProjectileParticle)
        .Field("ParticlePosition", &ProjectileBase::ParticlePosition)
        .Field("DelayParticle", &ProjectileBase::DelayParticle)
        .Field("OwnerLayer", &ProjectileBase::OwnerLayer);
}

ENG_REGISTER(ProjectileBase, eng::Behaviour)

void ProjectileBase::StartFlight(const ProjectileData& data, int targetMask, ProjectDirection direction,
                                 float acceleration, bool flipByRotation) {
    // Drawn anew for each launch, then used for the speed: Range 12 over 3 seconds gives 4 units
    // per second. A lifespan of zero gives zero speed, and Flight goes straight to Arrive.
    _currentLifespan = DrawLife();
    _velocity = _currentLifespan != 0.0f ? data.Range / _currentLifespan : 0.0f;
    if (DamageArea* area = _damageAreaComponent.get()) {
        area->SetTarget(targetMask);
        // Anything but Right starts as a push to the left; for Random, Flight corrects it once the
        // target is known.
        area->SetForceDirection(direction == ProjectDirection::Right ? DamageArea::ForceDirection::Right
                                                                     : DamageArea::ForceDirection::Left);
    }
    // Enabled only after the mask and direction are set, so the first contact is judged by this
    // launch's values.
    SetColliderEnabled(true);
    // A flight left over from an earlier launch would move the same object as the new one and call
    // Arrive a second time.
    StopRoutine(_flight);
    _flight = StartRoutine(Flight(acceleration, flipByRotation));
}

}  // namespace game
