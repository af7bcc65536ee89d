/*
 * Turns each application of the effect into a knockback through the owner's controller, with the
 * direction taken from the facing at that moment.
 */
#include "game/combat/Paralyze.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"

namespace game {

void Paralyze::Awake() {
    StatusEffect::Awake();
    // The constructor sets this too, so the type is known before Awake and holds after the base
    // Awake.
    StatusType = StatusEffectType::Paralyze;
}

void Paralyze::ApplyEffect() {
    CharacterControllerBase* controller = OwnerController();
    if (!controller) return;
    // A fighter facing right is pushed left; any other facing pushes right.
    const auto direction = _statusOwner->CurrentFacing() == CharacterFacing::Right ? DamageArea::ForceDirection::Left
                                                                                   : DamageArea::ForceDirection::Right;
    controller->KnockbackCharacter(EffectForce, direction);
}

void Paralyze::Reflect(eng::TypeBuilder<Paralyze>& t) { t.Field("EffectForce", &Paralyze::EffectForce); }

ENG_REGISTER(Paralyze, StatusEffect)

}  // namespace game
