#include "game/combat/DefUp.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"

namespace game {

void DefUp::Awake() {
    BuffDebuff::Awake();
    StatusType = StatusEffectType::DefUp;
    _oneTimeEffect = true;
}

void DefUp::ApplyEffect() {
    int& stat = _statusOwner->CurrentCharacterStatus.Defense;
    _characterDefense = stat;
    stat += ShareOf(stat);
}

void DefUp::OnFinish() {
    // The saved value comes back whatever else changed the stat meanwhile.
    if (_hasApplied && _statusOwner) _statusOwner->CurrentCharacterStatus.Defense = _characterDefense;
    BuffDebuff::OnFinish();
}

void DefUp::Reflect(eng::TypeBuilder<DefUp>&) {}

ENG_REGISTER(DefUp, BuffDebuff)

}  // namespace game
