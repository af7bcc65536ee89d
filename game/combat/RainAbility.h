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

// When a fighter of the target layers stands in the box at the moment of use, bullets
// fall into the box in batches from above the round's top edge.
class RainAbility : public Ability {
public:
    eng::Ref<eng::GameObject> RainBullet;
    int BulletNumber = 12;
    int BulletPerBatch = 3;
    float DelayPerBatch = 0.6f;
    float YOffsetFromGround = 15.0f;
    float AbilityDelay = 0.0f;
    eng::Bounds EffectArea;

    void Initialize() override;
    void UseAbility() override;
    // Called by name ("SpawnBullet") for each batch.
    void SpawnBullet();
    // The batches still to come are cancelled too; those already falling keep falling.
    void OnDisable() override;

    ProjectileBase* LastProjectile() const { return _tempProjectile.get(); }

    static void Reflect(eng::TypeBuilder<RainAbility>& t);

private:
    void PlanBatches();

    EffectAreaFit::Slots _colliiderInsideEffectArea;
    ProjectileData _projectileData;
    eng::Vector3 _targetPos{0.0f, 0.0f, 0.0f};
    PendingCalls _pending;
    eng::Ref<eng::GameObject> _tempBullet;
    eng::Ref<ProjectileBase> _tempProjectile;
};

}  // namespace game
