/*
 * Takes hits of its own and, once HitBreak of them are counted, passes a single hit on to its main
 * barrier and returns to the pool. Meanwhile Update moves it to a new spot each time the period
 * drawn in OnEnable has passed. OnEnable also clears the barrier link, so whoever spawns a
 * satellite has to link it afterwards.
 */
#include "game/combat/BarrierSatellite.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/WalkableFloor.h"
#include "game/combat/Barrier.h"
#include "game/core/PointTools.h"
#include "game/stages/GeneralObjectManager.h"

namespace game {

// The hit count goes too, so a reused satellite does not start partly broken.
void BarrierSatellite::ResetBlink() {
    _isBlinking = false;
    _blinkTimer = 0.0f;
    _hitCounter = 0;
}

void BarrierSatellite::OnEnable() {
    ResetBlink();
    StopAnimator();
    _repositionTimer = 0.0f;
    _mainBarrier = nullptr;
    _repositionDuration = eng::Random::Range(RepositionDuration.From, RepositionDuration.To);
}

void BarrierSatellite::OnDisable() {
    ResetBlink();
    _mainBarrier = nullptr;
}

void BarrierSatellite::Update() {
    _repositionTimer += eng::Time::deltaTime();
    if (_repositionTimer >= _repositionDuration) {
        Reposition();
        _repositionTimer = 0.0f;
    }
}

void BarrierSatellite::Reposition() {
    WalkableFloor* floor = WalkableFloor::TryGetInstance();
    // Without a floor the position is kept, and Update still restarts its timer, so the next try
    // comes a full period later.
    if (!floor) return;
    const eng::Bounds area = floor->CurrentWalkableArea();
    transform().SetPosition(PointTools::GetRandomPosInsideSquare(area.center, area.extents));
}

void BarrierSatellite::HitBarrier(int attackerLayer) {
    // The fighter's saved layer is compared, as in Barrier::GetHit. With HitBreak 3, two hits from
    // other layers play the effect and the third calls Break.
    if (attackerLayer == _protectionTargetLayer) return;
    _hitCounter += 1;
    if (_hitCounter >= HitBreak) {
        Break();
        return;
    }
    GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance();
    if (!objects || !objects->PlayerHitParticle) return;
    eng::GameObject* spawned = eng::Pool::Spawn(*objects->PlayerHitParticle, transform().position());
    if (!spawned) return;
    if (auto* particle = spawned->GetComponent<eng::ParticleSystem>()) particle->Play(true);
}

void BarrierSatellite::Break() {
    Barrier* barrier = _mainBarrier.get();
    // Cleared before the call below, because that hit may break the barrier, which then despawns
    // every satellite still linked to it. This one would be despawned there and once more here. A
    // satellite without a barrier simply despawns.
    _mainBarrier = nullptr;  // it no longer belongs to the barrier it counts on
    if (barrier) barrier->HitBarrier();
    eng::Pool::Despawn(&gameObject());
}

void BarrierSatellite::StopAnimator() {
    if (eng::Animator* animator = BarrierAnimator.get()) animator->SetEnabled(false);
    if (eng::SpriteRenderer* renderer = Renderer.get()) renderer->sprite = DefaultBarrierSprite;
}

// Fills in an already enabled satellite; called before OnEnable, the barrier link would be wiped.
void BarrierSatellite::SetSatellite(int hitBreak, int protectionLayer, int opponentLayer, Barrier* mainBarrier) {
    HitBreak = hitBreak;
    _protectionTargetLayer = protectionLayer;
    OpponentLayer = opponentLayer;
    _mainBarrier = mainBarrier;
}

void BarrierSatellite::Range::Reflect(eng::TypeBuilder<Range>& t) {
    t.Field("From", &Range::From).Field("To", &Range::To);
}

void BarrierSatellite::Reflect(eng::TypeBuilder<BarrierSatellite>& t) {
    t.Field("RepositionDuration", &BarrierSatellite::RepositionDuration)
        .Field("HitBreak", &BarrierSatellite::HitBreak)
        .Field("DefaultBarrierSprite", &BarrierSatellite::DefaultBarrierSprite)
        .Field("Renderer", &BarrierSatellite::Renderer)
        .Field("BarrierAnimator", &BarrierSatellite::BarrierAnimator);
}

using BarrierSatelliteRange = BarrierSatellite::Range;
ENG_REGISTER_STRUCT(BarrierSatelliteRange)
ENG_REGISTER(BarrierSatellite, eng::Behaviour)

}  // namespace game
