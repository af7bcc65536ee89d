/*
 * Runs the timing and the end of a status effect. Enabling clears the flags and timers, and Update
 * then counts the lifespan and triggers ApplyEffect, but only once an owner is set. Expiry and
 * removal by the holder both go through OnFinish, with _hasFinished keeping the two paths from
 * calling each other forever.
 */
#include "game/combat/StatusEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/combat/StatusEffectEquip.h"

namespace game {

void StatusEffect::SetStatusOwner(Character* owner) {
    _statusOwner = owner;
    _ownerStatusEquip = owner ? owner->GetComponent<StatusEffectEquip>() : nullptr;
}

void StatusEffect::Awake() {
    _lifeTimer = 0.0f;
    _applyTimer = 0.0f;
}

void StatusEffect::OnEnable() {
    // An instance reused from the pool still carries the flags of its previous run; left set, they
    // would block its action and its removal.
    _hasApplied = false;
    _hasFinished = false;
    StartEffect();
}

void StatusEffect::StartEffect() {
    _lifeTimer = 0.0f;
    _applyTimer = 0.0f;
}

void StatusEffect::Update() {
    if (!_statusOwner) return;
    const float dt = eng::Time::deltaTime();
    if (!NonLifespan) _lifeTimer += dt;
    // Expiry is tested first, so the frame that ends the effect no longer applies it.
    if (_lifeTimer > StatusLifespan) {
        OnFinish();
        return;
    }
    if (!_oneTimeEffect) {
        _applyTimer += dt;
        if (_applyTimer > Interval) {
            // The excess is dropped: with an Interval of 1 and frames of 0.4 the effect acts on
            // the third frame, at 1.2, and counts from 0 again.
            _applyTimer = 0.0f;
            ApplyEffect();
        }
    } else if (!_hasApplied) {
        ApplyEffect();
        _hasApplied = true;
    }
}

void StatusEffect::OnFinish() {
    // Must be set before the holder is called, or the two RemoveStatus methods would recurse
    // without end.
    _hasFinished = true;
    // The holder calls back into RemoveStatus, which finds the effect finished.
    if (StatusEffectEquip* holder = _ownerStatusEquip.get()) holder->RemoveStatus(StatusType);
    eng::Pool::Despawn(&gameObject());
}

void StatusEffect::RemoveStatus() {
    if (_hasFinished) return;
    OnFinish();
}

CharacterControllerBase* StatusEffect::OwnerController() const {
    Character* owner = _statusOwner.get();
    return owner ? owner->GetComponent<CharacterControllerBase>() : nullptr;
}

bool StatusEffect::OwnerIsPlayer() const {
    Character* owner = _statusOwner.get();
    return owner && owner->CharacterType == CharacterTypes::Player;
}

bool StatusEffect::OwnerHasEffect(StatusEffectType type) const {
    StatusEffectEquip* holder = _ownerStatusEquip.get();
    return holder && holder->HasEffect(type);
}

float StatusEffect::FactoredNormalSpeed() const {
    StatusEffectEquip* holder = _ownerStatusEquip.get();
    const int factor = holder ? holder->SpeedFactor : 100;
    // Needs a live owner. A normal speed of 8 with a factor of 50 gives 4.
    return _statusOwner->CharacterStatusNormal.Speed * static_cast<float>(factor) / 100.0f;
}

void StatusEffect::UpdateBlindConfuseMask(bool blind, bool confuse) {
    CharacterControllerBase* controller = OwnerController();
    StatusEffectEquip* holder = _ownerStatusEquip.get();
    if (!controller || !holder) return;
    std::optional<int>& saved = holder->MaskBeforeBlindConfuse();
    // Saved only once, so a second effect does not take an already altered mask for the original.
    if (!saved) saved = controller->TargetLayerMask;
    const int both = LayerBit("Enemy") | LayerBit("Player");
    if (blind) {
        controller->TargetLayerMask = *saved & ~both;
    } else if (confuse) {
        controller->TargetLayerMask = *saved | both;
    } else {
        controller->TargetLayerMask = *saved;
        saved.reset();
    }
}

int StatusEffect::LayerBit(const char* layerName) {
    const int layer = eng::LayerMask::NameToLayer(layerName);
    // An unknown layer adds no bit, and layer 3 gives 8.
    return layer < 0 ? 0 : (1 << (layer % 32));
}

void StatusEffect::Reflect(eng::TypeBuilder<StatusEffect>& t) {
    t.Field("StatusLifespan", &StatusEffect::StatusLifespan)
        .Field("NonLifespan", &StatusEffect::NonLifespan)
        .Field("Interval", &StatusEffect::Interval)
        .Field("StatusIcon", &StatusEffect::StatusIcon)
        .Field("StatusType", &StatusEffect::StatusType);
}

ENG_REGISTER(StatusEffect, eng::Behaviour)

}  // namespace game
