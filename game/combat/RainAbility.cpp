/*
 * Drops bullets in timed batches into a box fitted around the fighter. UseAbility looks for a
 * target in the box and schedules PlanBatches, which queues one SpawnBullet call per batch; each
 * call fires its bullets through ProjectileLaunch. The box is read when a batch falls, not when it
 * was planned.
 */
#include "game/combat/RainAbility.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/WalkableFloor.h"
#include "game/combat/ProjectileLaunch.h"
#include "game/core/PointTools.h"

namespace game {

void RainAbility::Initialize() {
    Ability::Initialize();
    // Range is half a side: a Range of 5 gives a box 10 by 10.
    EffectArea.SetSize({2.0f * Range, 2.0f * Range, 0.0f});
    _projectileData = ProjectileLaunch::Record(*this);
}

void RainAbility::UseAbility() {
    Ability::UseAbility();
    EffectAreaFit::Fit(EffectArea, transform().position(), _moveAreaBounds);
    _colliiderInsideEffectArea.fill(nullptr);
    if (EffectAreaFit::Query(EffectArea, TargetLayerMask, _colliiderInsideEffectArea) == 0) return;
    _pending.Schedule(AbilityDelay, this, [this] { PlanBatches(); });
}

void RainAbility::PlanBatches() {
    // Fewer than one bullet per batch makes no batch at all.
    if (BulletPerBatch < 1) return;
    // Whole batches only: 12 bullets by 3 make 4 batches, at 0, 0.6, 1.2 and 1.8 seconds after
    // planning, and 13 by 3 also make 4.
    const int batches = BulletNumber / BulletPerBatch;
    for (int i = 0; i < batches; ++i) Invoke("SpawnBullet", DelayPerBatch * static_cast<float>(i));
}

void RainAbility::SpawnBullet() {
    for (int i = 0; i < BulletPerBatch; ++i) {
        _targetPos = PointTools::GetRandomPosInsideSquare(EffectArea.center, EffectArea.size());
        // Only x of the random point is kept. With the floor's top edge at 4 and an offset of 15,
        // the bullet starts at y 19.
        _targetPos.y = WalkableFloor::AreaOrZero().max().y + YOffsetFromGround;
        if (!RainBullet) continue;
        // Random together with the box lets the projectile choose its own landing point inside it.
        _tempProjectile = ProjectileLaunch::Fire(*this, *RainBullet, _targetPos, _projectileData,
                                                 ProjectileBase::ProjectDirection::Random, &EffectArea, true);
        _tempBullet = _tempProjectile ? &_tempProjectile->gameObject() : nullptr;
    }
    _targetPos = eng::Vector3(0.0f, 0.0f, 0.0f);
}

void RainAbility::OnDisable() {
    Ability::OnDisable();
    // Two queues to empty: _pending holds planning that has not run yet, the invokes hold batches
    // already planned.
    _pending.CancelAll();
    CancelInvoke();
}

// The name registered for SpawnBullet must match the string PlanBatches passes to Invoke.
void RainAbility::Reflect(eng::TypeBuilder<RainAbility>& t) {
    t.Field("RainBullet", &RainAbility::RainBullet)
        .Field("BulletNumber", &RainAbility::BulletNumber)
        .Field("BulletPerBatch", &RainAbility::BulletPerBatch)
        .Field("DelayPerBatch", &RainAbility::DelayPerBatch)
        .Field("YOffsetFromGround", &RainAbility::YOffsetFromGround)
        .Field("AbilityDelay", &RainAbility::AbilityDelay)
        .Method("SpawnBullet", &RainAbility::SpawnBullet);
}

ENG_REGISTER(RainAbility, Ability)

}  // namespace game
