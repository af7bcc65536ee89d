/*
 * Cure does its work once, in ApplyEffect, by asking the owner's status holder to remove the
 * active effects that are not on a short keep list.
 */
#include "game/combat/Cure.h"

#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "game/combat/StatusEffectEquip.h"

namespace game {

void Cure::Awake() {
    StatusEffect::Awake();
    StatusType = StatusEffectType::Cure;
    _oneTimeEffect = true;
}

void Cure::ApplyEffect() {
    StatusEffectEquip* holder = OwnerHolder();
    if (!holder) return;
    // Each removal changes the table, so walk a copy of its keys.
    std::vector<StatusEffectType> active;
    for (const auto& [type, effect] : holder->ActiveStatusDict) active.push_back(type);
    for (StatusEffectType type : active) {
        // Cure is on the keep list so that it does not remove itself in mid-run. With Blind, AtkUp
        // and Cure active, only Blind is removed.
        if (type == StatusEffectType::AtkUp || type == StatusEffectType::DefUp || type == StatusEffectType::Cure ||
            type == StatusEffectType::Invincibility) {
            continue;
        }
        holder->RemoveStatus(type);
    }
}

void Cure::Reflect(eng::TypeBuilder<Cure>&) {}

ENG_REGISTER(Cure, StatusEffect)

}  // namespace game
