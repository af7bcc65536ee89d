#include "game/progression/ConsumableManager.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/stages/StageReference.h"

namespace game {

void ConsumableManager::Awake() {
    Singleton<ConsumableManager>::Awake();
    BuildTable();
}

void ConsumableManager::BuildTable() {
    ConsumeItemUniqueId = StageReference::ConsumableUsedUniqueId;
    _consumableDict.clear();
    for (const ConsumableIdentity& identity : ConsumableIdentities) {
        _consumableDict.try_emplace(identity.UniqueId, identity);
    }
    _isUsingItem = _consumableDict.contains(ConsumeItemUniqueId);
}

bool ConsumableManager::IsUseItem(ConsumableType consume) {
    if (_consumableDict.empty()) BuildTable();
    if (_consumableDict.empty() || !_isUsingItem) return false;
    auto it = _consumableDict.find(ConsumeItemUniqueId);
    return it != _consumableDict.end() && it->second.Type == consume;
}

float ConsumableManager::GetEffectFactor() const {
    auto it = _consumableDict.find(ConsumeItemUniqueId);
    if (it == _consumableDict.end()) return 0.0f;
    const ConsumableIdentity& identity = it->second;
    switch (identity.Type) {
        case ConsumableType::MaxHPUp:
        case ConsumableType::UltimateUp:
        case ConsumableType::EmergencyHeal:
        case ConsumableType::LastChance:
            return static_cast<float>(identity.Effect) / 100.0f;
        default:
            return static_cast<float>(identity.Effect);
    }
}

void ConsumableManager::StopItemUse() { _isUsingItem = false; }

void ConsumableManager::Reflect(eng::TypeBuilder<ConsumableManager>& t) {
    t.Field("ConsumableIdentities", &ConsumableManager::ConsumableIdentities);
}

ENG_REGISTER(ConsumableManager, eng::Behaviour)

}  // namespace game
