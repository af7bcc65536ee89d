#pragma once
#include "engine/anim/SpriteRenderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/BombType.h"
#include "game/combat/DamageArea.h"
#include "game/combat/ProjectileData.h"

namespace eng {
template <class T>
class TypeBuilder;
class Collider2D;
}

namespace game {

class AreaEffector;
class Bomb;

// Base of the pooled objects that carry a hit volume away from a fighter. The launching
// ability binds the volume; the projectile only moves, switches its collider and decides
// when it goes back to the pool.
class ProjectileBase : public eng::Behaviour {
public:
    enum class ProjectDirection : int { Left = 0, Right = 1, Random = 2, None = 3 };
    enum class ProjectileType : int { Moveable = 0, Immoveable = 1, Extendable = 2 };  // a label only

    float Lifespan = 0.0f;
    bool RandomLifespan = false;
    eng::Vector2 LifeRandom{0.0f, 0.0f};  // both ends included
    ProjectileType Type = ProjectileType::Moveable;
    eng::Ref<eng::GameObject> ProjectileParticle;  // spawned at a target contact
    eng::Vector3 ParticlePosition{0.0f, 0.0f, 0.0f};
    float DelayParticle = 0.0f;
    int OwnerLayer = 0;  // the launching fighter's own layer; barriers read it

    void Awake() override;
    void OnDisable() override;
    virtual void SetEffectArea(const eng::Bounds&) {}
    // The shake and flash values are taken but not acted on: hits shake through the ability.
    virtual void LaunchProjectile(const ProjectileData& data, bool shakeScreen, const eng::Vector3& shakeParameters,
                                  bool flashScreen, int targetMask, ProjectDirection direction);
    // Stopping kinds return once their own particles have faded.
    void OnParticleSystemStopped() override;

    const ProjectileData& LastLaunch() const { return _data; }
    int LaunchCount() const { return _launchCount; }
    ProjectDirection Direction() const { return _projectileDirection; }
    float CurrentLifespan() const { return _currentLifespan; }
    DamageArea* DamageAreaComponent() const { return _damageAreaComponent.get(); }
    bool ColliderEnabled() const;

    static void Reflect(eng::TypeBuilder<ProjectileBase>& t);

protected:
    // Life of one launch: a draw from LifeRandom or Lifespan.
    float DrawLife() const;
    bool OnTargetLayer(const eng::GameObject& object) const;
    void SetColliderEnabled(bool on);
    // The hit effect, DelayParticle seconds after a target contact.
    void SpawnHitParticle();
    // The sprite and the own particle system of the kinds that fly or fall.
    void FindSpriteAndParticle();
    // Fades the own particles and returns when they are gone, at once without any.
    void ReturnAfterParticles();
    // Shared flight of the moving kinds: toward a target by direction, accelerating, until
    // the life runs out or the target is reached; then Arrive().
    eng::Routine Flight(float acceleration, bool flipByRotation);
    // The moving kinds' launch: a life drawn, the speed that covers the range in it, the
    // hit volume aimed, and the flight started.
    void StartFlight(const ProjectileData& data, int targetMask, ProjectDirection direction, float acceleration,
                     bool flipByRotation);
    virtual void Arrive() {}
    // Shared fall of the falling kinds: straight to the landing point (data Range away for
    // Left and Right, a point of the box for Random) with the shadow there from the first
    // frame; then Land(), a linger of delayDespawn seconds and the return.
    eng::Routine Fall(float velocity, float acceleration, float delayDespawn, eng::GameObject* shadow,
                      eng::Vector3 shadowOffset, bool forceByRandomTarget);
    virtual void Land() {}
    // A bomb of the type from the pool at the projectile's position, going off at once.
    // Null without an object manager or a template.
    Bomb* SetOffBomb(BombType type, int targetMask);

    eng::Ref<DamageArea> _damageAreaComponent;
    eng::Ref<eng::Collider2D> _damageCollider;
    eng::Ref<eng::SpriteRenderer> _sprite;
    eng::Ref<eng::ParticleSystem> _ownParticle;
    eng::Ref<eng::ParticleSystem> _abilityParticle;
    eng::Ref<AreaEffector> _areaEffector;  // a zone carried along, if any
    ProjectileData _data;
    float _currentLifespan = 0.0f;
    ProjectDirection _projectileDirection = ProjectDirection::Left;
    float _velocity = 0.0f;
    eng::Bounds _effectArea;
    bool _returning = false;  // a return is under way for this launch
    int _launchCount = 0;
    eng::RoutineHandle _flight;
};

}  // namespace game
