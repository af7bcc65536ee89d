/*
 * Runs a pooled summon in two phases, told apart by whether the shark's animator is enabled. While
 * it is off, the magic circle drifts towards the target; once the delay has passed, Update enables
 * the animator and the damage box and moves the shark to the circle. From then on trigger
 * callbacks strike fighters or queue those still touched from behind, and each strike disarms the
 * box until Update arms it again. OnEnable starts a run and OnDisable puts the pieces back for the
 * next one.
 */
#include "game/combat/IceShark.h"

#include "engine/core/Time.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/FadeShortcuts.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/combat/GeneralDamageArea.h"
#include "game/combat/UltimateSummoning.h"
#include "game/stages/CameraController.h"
#include "game/stages/TrapController.h"

namespace game {

namespace {

constexpr float kCircleFadeSeconds = 0.3f;
constexpr float kTrapSeconds = 30.0f;

}  // namespace

// Falls back to the shark itself when it has no parent, so callers always get a usable transform.
// SummonRoot falls back in the same way to whatever this returns.
eng::Transform& IceShark::SharkParent() {
    eng::Transform* parent = transform().parent();
    return parent ? *parent : transform();
}

eng::Transform& IceShark::SummonRoot() {
    eng::Transform* root = SharkParent().parent();
    return root ? *root : SharkParent();
}

void IceShark::Awake() {
    _damageCollider = GetComponent<eng::BoxCollider2D>();
    _sharkSprite = GetComponent<eng::SpriteRenderer>();
    _sharkAnimator = GetComponent<eng::Animator>();
    // The animator must start disabled, because its enabled state is what Attacking reads as the
    // attack phase.
    if (_sharkAnimator) _sharkAnimator->SetEnabled(false);
    if (_damageCollider) _damageCollider->SetEnabled(false);
    if (MagicCircle) {
        _magicCircleSpriteRenderer = MagicCircle->GetComponent<eng::SpriteRenderer>();
        MagicCircle->SetActive(false);
        // The rest position is kept in local space, as is the shark parent's below, so OnDisable
        // can restore it wherever the root has been moved.
        _defaultMagicCirclePos = MagicCircle->transform().localPosition();
    }
    if (IceSpark) IceSpark->SetActive(false);
    _defaultSharkPos = SharkParent().localPosition();
}

void IceShark::UpdateSpark() {
    // Passing true includes inactive objects in the search, which is needed because the spark is
    // usually switched off when this runs.
    GeneralDamageArea* area = IceSpark ? IceSpark->GetComponentInChildren<GeneralDamageArea>(true) : nullptr;
    if (!area) return;
    area->UpdateForce(KnockbackForce, DamageArea::ForceDirection::SameAsCharacterFacing);
    area->UpdateDamageArea(TargetLayer, OwnerStatus, SkillValue);
}

void IceShark::SetDirection(DamageArea::ForceDirection forceDir) {
    ForceDirection = forceDir;
    // Left is the one direction that mirrors the sprite. Update reads this same flag to choose the
    // side of the damage box.
    if (_sharkSprite) _sharkSprite->flipX = forceDir == DamageArea::ForceDirection::Left;
    UpdateSpark();
}

void IceShark::OnEnable() {
    _lifeTimer = 0.0f;
    _target = UltimateSummoning::PlayerBody();
    if (!_target) return;
    if (CameraController* camera = CameraController::TryGetInstance()) camera->Shake(CameraShakeParameter);
    if (IceSpark) IceSpark->SetActive(false);
    UpdateSpark();
    _delayTimer = 0.0f;
    if (_sharkAnimator) _sharkAnimator->SetEnabled(false);
    if (_damageCollider) _damageCollider->SetEnabled(false);
    if (TrapController* traps = TrapController::TryGetInstance()) traps->ActivateTrap("Ice Shark", kTrapSeconds);
    if (MagicCircle) MagicCircle->SetActive(true);
    // Moving the root rather than the shark carries the levels below it along with their local
    // offsets unchanged.
    SummonRoot().SetPosition(UltimateSummoning::RootPosition(*_target) + RelativePosToTarget);
    if (eng::SpriteRenderer* circle = _magicCircleSpriteRenderer.get()) {
        // Alpha is zeroed first, because a reused circle still has the opacity its last run ended
        // with and would not fade in from nothing.
        circle->color.a = 0.0f;
        eng::tween::Fade(*circle, 1.0f, kCircleFadeSeconds);
    }
}

void IceShark::Update() {
    if (!_target) return;
    const float dt = eng::Time::deltaTime();
    _delayTimer += dt;
    // Testing for a disabled animator lets this branch run once per activation: with the default
    // delay it fires on the first frame at or past 2 seconds, and enabling the animator closes it.
    if (_delayTimer >= DelayAttack && _sharkAnimator && !_sharkAnimator->enabled()) {
        // The burst: the attack's own timers count from the next frame.
        _sharkAnimator->SetEnabled(true);
        if (_damageCollider) _damageCollider->SetEnabled(true);
        // Read before the shark's parent moves. Without a circle this is the shark's own position,
        // which that move would change before the spark is placed.
        const eng::Vector3 circle = MagicCircle ? MagicCircle->transform().position() : transform().position();
        SharkParent().SetPosition(circle + RelativePosToTarget);
        if (IceSpark) IceSpark->transform().SetPosition(circle);
        _updateCollider = true;
        return;
    }
    if (Attacking()) {
        _damageTimer += dt;
        // A strike switches the box off and zeroes the timer, so with the default interval the box
        // stays off for at least 0.5 seconds after a hit.
        if (_damageTimer >= DamageInterval && _damageCollider && !_damageCollider->enabled()) {
            _damageCollider->SetEnabled(true);
        }
        _lifeTimer += dt;
        // Life is counted from the burst, not from activation: by default the spark appears 1
        // second after it and the summon is despawned after 3, about 5 seconds after it was
        // enabled.
        if (_lifeTimer >= SparkDelay && IceSpark && !IceSpark->activeSelf()) IceSpark->SetActive(true);
        if (_lifeTimer >= LifeSpan) {
            eng::Pool::Despawn(&SummonRoot().gameObject());
            return;
        }
        if (_updateCollider && _damageCollider) {
            const bool mirrored = _sharkSprite && _sharkSprite->flipX;
            // The x offset changes sign with the sprite so that the box stays over the mirrored
            // shark: 1.5 becomes -1.5, while y is unaffected.
            _damageCollider->offset = {mirrored ? -ColliderOffset.x : ColliderOffset.x, ColliderOffset.y};
            _damageCollider->size = ColliderSize;
        }
        return;
    }
    if (MagicCircle) {
        eng::Transform& circle = MagicCircle->transform();
        // Each frame closes a share of the remaining gap: at speed 0.5 and a 0.02 second frame
        // that is 1 percent, so the circle slows as it gets near and trails a moving target.
        const eng::Vector3 gap = UltimateSummoning::RootPosition(*_target) - circle.position();
        circle.SetPosition(circle.position() + gap * (dt * FollowSpeed));
    }
}

void IceShark::OnDisable() {
    _lifeTimer = 0.0f;
    _delayTimer = 0.0f;
    _updateCollider = false;
    if (_damageCollider) _damageCollider->SetEnabled(false);
    if (_sharkAnimator) _sharkAnimator->SetEnabled(false);
    if (MagicCircle) {
        MagicCircle->SetActive(false);
        MagicCircle->transform().SetLocalPosition(_defaultMagicCirclePos);
    }
    SharkParent().SetLocalPosition(_defaultSharkPos);
}

void IceShark::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!HitCandidates::InMask(TargetLayer, other)) return;
    // With the shark's parent at y 2, a fighter rooted at y 1 is queued for OnTriggerStay2D to try
    // again, while one rooted at y 3 is struck at once.
    if (HitCandidates::Behind(SharkParent().position().y, other)) {
        _hitCandidateList.push_back(&other);
        return;
    }
    Strike(other);
}

void IceShark::Strike(eng::Collider2D& other) {
    // Only fighters take hits: anything else on the target layers leaves the box armed.
    auto* victim = other.gameObject().GetComponent<CharacterControllerBase>();
    if (!victim) return;
    // The timer has to restart together with disarming the box; a value already past the interval
    // would let Update arm it again on the next frame.
    _damageTimer = 0.0f;
    if (_damageCollider) _damageCollider->SetEnabled(false);
    victim->OnGetDamage(OwnerStatus, SkillValue, KnockbackForce, ForceDirection);
}

void IceShark::OnTriggerStay2D(eng::Collider2D& other) {
    if (!HitCandidates::InMask(TargetLayer, other) || !HitCandidates::Contains(_hitCandidateList, other)) return;
    if (HitCandidates::Behind(transform().position().y, other)) return;
    OnTriggerEnter2D(other);
    // Removes a single entry on purpose of order: if the call above queued the collider again, one
    // entry survives and it keeps waiting, whereas removing all of them would lose it.
    HitCandidates::RemoveOne(_hitCandidateList, other);
}

void IceShark::OnTriggerExit2D(eng::Collider2D& other) { HitCandidates::RemoveAll(_hitCandidateList, other); }

void IceShark::Reflect(eng::TypeBuilder<IceShark>& t) {
    t.Field("CameraShakeParameter", &IceShark::CameraShakeParameter)
        .Field("ForceDirection", &IceShark::ForceDirection)
        .Field("FollowSpeed", &IceShark::FollowSpeed)
        .Field("RelativePosToTarget", &IceShark::RelativePosToTarget)
        .Field("DelayAttack", &IceShark::DelayAttack)
        .Field("LifeSpan", &IceShark::LifeSpan)
        .Field("SparkDelay", &IceShark::SparkDelay)
        .Field("DamageInterval", &IceShark::DamageInterval)
        .Field("OwnerStatus", &IceShark::OwnerStatus)
        .Field("SkillValue", &IceShark::SkillValue)
        .Field("KnockbackForce", &IceShark::KnockbackForce)
        .Field("TargetLayer", &IceShark::TargetLayer)
        .Field("IceSpark", &IceShark::IceSpark)
        .Field("MagicCircle", &IceShark::MagicCircle)
        .Field("ColliderOffset", &IceShark::ColliderOffset)
        .Field("ColliderSize", &IceShark::ColliderSize);
}

ENG_REGISTER(IceShark, eng::Behaviour)

}  // namespace game
