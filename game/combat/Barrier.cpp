/*
 * Moves a protected object to kProtectedLayer, counts hits in _hitCounter and lets the object go
 * once the count reaches HitBreak. OnEnable clears the state of the last use, SetBarrier then arms
 * the barrier, and LateUpdate keeps it and its visuals on the target. Projectiles come in through
 * OnTriggerEnter2D, other damage areas through GetHit, and a destroyed satellite calls HitBarrier
 * directly. Break and OnDisable both give the saved layer back; whichever comes first clears
 * ProtectionTarget, so the other leaves the layer alone.
 */
#include "game/combat/Barrier.h"

#include "engine/anim/Shader.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/combat/BarrierSatellite.h"
#include "game/combat/ProjectileBase.h"
#include "game/core/LayerTools.h"
#include "game/stages/GeneralObjectManager.h"

namespace game {

namespace {
// The effect is optional: an unset template, a failed spawn or an object without a particle system
// ends the call quietly, and the hit that asked for it goes on.
void SpawnAndPlay(const eng::Ref<eng::GameObject>& particleTemplate, const eng::Vector3& position) {
    if (!particleTemplate) return;
    eng::GameObject* spawned = eng::Pool::Spawn(*particleTemplate, position);
    if (!spawned) return;
    if (auto* particle = spawned->GetComponent<eng::ParticleSystem>()) particle->Play(true);
}
}  // namespace

void Barrier::Awake() {
    _matBlock = eng::MaterialPropertyBlock();
    _colorShaderID = eng::Shader::PropertyToID("_Color");
    _texShaderID = eng::Shader::PropertyToID("_MainTex");
}

void Barrier::OnEnable() {
    _isBlinking = false;
    _hitCounter = 0;
    _blinkTimer = 0.0f;
    // StopAnimator puts the default sprite back first, so ClearOverlay below hands that sprite to
    // the property block and not one left from the last use.
    StopAnimator();
    _satelliteRegenerateTimer = 0.0f;
    ClearOverlay();
}

void Barrier::OnDisable() {
    if (eng::GameObject* target = ProtectionTarget.get()) target->layer = _protectionTargetLayer;
    ProtectionTarget = nullptr;
    ClearOverlay();
    DespawnSatellites();
}

void Barrier::SetBarrier(int hitBreak, eng::GameObject* targetToProtect, int opponentLayer, int size) {
    // A held target that has gone inactive ends the barrier instead of arming it again: Break
    // restores the old layer and the new arguments are ignored. With no held target, or an active
    // one, the set-up goes on.
    if (eng::GameObject* held = ProtectionTarget.get(); held && !held->activeInHierarchy()) {
        Break();
        return;
    }
    const float s = static_cast<float>(size);
    transform().SetLocalScale(eng::Vector3(s, s, s));
    HitBreak = hitBreak;
    OpponentLayer = opponentLayer;
    ProtectionTarget = targetToProtect;
    if (targetToProtect) {
        // Has to be read before the layer is overwritten below. A fighter that is already
        // protected reads as 22 here; without the lookup that follows, 22 would be saved as its
        // own layer and Break would leave it there.
        _protectionTargetLayer = targetToProtect->layer;
        // A fighter armed while invincible or in its ultimate goes back to its own layer,
        // not to one that keeps it unhittable.
        if (_protectionTargetLayer == kProtectedLayer || _protectionTargetLayer == CharacterControllerBase::kUltimateLayer) {
            if (const Character* character = targetToProtect->GetComponent<Character>()) {
                _protectionTargetLayer = character->CharacterStatusNormal.CharacterLayer;
            }
        }
        targetToProtect->layer = kProtectedLayer;
    }
    // Comes last because each satellite is given the saved layer and the opponent mask set above.
    // The hitBreak argument is overridden: with SatelliteNumber 4, the barrier falls when four
    // satellites are lost and none has grown back.
    if (BreakerType == BarrierBreaker::Satellite) {
        SetSatellite(SatelliteNumber);
        HitBreak = SatelliteNumber;
    }
}

// Adds satellites to those already standing; number is not the wanted total. Set-up passes
// SatelliteNumber, regeneration passes 1. Without the object manager or its prefab, nothing is
// raised.
void Barrier::SetSatellite(int number) {
    GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance();
    if (!objects || !objects->BarrierSatellitePrefab) return;
    // The pool may have handed an old satellite to another barrier, so an entry stays only while
    // the satellite still names this barrier as its own.
    std::erase_if(_satellites, [this](const eng::Ref<BarrierSatellite>& s) { return !s || s->MainBarrier() != this; });
    for (int i = 0; i < number; ++i) {
        eng::GameObject* spawned = eng::Pool::Spawn(*objects->BarrierSatellitePrefab, transform().position());
        BarrierSatellite* satellite = spawned ? spawned->GetComponent<BarrierSatellite>() : nullptr;
        if (!satellite) continue;
        // These values follow the spawn because the satellite's OnEnable clears its link to a
        // barrier; a link set earlier would be lost. Reposition then moves it away from the
        // barrier's centre, where it was spawned.
        satellite->HitBreak = 3;
        satellite->SetProtectionTargetLayer(_protectionTargetLayer);
        satellite->SetMainBarrier(this);
        satellite->OpponentLayer = OpponentLayer;
        _satellites.emplace_back(satellite);
        satellite->Reposition();
    }
}

std::vector<BarrierSatellite*> Barrier::Satellites() const {
    std::vector<BarrierSatellite*> out;
    for (const auto& s : _satellites) {
        if (s && s->MainBarrier() == this) out.push_back(s.get());
    }
    return out;
}

void Barrier::DespawnSatellites() {
    // Satellites() returns a separate list, so a callback during despawning cannot disturb this
    // loop. Satellites that now belong to another barrier are not in it and stay in play.
    for (BarrierSatellite* satellite : Satellites()) eng::Pool::Despawn(&satellite->gameObject());
    _satellites.clear();
}

void Barrier::LateUpdate() {
    eng::GameObject* target = ProtectionTarget.get();
    if (!target) return;
    const eng::Vector3 at = target->transform().position();
    transform().SetPosition(at);
    if (eng::ParticleSystem* particle = BarrierParticle.get()) particle->transform().SetPosition(at);
    if (eng::GameObject* look = BarrierGO.get()) look->transform().SetPosition(at);
    // Checked last, since Break drops the target and sends this object to the pool. A fighter that
    // is switched off therefore ends its barrier without any hit.
    if (!target->activeInHierarchy()) Break();
}

void Barrier::Update() {
    if (_isBlinking) {
        // Counts down from kBlinkDuration. With frames of 0.125 s the timer goes 0.175, 0.05,
        // -0.075, so the blink ends on the third frame.
        _blinkTimer -= eng::Time::deltaTime();
        if (_blinkTimer <= 0.0f) {
            _blinkTimer = 0.0f;
            ClearOverlay();
            _isBlinking = false;
            StopAnimator();
        }
    }
    // Runs only while some loss is counted. Each full period takes one hit off the count and
    // raises one satellite: with 45 s and two of four lost, the count is 1 after 45 s and 0 after
    // 90 s. A further loss in between does not restart the period.
    if (BreakerType == BarrierBreaker::Satellite && _hitCounter > 0) {
        _satelliteRegenerateTimer += eng::Time::deltaTime();
        if (_satelliteRegenerateTimer >= SatelliteRegenerateDuration) {
            _satelliteRegenerateTimer = 0.0f;
            _hitCounter -= 1;
            SetSatellite(1);
        }
    }
}

void Barrier::OnTriggerEnter2D(eng::Collider2D& other) {
    if (BreakerType != BarrierBreaker::Projectile) return;
    eng::GameObject& touched = other.gameObject();
    // Two different layers are tested: the projectile object's own against BreakerLayer, and its
    // owner's against OpponentLayer. Both must match, so a projectile from the fighter's own side
    // does not count unless the opponent mask includes that side.
    if (!LayerTools::LayerInLayerMask(touched.layer, BreakerLayer)) return;
    const ProjectileBase* projectile = touched.GetComponent<ProjectileBase>();
    if (projectile && LayerTools::LayerInLayerMask(projectile->OwnerLayer, OpponentLayer)) HitBarrier();
}

void Barrier::GetHit(int attackerLayer, eng::Collider2D& damageArea) {
    // The saved layer stands for the fighter's own side, because the fighter itself is on
    // kProtectedLayer by now. Hits from that side neither count nor blink.
    if (attackerLayer == _protectionTargetLayer) return;
    // Projectiles count through their own contact only.
    const bool blinkOnly = BreakerType == BarrierBreaker::Satellite ||
                           !LayerTools::LayerInLayerMask(attackerLayer, BreakerLayer) ||
                           damageArea.gameObject().GetComponent<ProjectileBase>() != nullptr;
    // In Satellite mode every hit that gets here only blinks. Otherwise an attacker in
    // BreakerLayer counts with a damage area that is not a projectile, and the same attacker's
    // projectile blinks.
    if (!blinkOnly) {
        HitBarrier();
        return;
    }
    if (GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance()) {
        SpawnAndPlay(objects->BarrierPopupParticle, transform().position());
    }
    SetOverlay(eng::Color(1.0f, 1.0f, 1.0f, 0.7f));
    // A new hit during a blink starts the full 0.3 s again; Update ends it and switches the
    // animator off.
    _blinkTimer = kBlinkDuration;
    _isBlinking = true;
    if (eng::Animator* animator = BarrierAnimator.get()) animator->SetEnabled(true);
}

void Barrier::HitBarrier() {
    // Counted before the comparison: with HitBreak 3, the first two hits play the effect at the
    // target and the third breaks the barrier. A HitBreak of 1 or less breaks on the first hit.
    _hitCounter += 1;
    if (_hitCounter >= HitBreak) {
        Break();
        return;
    }
    eng::GameObject* target = ProtectionTarget.get();
    if (!target) return;
    if (GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance()) {
        SpawnAndPlay(objects->PlayerHitParticle, target->transform().position());
    }
}

void Barrier::Break() {
    // The fighter has its layer back and ProtectionTarget is empty before listeners are told, so
    // they see the protection already ended. Despawning waits until the event has been raised.
    if (eng::GameObject* target = ProtectionTarget.get()) target->layer = _protectionTargetLayer;
    ProtectionTarget = nullptr;
    OnBarrierBreak.Raise();
    eng::Pool::Despawn(&gameObject());
}

void Barrier::StopAnimator() {
    if (eng::Animator* animator = BarrierAnimator.get()) animator->SetEnabled(false);
    if (eng::SpriteRenderer* renderer = Renderer.get()) renderer->sprite = DefaultBarrierSprite;
}

void Barrier::SetOverlay(const eng::Color& color) {
    eng::SpriteRenderer* renderer = Renderer.get();
    if (!renderer) return;
    // The colour goes through the property block and leaves renderer->color as it is, which is why
    // ClearOverlay can still read the base colour there and only set its alpha to 0.
    _matBlock.SetColor(_colorShaderID, color);
    _matBlock.SetTexture(_texShaderID, renderer->sprite);
    renderer->SetPropertyBlock(_matBlock);
}

void Barrier::ClearOverlay() {
    eng::SpriteRenderer* renderer = Renderer.get();
    if (!renderer) return;
    const eng::Color base = renderer->color;
    SetOverlay(eng::Color(base.r, base.g, base.b, 0.0f));
}

void Barrier::Reflect(eng::TypeBuilder<Barrier>& t) {
    t.Field("BreakerType", &Barrier::BreakerType)
        .Field("BreakerLayer", &Barrier::BreakerLayer)
        .Field("OpponentLayer", &Barrier::OpponentLayer)
        .Field("BarrierParticle", &Barrier::BarrierParticle)
        .Field("BarrierGO", &Barrier::BarrierGO)
        .Field("SatelliteNumber", &Barrier::SatelliteNumber)
        .Field("SatelliteRegenerateDuration", &Barrier::SatelliteRegenerateDuration)
        .Field("HitBreak", &Barrier::HitBreak)
        .Field("DefaultBarrierSprite", &Barrier::DefaultBarrierSprite)
        .Field("Renderer", &Barrier::Renderer)
        .Field("BarrierAnimator", &Barrier::BarrierAnimator);
}

ENG_REGISTER(Barrier, eng::Behaviour)

}  // namespace game
