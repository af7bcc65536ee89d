#pragma once
#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/combat/Ability.h"
#include "game/combat/EffectAreaFit.h"
#include "game/combat/PendingCalls.h"
#include "game/combat/ProjectileBase.h"
#include "game/combat/ProjectileData.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A strike at a distance: after AbilityDelay a strike in place lands on a fighter found in
// the effect box, or on a random point toward +x and +y of the fighter, with further
// strikes scattered around the first.
class RemoteAbility : public Ability {
public:
    eng::Ref<eng::GameObject> ImmoveableBullet;
    eng::Vector3 BulletPos{0.0f, 0.0f, 0.0f};  // added to the target point
    float AbilityDelay = 0.0f;
    int BulletNumber = 1;
    eng::Bounds EffectArea;

    void Awake() override;
    void Initialize() override;
    void UseAbility() override;
    void OnDisable() override;

    // The target point the last use chose and whether it scatters.
    eng::Vector3 LastTargetPos() const { return _targetPos; }
    bool LastUseScatters() const { return _lastScatter; }
    ProjectileBase* LastProjectile() const { return _tempProjectile.get(); }
    int PendingStrikes() const { return _pending.Count(); }

    static void Reflect(eng::TypeBuilder<RemoteAbility>& t);

private:
    eng::Vector3 RandomPointAway(const eng::Vector3& from) const;
    void SetDown(const eng::Vector3& at);
    void Strike(eng::Vector3 target, eng::Bounds walkable, bool scatter);

    EffectAreaFit::Slots _colliiderInsideEffectArea;
    ProjectileData _projectileData;
    eng::Vector3 _targetPos{0.0f, 0.0f, 0.0f};
    bool _lastScatter = false;
    PendingCalls _pending;
    eng::Ref<ProjectileBase> _tempProjectile;
};

}  // namespace game
