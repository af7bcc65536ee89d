/*
 * Lowers its owner's Strength while the effect runs: ApplyEffect saves the value and takes off a
 * share, and OnFinish writes it back.
 */
#include "game/combat/AtkDown.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"

namespace game {

void AtkDown::Awake() {
    BuffDebuff::Awake();
    StatusType = StatusEffectType::AtkDown;
    _oneTimeEffect = true;
}

void AtkDown::ApplyEffect() {
    int& stat = _statusOwner->CurrentCharacterStatus.Strength;
    // Saved before the cut: from 100 with a share of 20, the stat runs at 80 and returns to 100.
    _characterStrength = stat;
    stat -= ShareOf(stat);
}

void AtkDown::OnFinish() {
    // The saved value comes back whatever else changed the stat meanwhile.
    if (_hasApplied && _statusOwner) _statusOwner->CurrentCharacterStatus.Strength = _characterStrength;
    BuffDebuff::OnFinish();
}

void AtkDown::Reflect(eng::TypeBuilder<AtkDown>&) {}

ENG_REGISTER(AtkDown, BuffDebuff)

}  // namespace game
