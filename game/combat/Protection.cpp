/*
 * Keeps a pooled barrier up for a fighter. Enabling calls Protect, which spawns the barrier,
 * subscribes to its break event and arms it. The break clears the state, and Update then counts
 * time until it calls Protect again. The timer runs only while _active is false.
 */
#include "game/combat/Protection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/combat/Barrier.h"
#include "game/stages/GeneralObjectManager.h"

namespace game {

void Protection::Awake() {
    // Remembered so that OnDisable can put the object back on this layer.
    if (Character* character = GetComponent<Character>()) _characterLayer = character->CharacterStatusNormal.CharacterLayer;
}

void Protection::OnEnable() { Protect(); }

void Protection::Protect() {
    _regenTimer = 0.0f;  // without a template it is tried again a regeneration time later
    GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance();
    if (!objects || !objects->BarrierPrefab) return;
    eng::GameObject* spawned = eng::Pool::Spawn(*objects->BarrierPrefab, transform().position());
    Barrier* barrier = spawned ? spawned->GetComponent<Barrier>() : nullptr;
    if (!barrier) return;
    // Set before arming: a break inside SetBarrier runs BarrierBreak at once, and setting these
    // afterwards would mark a broken barrier as standing.
    _active = true;
    _barrier = barrier;
    // Listening first: arming may break the barrier at once.
    barrier->OnBarrierBreak.Add(this, &Protection::BarrierBreak);
    barrier->SetBarrier(HitBreak, &gameObject(), OpponentLayer, BarrierSize);
}

void Protection::BarrierBreak() {
    _regenTimer = 0.0f;
    _active = false;
    // The barrier is pooled, so a listener left on it could still be called in its next use.
    if (Barrier* barrier = _barrier.get()) barrier->OnBarrierBreak.Remove(this, &Protection::BarrierBreak);
    _barrier = nullptr;
}

void Protection::Update() {
    if (!RegenBarrier || _active) return;
    _regenTimer += eng::Time::deltaTime();
    // With 7 seconds and frames of 0.5, the fourteenth counted frame reaches the limit and calls
    // Protect.
    if (BarrierRegenerationDuration <= _regenTimer) Protect();
}

void Protection::OnDisable() { gameObject().layer = _characterLayer; }

void Protection::Reflect(eng::TypeBuilder<Protection>& t) {
    t.Field("BarrierSize", &Protection::BarrierSize)
        .Field("HitBreak", &Protection::HitBreak)
        .Field("OpponentLayer", &Protection::OpponentLayer)
        .Field("RegenBarrier", &Protection::RegenBarrier)
        .Field("BarrierRegenerationDuration", &Protection::BarrierRegenerationDuration);
}

ENG_REGISTER(Protection, eng::Behaviour)

}  // namespace game
