/*
 * Takes a share of the owner's Defense once, keeps the earlier value, and writes that value back
 * at the finish if the effect was applied.
 */
#include "game/combat/DefDown.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"

namespace game {

void DefDown::Awake() {
    BuffDebuff::Awake();
    StatusType = StatusEffectType::DefDown;
    _oneTimeEffect = true;
}

void DefDown::ApplyEffect() {
    int& stat = _statusOwner->CurrentCharacterStatus.Defense;
    // Saved before the subtraction, since a later save would make the finish restore the lowered
    // value.
    _characterDefense = stat;
    stat -= ShareOf(stat);
}

void DefDown::OnFinish() {
    // The saved value comes back whatever else changed the stat meanwhile.
    if (_hasApplied && _statusOwner) _statusOwner->CurrentCharacterStatus.Defense = _characterDefense;
    BuffDebuff::OnFinish();
}

void DefDown::Reflect(eng::TypeBuilder<DefDown>&) {}

ENG_REGISTER(DefDown, BuffDebuff)

}  // namespace game
