#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/combat/Ability.h"
#include "game/combat/PendingCalls.h"
#include "game/combat/ProjectileData.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A plain shot: after ShootDelay one bullet from the pool leaves a fixed offset of the
// fighter toward the way it faces at that moment.
class RangeAbility : public Ability {
public:
    eng::Ref<eng::GameObject> Bullet;
    eng::Vector3 BulletPosition{0.0f, 0.0f, 0.0f};  // mirrored with the fighter
    float ShootDelay = 0.0f;

    void Initialize() override;
    void FlipFacing() override;
    void UseAbility() override;
    // No shot of a gone fighter: every one still waiting is cancelled.
    void OnDisable() override;

    const ProjectileData& Projectile() const { return _projectile; }
    int PendingShots() const { return _pending.Count(); }

    static void Reflect(eng::TypeBuilder<RangeAbility>& t);

private:
    void Shoot();

    ProjectileData _projectile;
    PendingCalls _pending;
};

}  // namespace game
