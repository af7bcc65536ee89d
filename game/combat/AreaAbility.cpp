/*
 * Fills a square around the fighter with bullets after a delay. UseAbility fits the box to the
 * present position and queries it at once, then schedules either MarkedStrike with the colliders
 * found or RandomBullets when there were none. Both set bullets down through SetDown, which
 * launches from the record made in Initialize.
 */
#include "game/combat/AreaAbility.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/combat/ProjectileLaunch.h"
#include "game/core/PointTools.h"

namespace game {

void AreaAbility::Initialize() {
    Ability::Initialize();
    // Range is half a side: 3 gives a box of 6 by 6.
    EffectArea.SetSize({2.0f * Range, 2.0f * Range, 0.0f});
    _projectileData = ProjectileLaunch::Record(*this);
}

void AreaAbility::UseAbility() {
    Ability::UseAbility();
    // The box has to be fitted before the query, which reads it.
    EffectAreaFit::Fit(EffectArea, transform().position(), _moveAreaBounds);
    const int count = EffectAreaFit::Query(EffectArea, TargetLayerMask, _colliiderInsideEffectArea);
    if (count > 0) {
        // Only what this query found: later slots still hold an earlier query's colliders.
        std::vector<eng::Ref<eng::Collider2D>> found(_colliiderInsideEffectArea.begin(),
                                                     _colliiderInsideEffectArea.begin() + count);
        _pending.Schedule(AbilityDelay, this, [this, found] { MarkedStrike(found); });
    } else {
        _pending.Schedule(AbilityDelay, this, [this] { RandomBullets(BulletNumber); });
    }
}

void AreaAbility::SetDown(const eng::Vector3& at) {
    if (!AreaBullet) return;
    _tempProjectile = ProjectileLaunch::Fire(*this, *AreaBullet, at, _projectileData,
                                             ProjectileBase::ProjectDirection::Random, &EffectArea, true);
}

void AreaAbility::MarkedStrike(std::vector<eng::Ref<eng::Collider2D>> found) {
    int marked = 0;
    if (MarkATarget) {
        for (eng::Ref<eng::Collider2D>& slot : found) {
            // The list is as old as the delay, so each collider is checked again for being gone or
            // inactive.
            if (!slot || &slot->gameObject() == &gameObject()) continue;
            if (!slot->gameObject().activeInHierarchy()) {
                slot = nullptr;
                continue;
            }
            if (!slot->gameObject().GetComponent<Character>()) continue;
            _targetPos = slot->transform().position();
            SetDown(_targetPos + BulletPos);
            marked = 1;
            break;
        }
    }
    // A marked hit uses up one bullet: with BulletNumber 3, two more fall at random; with none
    // marked, all three do.
    RandomBullets(BulletNumber - marked);
}

void AreaAbility::RandomBullets(int count) {
    for (int i = 0; i < count; ++i) {
        _targetPos = PointTools::GetRandomPosInsideSquare(EffectArea.center, EffectArea.size());
        SetDown(_targetPos);
    }
    _targetPos = eng::Vector3(0.0f, 0.0f, 0.0f);
}

void AreaAbility::OnDisable() {
    Ability::OnDisable();
    // The scheduled calls capture this ability, so none may stay waiting once it is disabled.
    _pending.CancelAll();
}

void AreaAbility::Reflect(eng::TypeBuilder<AreaAbility>& t) {
    t.Field("MarkATarget", &AreaAbility::MarkATarget)
        .Field("BulletPos", &AreaAbility::BulletPos)
        .Field("AreaBullet", &AreaAbility::AreaBullet)
        .Field("BulletNumber", &AreaAbility::BulletNumber)
        .Field("AbilityDelay", &AreaAbility::AbilityDelay);
}

ENG_REGISTER(AreaAbility, Ability)

}  // namespace game
