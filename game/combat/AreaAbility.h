#pragma once
#include <vector>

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

// Bullets set down inside a square box around the fighter after AbilityDelay; with
// MarkATarget one of them lands on a fighter found in the box.
class AreaAbility : public Ability {
public:
    bool MarkATarget = false;
    eng::Vector3 BulletPos{0.0f, 0.0f, 0.0f};  // added to the marked fighter's position
    eng::Ref<eng::GameObject> AreaBullet;
    int BulletNumber = 3;
    float AbilityDelay = 0.0f;
    eng::Bounds EffectArea;

    void Initialize() override;
    void UseAbility() override;
    void OnDisable() override;

    ProjectileBase* LastProjectile() const { return _tempProjectile.get(); }
    int PendingStrikes() const { return _pending.Count(); }

    static void Reflect(eng::TypeBuilder<AreaAbility>& t);

private:
    void SetDown(const eng::Vector3& at);
    void MarkedStrike(std::vector<eng::Ref<eng::Collider2D>> found);
    void RandomBullets(int count);

    EffectAreaFit::Slots _colliiderInsideEffectArea;
    ProjectileData _projectileData;
    eng::Vector3 _targetPos{0.0f, 0.0f, 0.0f};
    PendingCalls _pending;
    eng::Ref<ProjectileBase> _tempProjectile;
};

}  // namespace game
