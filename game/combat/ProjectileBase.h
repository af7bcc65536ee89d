#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/combat/DamageArea.h"
#include "game/combat/ProjectileData.h"

namespace eng {
template <class T>
class TypeBuilder;
class Collider2D;
}

namespace game {

// Base of the pooled objects that carry a hit volume away from a fighter. For now the
// launch bookkeeping; flying, stretching and striking come with the projectiles.
class ProjectileBase : public eng::Behaviour {
public:
    float Lifespan = 1.0f;
    int OwnerLayer = 0;  // the launching fighter's own layer; barriers read it

    void Awake() override;
    void OnDisable() override;
    virtual void SetEffectArea(const eng::Bounds&) {}
    // The shake and flash values are taken but not acted on: hits shake through the ability.
    virtual void LaunchProjectile(const ProjectileData& data, bool shakeScreen, const eng::Vector3& shakeParameters,
                                  bool flashScreen, int targetMask, DamageArea::ForceDirection direction);

    const ProjectileData& LastLaunch() const { return _data; }
    int LaunchCount() const { return _launchCount; }

    static void Reflect(eng::TypeBuilder<ProjectileBase>& t);

protected:
    eng::Ref<DamageArea> _damageAreaComponent;
    eng::Ref<eng::Collider2D> _damageCollider;
    ProjectileData _data;
    float _currentLifespan = 0.0f;
    int _launchCount = 0;
};

}  // namespace game
