/*
 * Connects a fighter's ability to a separate ultimate object, which it makes at set-up and
 * destroys with itself. UseAbility starts the freeze through EarlyProcess, and AfterUseAbility
 * later has the same attack play its sequence. Without an UltimateAttack on that object, using the
 * ability does no more than the base steps and the item check.
 */
#include "game/combat/UltimateAbility.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/core/DataManager.h"
#include "game/combat/UltimateAttack.h"
#include "game/combat/UltimateMessage.h"
#include "game/progression/ConsumableManager.h"

namespace game {

void UltimateAbility::Initialize() {
    Ability::Initialize();
    // The object and the rune bonus belong to the first set-up only.
    if (_madeInstance || !UltimatePrefab) return;
    // Set before the instantiation, so a failed one is not tried again, while a call without a
    // prefab leaves a later one free to do the set-up.
    _madeInstance = true;
    eng::GameObject* instance = eng::Instantiate(*UltimatePrefab);
    if (!instance) return;
    _ultimateInstance = instance;
    if (auto* message = instance->GetComponentInChildren<UltimateMessage>(true)) {
        message->Owner = Owner();
        message->SkillValue = SkillValue;
        message->TargetLayer = TargetLayerMask;
    }
    instance->name = "Ultimate - " + gameObject().name;
    _ultimateAttack = instance->GetComponentInChildren<UltimateAttack>(true);
    if (_ultimateAttack) _ultimateAttack->SetUltimate(*this);
    const Character* owner = Owner();
    DataManager* data = DataManager::TryGetInstance();
    if (owner && owner->CharacterType == CharacterTypes::Player && data) {
        // Comes after the message took its copy: with a value of 2 and a bonus of 0.5 the message
        // keeps 2 and the ability has 2.5.
        SkillValue += data->ActivePlayerData.RuneEquipStatus.UltimateBonusValue;
    }
}

void UltimateAbility::AfterUseAbility() {
    Ability::AfterUseAbility();
    if (_ultimateAttack) _ultimateAttack->UseUltimate(TargetLayerMask);
}

void UltimateAbility::UseAbility() {
    Ability::UseAbility();
    const Character* owner = Owner();
    if (owner && owner->CharacterType == CharacterTypes::Player) {
        ConsumableManager* consumables = ConsumableManager::TryGetInstance();
        if (consumables && consumables->IsUseItem(ConsumableType::UltimateMax)) consumables->StopItemUse();
    }
    if (_ultimateAttack) _ultimateAttack->EarlyProcess();
}

void UltimateAbility::OnDestroy() {
    if (_ultimateInstance) eng::Destroy(_ultimateInstance);
}

void UltimateAbility::Reflect(eng::TypeBuilder<UltimateAbility>& t) {
    t.Field("UltimatePrefab", &UltimateAbility::UltimatePrefab);
}

ENG_REGISTER(UltimateAbility, Ability)

}  // namespace game
