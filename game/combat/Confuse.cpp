/*
 * Confuse turns a fighter's aim or movement against it for as long as the effect lasts.
 * ApplyEffect branches on the owner: a player only has its speed negated, while others get wider
 * ability target masks, with the old ones saved. Update then drops the current target each time
 * Interval has passed, and OnFinish undoes whichever branch was taken before it hands over to the
 * base class.
 */
#include "game/combat/Confuse.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/combat/Ability.h"

namespace game {

void Confuse::Awake() {
    StatusEffect::Awake();
    StatusType = StatusEffectType::Confuse;
    _oneTimeEffect = true;
}

void Confuse::ApplyEffect() {
    if (OwnerIsPlayer()) {
        _statusOwner->CurrentCharacterStatus.Speed = -_statusOwner->CurrentCharacterStatus.Speed;
        return;
    }
    CharacterControllerBase* controller = OwnerController();
    UpdateBlindConfuseMask(OwnerHasEffect(StatusEffectType::Blind), true);
    const int both = LayerBit("Enemy") | LayerBit("Player");
    _enemyAbilityList.clear();
    _enemyAbilityTargetLayer.clear();
    // The two lists grow in step, so index i in one belongs to index i in the other. The old mask
    // is saved before the OR, since added bits can't be told from original ones later: 0100
    // widened by 0110 gives 0110, and only the saved 0100 leads back.
    for (Ability* ability : _statusOwner->gameObject().GetComponents<Ability>()) {
        _enemyAbilityList.emplace_back(ability);
        _enemyAbilityTargetLayer.push_back(ability->TargetLayerMask);
        ability->TargetLayerMask |= both;
    }
    if (controller) controller->RemoveTarget(false, false);
}

void Confuse::Update() {
    StatusEffect::Update();
    if (!_statusOwner || _hasFinished) return;
    _applyTimer += eng::Time::deltaTime();
    // The timer must exceed Interval, and the excess is dropped: with Interval 1.0 and frames of
    // 0.4, it fires at 1.2 and restarts from 0.
    if (_applyTimer <= Interval) return;
    _applyTimer = 0.0f;
    const CharacterTypes type = _statusOwner->CharacterType;
    if (type != CharacterTypes::Enemy && type != CharacterTypes::Clone && type != CharacterTypes::Boss) return;
    if (CharacterControllerBase* controller = OwnerController()) controller->RemoveTarget(false, false);
}

void Confuse::OnFinish() {
    if (_hasApplied && _statusOwner) {
        if (OwnerIsPlayer()) {
            float speed = FactoredNormalSpeed();
            // Speed is rebuilt from the normal value, not negated back, so a Freeze or Bind that
            // is still active has to be put in again here as zero.
            if (OwnerHasEffect(StatusEffectType::Freeze) || OwnerHasEffect(StatusEffectType::Bind)) speed *= 0.0f;
            _statusOwner->CurrentCharacterStatus.Speed = speed;
        } else if (CharacterControllerBase* controller = OwnerController()) {
            UpdateBlindConfuseMask(OwnerHasEffect(StatusEffectType::Blind), false);
            RestoreAbilityMasks();
            controller->RemoveTarget(false, true);
        }
    }
    _enemyAbilityList.clear();
    _enemyAbilityTargetLayer.clear();
    StatusEffect::OnFinish();
}

void Confuse::RestoreAbilityMasks() {
    // A bad entry is reported and skipped: the effect must still finish and leave the pool.
    for (size_t i = 0; i < _enemyAbilityList.size(); ++i) {
        Ability* ability = _enemyAbilityList[i].get();
        if (ability && i < _enemyAbilityTargetLayer.size()) {
            ability->TargetLayerMask = _enemyAbilityTargetLayer[i];
            continue;
        }
        eng::Log::Error("Confuse on '" + _statusOwner->gameObject().name + "': ability " + std::to_string(i) +
                        " gets no target mask back (it no longer exists or the saved masks are fewer); skipped.");
        eng::Log::Error(std::to_string(_enemyAbilityList.size()) + " " + std::to_string(_enemyAbilityTargetLayer.size()));
    }
}

void Confuse::Reflect(eng::TypeBuilder<Confuse>&) {}

ENG_REGISTER(Confuse, StatusEffect)

}  // namespace game
