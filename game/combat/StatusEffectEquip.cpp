#include "game/combat/StatusEffectEquip.h"

#include <algorithm>

#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/core/DataManager.h"
#include "game/progression/ConsumableManager.h"

namespace game {

void StatusEffectEquip::Awake() {
    const Character* owner = GetComponent<Character>();
    if (!owner || owner->CharacterType != CharacterTypes::Player) return;
    if (DataManager* data = DataManager::TryGetInstance()) ResistStatusList = data->ActivePlayerData.ResistanceList;
    ConsumableManager* consumables = ConsumableManager::TryGetInstance();
    if (!consumables) return;
    const std::pair<ConsumableType, StatusEffectType> antidotes[] = {
        {ConsumableType::AntiPoison, StatusEffectType::Poison}, {ConsumableType::AntiFreeze, StatusEffectType::Freeze},
        {ConsumableType::AntiBurn, StatusEffectType::Burn},     {ConsumableType::AntiBlind, StatusEffectType::Blind},
        {ConsumableType::AntiConfuse, StatusEffectType::Confuse}};
    for (const auto& [consumable, status] : antidotes) {
        if (consumables->IsUseItem(consumable) &&
            std::find(ResistStatusList.begin(), ResistStatusList.end(), status) == ResistStatusList.end()) {
            ResistStatusList.push_back(status);
        }
    }
}

void StatusEffectEquip::ApplyStatusOnHit(StatusEffectEquip*, bool) {}

void StatusEffectEquip::ApplyStatusOnThisCharacter(StatusEffectType, float, bool, bool, int) {}

void StatusEffectEquip::RemoveAllStatus() { ActiveStatusDict.clear(); }

void StatusEffectEquip::Reflect(eng::TypeBuilder<StatusEffectEquip>& t) {
    t.Field("ResistStatusList", &StatusEffectEquip::ResistStatusList);
}

ENG_REGISTER(StatusEffectEquip, eng::Behaviour)

}  // namespace game
