/*
 * Runs one use of a pooled strike circle through three phases: placing itself on the target,
 * drifting after it, then striking on a timer. OnEnable finds the target and resets the phase
 * timers; Update advances them, opens the damage box and finally despawns the summon's root. The
 * trigger callbacks do the hitting: a collider is struck on entry or parked in the candidate list
 * until its position fits, and each hit on a fighter closes the box until Update opens it again.
 */
#include "game/combat/AngelLaw.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/FadeShortcuts.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/combat/StatusEffectEquip.h"
#include "game/combat/UltimateSummoning.h"
#include "game/stages/CameraController.h"

namespace game {

namespace {

constexpr float kCircleFadeSeconds = 0.3f;
// Measured back from Lifespan: at 3.0 the pulse is told to stop at 2.5.
constexpr float kPulseEndsBefore = 0.5f;

}  // namespace

eng::Transform& AngelLaw::SummonRoot() {
    // Movement and despawning act on the parent, so that circle and root stay together; without a
    // parent the circle is its own root.
    eng::Transform* parent = transform().parent();
    return parent ? *parent : transform();
}

void AngelLaw::Awake() {
    _damageCollider = GetComponent<eng::BoxCollider2D>();
    if (_damageCollider) _damageCollider->SetEnabled(false);
    _magicCircleSpriteRenderer = GetComponent<eng::SpriteRenderer>();
}

void AngelLaw::OnEnable() {
    _lifeTimer = 0.0f;
    _target = UltimateSummoning::PlayerBody();
    if (!_target) return;
    if (CameraController* camera = CameraController::TryGetInstance()) camera->Shake(CameraShakeParameter);
    if (PulseParticle) PulseParticle->Play();
    _delayTimer = 0.0f;
    if (_damageCollider) _damageCollider->SetEnabled(false);
    SummonRoot().SetPosition(UltimateSummoning::RootPosition(*_target) + RelativePosToTarget);
    if (eng::SpriteRenderer* circle = _magicCircleSpriteRenderer.get()) {
        circle->color.a = 0.0f;
        eng::tween::Fade(*circle, 1.0f, kCircleFadeSeconds);
    }
}

void AngelLaw::Update() {
    // Without a knight there is nobody to follow: the circle waits, as the shark does.
    if (!_target) return;
    const float dt = eng::Time::deltaTime();
    _delayTimer += dt;
    if (_delayTimer < DelayAttack) {
        eng::Transform& root = SummonRoot();
        // The gap is taken from the circle but applied to its root, and each frame closes a
        // fraction of it: with FollowSpeed 0.5 and a 0.02 second frame, one hundredth.
        const eng::Vector3 gap = UltimateSummoning::RootPosition(*_target) - transform().position();
        root.SetPosition(root.position() + gap * (dt * FollowSpeed));
        return;
    }
    // Reached only once DelayAttack has passed, so with the defaults 2.0 and 3.0 the summon lasts
    // about 5 seconds.
    _damageTimer += dt;
    if (_damageTimer >= DamageInterval && _damageCollider && !_damageCollider->enabled()) _damageCollider->SetEnabled(true);
    _lifeTimer += dt;
    if (_lifeTimer >= Lifespan - kPulseEndsBefore && PulseParticle && PulseParticle->IsAlive(true)) PulseParticle->Stop();
    if (_lifeTimer >= Lifespan) eng::Pool::Despawn(&SummonRoot().gameObject());
}

void AngelLaw::OnDisable() {
    _lifeTimer = 0.0f;
    _delayTimer = 0.0f;
    if (_damageCollider) _damageCollider->SetEnabled(false);
}

void AngelLaw::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!HitCandidates::InMask(TargetLayer, other)) return;
    if (HitCandidates::Behind(SummonRoot().position().y, other)) {
        _hitCandidateList.push_back(&other);
        return;
    }
    Strike(other);
}

void AngelLaw::Strike(eng::Collider2D& other) {
    // Only fighters are judged: anything else on the target layers leaves the box armed.
    auto* victim = other.gameObject().GetComponent<CharacterControllerBase>();
    if (!victim) return;
    // Restarting the timer with the box closed leaves at least DamageInterval before Update opens
    // it again.
    _damageTimer = 0.0f;
    if (_damageCollider) _damageCollider->SetEnabled(false);
    // The hit may destroy the victim, so a reference is held across the call and tested before its
    // components are looked up.
    eng::Ref<eng::GameObject> struck(&other.gameObject());
    victim->OnGetDamage(OwnerStatus, SkillValue, KnockbackForce, DamageArea::ForceDirection::SameAsCharacterFacing);
    if (!struck) return;
    auto* holder = struck->GetComponent<StatusEffectEquip>();
    if (!holder) return;
    for (StatusEffectType type : StatusEffectList) holder->ApplyStatusOnThisCharacter(type, -1.0f, false, true, 0);
}

void AngelLaw::OnTriggerStay2D(eng::Collider2D& other) {
    if (!HitCandidates::InMask(TargetLayer, other) || !HitCandidates::Contains(_hitCandidateList, other)) return;
    if (HitCandidates::Behind(transform().position().y, other)) return;
    // The full entry test runs again, and only for parked colliders, so one struck straight on
    // entry is not struck again from here.
    OnTriggerEnter2D(other);
    HitCandidates::RemoveOne(_hitCandidateList, other);
}

void AngelLaw::OnTriggerExit2D(eng::Collider2D& other) { HitCandidates::RemoveAll(_hitCandidateList, other); }

void AngelLaw::Reflect(eng::TypeBuilder<AngelLaw>& t) {
    t.Field("SkillValue", &AngelLaw::SkillValue)
        .Field("StatusEffectList", &AngelLaw::StatusEffectList)
        .Field("CameraShakeParameter", &AngelLaw::CameraShakeParameter)
        .Field("FollowSpeed", &AngelLaw::FollowSpeed)
        .Field("RelativePosToTarget", &AngelLaw::RelativePosToTarget)
        .Field("DelayAttack", &AngelLaw::DelayAttack)
        .Field("Lifespan", &AngelLaw::Lifespan)
        .Field("DamageInterval", &AngelLaw::DamageInterval)
        .Field("OwnerStatus", &AngelLaw::OwnerStatus)
        .Field("KnockbackForce", &AngelLaw::KnockbackForce)
        .Field("TargetLayer", &AngelLaw::TargetLayer)
        .Field("PulseParticle", &AngelLaw::PulseParticle);
}

ENG_REGISTER(AngelLaw, eng::Behaviour)

}  // namespace game
