/*
 * Keeps the owner's Strength as it stands, adds ShareOf of it, and writes the kept number back at
 * the finish if the effect was applied.
 */
#include "game/combat/AtkUp.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"

namespace game {

void AtkUp::Awake() {
    BuffDebuff::Awake();
    StatusType = StatusEffectType::AtkUp;
    _oneTimeEffect = true;
}

void AtkUp::ApplyEffect() {
    int& stat = _statusOwner->CurrentCharacterStatus.Strength;
    // Saved before the addition: if ShareOf(40) gives 10, the stat becomes 50 and 40 is kept.
    _characterStrength = stat;
    stat += ShareOf(stat);
}

void AtkUp::OnFinish() {
    // The saved value comes back whatever else changed the stat meanwhile.
    if (_hasApplied && _statusOwner) _statusOwner->CurrentCharacterStatus.Strength = _characterStrength;
    BuffDebuff::OnFinish();
}

void AtkUp::Reflect(eng::TypeBuilder<AtkUp>&) {}

ENG_REGISTER(AtkUp, BuffDebuff)

}  // namespace game
