/*
 * Acts in one of two ways, chosen by OwnerIsPlayer: other characters get a blind mask and lose
 * targets through their controller, while the player gets a pooled overlay that follows him.
 * OnFinish takes the same branch to undo it, and _blindEffect carries the overlay from one to the
 * other.
 */
#include "game/combat/Blind.h"

#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/stages/FollowTransform.h"

namespace game {

void Blind::Awake() {
    StatusEffect::Awake();
    StatusType = StatusEffectType::Blind;
    _oneTimeEffect = true;
}

void Blind::ApplyEffect() {
    if (!OwnerIsPlayer()) {
        CharacterControllerBase* controller = OwnerController();
        if (!controller) return;
        // Blind and Confuse share one mask update, so the current Confuse state is passed along to
        // keep it from being lost.
        UpdateBlindConfuseMask(true, OwnerHasEffect(StatusEffectType::Confuse));
        controller->RemoveTarget(true, false);
        return;
    }
    if (!BlindEffectPrefab) return;
    eng::Transform& player = _statusOwner->transform();
    eng::GameObject* overlay = eng::Pool::Spawn(*BlindEffectPrefab, player.position(), std::nullopt, &player);
    if (!overlay) return;
    _blindEffect = overlay;
    // Centred while still a child of the player, where local zero is the player's own position;
    // after detaching, it would mean the world origin.
    overlay->transform().SetLocalPosition(eng::Vector3(0.0f, 0.0f, 0.0f));
    if (auto* follow = overlay->GetComponent<FollowTransform>()) follow->Follow = &player;
    // Detached, it follows the knight in world space and ignores his mirroring.
    overlay->transform().SetParent(nullptr, true);
    // The enemy health canvas of the battle HUD is hidden here once the HUD has one.
}

void Blind::OnFinish() {
    if (_hasApplied && _statusOwner) {
        if (!OwnerIsPlayer()) {
            UpdateBlindConfuseMask(false, OwnerHasEffect(StatusEffectType::Confuse));
        } else if (eng::GameObject* overlay = _blindEffect.get()) {
            eng::Pool::Despawn(overlay);
        }
    }
    // The overlay may be reused by the pool, so no reference is kept.
    _blindEffect = nullptr;
    StatusEffect::OnFinish();
}

void Blind::Reflect(eng::TypeBuilder<Blind>& t) { t.Field("BlindEffectPrefab", &Blind::BlindEffectPrefab); }

ENG_REGISTER(Blind, StatusEffect)

}  // namespace game
