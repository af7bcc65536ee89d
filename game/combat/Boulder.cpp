/*
 * Rolls a rock sideways and hurts the fighters it meets, using trigger callbacks for contact and
 * Update for movement, the hit cooldown and the lifetime. A fighter standing too far in front of
 * the rock's line is not hit on entry but remembered as a candidate, and OnTriggerStay2D hits it
 * once it has stepped back to the line. Both paths end in Touch, which switches the collider off
 * until Update turns it on again. Movement and despawning act on the root, not on this child.
 */
#include "game/combat/Boulder.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/core/LayerTools.h"
#include "game/stages/GeneralObjectManager.h"
#include "game/stages/LevelManager.h"

namespace game {

namespace {
constexpr float kFrontTolerance = 0.2f;  // feet this far in front of the line still count as on it
}

void Boulder::Awake() {
    _damageCollider = GetComponent<eng::Collider2D>();
    if (StatusByLevel) {
        if (LevelManager* level = LevelManager::TryGetInstance()) _level = level->StageLevel;
        // Multiplied in place, so it belongs in Awake: in OnEnable a pooled boulder would grow
        // stronger with each reuse. Strength 20 at stage level 3 becomes 60.
        BoulderStatus.Strength *= _level;
    }
}

void Boulder::OnEnable() {
    _lifeTimer = 0.0f;
    // A boulder that is already rolling when enabled needs a target from its new position.
    if (_move) ComputeTarget();
}

eng::Transform& Boulder::Root() {
    eng::Transform* parent = transform().parent();
    return parent ? *parent : transform();
}

bool Boulder::ColliderEnabled() const { return _damageCollider && _damageCollider->enabled(); }

void Boulder::ComputeTarget() {
    const eng::Vector3 root = Root().position();
    // The distance covered in one lifetime: 3 seconds at speed 2 puts the target 6 units away.
    // With a direction other than Left or Right the old target stays as it was.
    const float reach = LifeSpan * BoulderSpeed;
    if (ForceDirection == DamageArea::ForceDirection::Right) _targetPos = {root.x + reach, root.y, 0.0f};
    if (ForceDirection == DamageArea::ForceDirection::Left) _targetPos = {root.x - reach, root.y, 0.0f};
}

void Boulder::SetDirection(DamageArea::ForceDirection forceDir) {
    ForceDirection = forceDir;
    ComputeTarget();
}

void Boulder::MoveBoulder(bool move) {
    // A boulder set rolling without SetDirection would otherwise roll to an old target.
    if (move) ComputeTarget();
    _move = move;
}

void Boulder::Update() {
    // Boulders halt in slow motion and pauses.
    if (!_move || eng::Time::timeScale() < 1.0f) return;
    const float dt = eng::Time::deltaTime();
    _damageTimer += dt;
    // Touch zeroes the timer and disables the collider, so this ends the pause between hits.
    if (_damageTimer >= DamageInterval && _damageCollider && !_damageCollider->enabled()) {
        _damageCollider->SetEnabled(true);
    }
    if (ForceDirection == DamageArea::ForceDirection::Left || ForceDirection == DamageArea::ForceDirection::Right) {
        eng::Transform& root = Root();
        root.SetPosition(eng::Vector3::MoveTowards(root.position(), _targetPos, BoulderSpeed * dt));
    }
    _lifeTimer += dt;
    // The root goes back to the pool, since this component sits on a child of it.
    if (_lifeTimer >= LifeSpan) eng::Pool::Despawn(&Root().gameObject());
}

bool Boulder::IsCandidate(const eng::Collider2D& other) const {
    return std::any_of(_hitCandidateList.begin(), _hitCandidateList.end(),
                       [&](const eng::Ref<eng::Collider2D>& c) { return c.get() == &other; });
}

void Boulder::RemoveCandidate(const eng::Collider2D& other) {
    // Candidates whose collider no longer exists are dropped along with the requested one.
    std::erase_if(_hitCandidateList, [&](const eng::Ref<eng::Collider2D>& c) { return !c || c.get() == &other; });
}

void Boulder::Touch(eng::Collider2D& other) {
    eng::GameObject& touched = other.gameObject();
    if (!LayerTools::LayerInLayerMask(touched.layer, TargetLayer)) return;
    auto* victim = touched.GetComponent<CharacterControllerBase>();
    if (!victim) return;
    const float feetY = DamageArea::RootOf(touched).position().y;
    // With the root at y 1.0, feet at 0.7 are in front of the line and only become a candidate,
    // while feet at 0.9 are hit at once.
    if (feetY < Root().position().y - kFrontTolerance) {
        if (!IsCandidate(other)) _hitCandidateList.emplace_back(&other);
        return;
    }
    _damageTimer = 0.0f;
    if (_damageCollider) _damageCollider->SetEnabled(false);
    victim->OnGetDamage(BoulderStatus, SkillValue, KnockbackForce, ForceDirection);
    if (GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance(); objects && objects->EnemyHitParticle) {
        if (eng::GameObject* effect = eng::Pool::Spawn(*objects->EnemyHitParticle, other.transform().position())) {
            if (auto* particle = effect->GetComponent<eng::ParticleSystem>()) particle->Play();
        }
    }
    victim->KnockbackCharacterWithoutIFrame(KnockbackForce, ForceDirection);
}

void Boulder::OnTriggerEnter2D(eng::Collider2D& other) { Touch(other); }

void Boulder::OnTriggerStay2D(eng::Collider2D& other) {
    if (!LayerTools::LayerInLayerMask(other.gameObject().layer, TargetLayer) || !IsCandidate(other)) return;
    // A candidate is hit only when its feet are level with the root or behind it, stricter than
    // the tolerance on entry, so the Touch below cannot list it again.
    if (Root().position().y > DamageArea::RootOf(other.gameObject()).position().y) return;
    // Removed before the hit, so the next stay callback does not strike the same fighter again.
    RemoveCandidate(other);
    Touch(other);
}

void Boulder::OnTriggerExit2D(eng::Collider2D& other) { RemoveCandidate(other); }

void Boulder::Reflect(eng::TypeBuilder<Boulder>& t) {
    t.Field("ForceDirection", &Boulder::ForceDirection)
        .Field("StatusByLevel", &Boulder::StatusByLevel)
        .Field("LifeSpan", &Boulder::LifeSpan)
        .Field("DamageInterval", &Boulder::DamageInterval)
        .Field("BoulderStatus", &Boulder::BoulderStatus)
        .Field("SkillValue", &Boulder::SkillValue)
        .Field("BoulderSpeed", &Boulder::BoulderSpeed)
        .Field("KnockbackForce", &Boulder::KnockbackForce)
        .Field("TargetLayer", &Boulder::TargetLayer)
        .Field("Level", &Boulder::_level)
        .Field("Move", &Boulder::_move)
        .Method("MoveBoulder", &Boulder::MoveBoulder);
}

ENG_REGISTER(Boulder, eng::Behaviour)

}  // namespace game
