/*
 * Decides whether the consumable handed over through StageReference works in this stage, and
 * applies two of its effects. Awake builds a lookup table from ConsumableIdentities and fixes two
 * flags: _owned, which lets Carried find the entry, and _isUsingItem, which says the effect still
 * runs. Start then shows the icon, so it needs the table from Awake. Queries go through IsUseItem
 * and GetEffectFactor, while the static functions find the instance themselves and fall back to no
 * effect when there is none. StopItemUse ends the use but leaves ownership set.
 */
#include "game/progression/ConsumableManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/characters/CharacterManager.h"
#include "game/core/DataManager.h"
#include "game/stages/StageReference.h"
#include "game/stages/StatusEffectUIHolder.h"
#include "game/stages/StatusUIController.h"

namespace game {

namespace {

// Matches by unique id alone, so one filled slot is enough. Empty slots are skipped, and without a
// DataManager nothing counts as held.
bool InventoryHolds(int uniqueId) {
    DataManager* data = DataManager::TryGetInstance();
    if (!data) return false;
    const auto& slots = data->ActivePlayerData.InventorySlotItemList;
    return std::any_of(slots.begin(), slots.end(),
                       [&](const auto& s) { return s && s->ItemInSlot && s->ItemInSlot->UniqueId == uniqueId; });
}

}  // namespace

void ConsumableManager::Awake() {
    Singleton<ConsumableManager>::Awake();
    BuildTable();
}

void ConsumableManager::OnEnable() { Singleton<ConsumableManager>::OnEnable(); }

void ConsumableManager::OnDisable() { Singleton<ConsumableManager>::OnDisable(); }

void ConsumableManager::Start() { UseItem(); }

// Starts from a cleared table, so it can run again. try_emplace keeps the entry already there, so
// a later definition with the same id is ignored.
void ConsumableManager::BuildTable() {
    ConsumeItemUniqueId = StageReference::ConsumableUsedUniqueId;
    _consumableDict.clear();
    for (const ConsumableIdentity& identity : ConsumableIdentities) {
        _consumableDict.try_emplace(identity.UniqueId, identity);
    }
    // Ownership is judged here once. A unit leaving the inventory afterwards changes nothing until
    // the table is built again.
    _owned = _consumableDict.contains(ConsumeItemUniqueId) && InventoryHolds(ConsumeItemUniqueId);
    _isUsingItem = _owned;
}

// The pointer leads into _consumableDict and is valid only until BuildTable clears it.
// _isUsingItem is not looked at, so the entry can still be found after the use has ended.
const ConsumableIdentity* ConsumableManager::Carried() const {
    if (!_owned) return nullptr;
    auto it = _consumableDict.find(ConsumeItemUniqueId);
    return it == _consumableDict.end() ? nullptr : &it->second;
}

bool ConsumableManager::IsUseItem(ConsumableType consume) {
    // A caller may ask before Awake has built the table, so it is built on demand. With no
    // definitions it stays empty and the answer is false. Once it has entries no rebuild happens
    // here, so a use ended by StopItemUse stays ended.
    if (_consumableDict.empty()) BuildTable();
    if (_consumableDict.empty() || !_isUsingItem) return false;
    const ConsumableIdentity* identity = Carried();
    return identity && identity->Type == consume;
}

// Callers check IsUseItem first, as OnPlayerHealthBar does: the factor stays the same after
// StopItemUse. An Effect of 25 gives 0.25 for EmergencyHeal but 25 for AntiPoison.
float ConsumableManager::GetEffectFactor() const {
    const ConsumableIdentity* identity = Carried();
    if (!identity) return 0.0f;
    switch (identity->Type) {
        case ConsumableType::MaxHPUp:
        case ConsumableType::UltimateUp:
        case ConsumableType::EmergencyHeal:
        case ConsumableType::LastChance:
            return static_cast<float>(identity->Effect) / 100.0f;
        default:
            return static_cast<float>(identity->Effect);
    }
}

// Looks for the status bars on the player's own object first, then among its children. Null means
// that the player, the bars or the row is absent, and both callers handle that.
StatusEffectUIHolder* ConsumableManager::PlayerStatusRow() const {
    CharacterManager* characters = CharacterManager::TryGetInstance();
    Character* player = characters ? characters->Player() : nullptr;
    if (!player) return nullptr;
    StatusUIController* bars = player->GetComponent<StatusUIController>();
    if (!bars) bars = player->gameObject().GetComponentInChildren<StatusUIController>(true);
    return bars ? bars->StatusEffectHolder.get() : nullptr;
}

void ConsumableManager::UseItem() {
    const ConsumableIdentity* identity = Carried();
    if (!identity) return;
    StatusEffectUIHolder* row = PlayerStatusRow();
    // A missing row costs only the icon: _isUsingItem is untouched, so the effect goes on.
    if (!row) {
        eng::Log::Warning("ConsumableManager on '" + gameObject().name + "' finds no status icon row on the knight; " +
                          ConsumableTypeName(identity->Type) + " is in use without its icon");
        return;
    }
    row->AddStatus(ConsumableTypeName(identity->Type), identity->IconSprite.get());
}

// The flag falls before any early return, so the use ends even when no icon can be removed.
// Carried still finds the entry because _owned stays set, which gives the name the icon was added
// under.
void ConsumableManager::StopItemUse() {
    _isUsingItem = false;
    const ConsumableIdentity* identity = Carried();
    if (!identity) return;
    // The knight may be gone already (end of the stage); then there is no row to clear.
    if (StatusEffectUIHolder* row = PlayerStatusRow()) row->RemoveStatus(ConsumableTypeName(identity->Type));
}

// Double gold returns before the consumable is checked, so the two bonuses never multiply. A drop
// of 10 becomes 20 under double gold, 15 with DamageCap alone and 10 with neither.
int ConsumableManager::MoneyDropAmount(int amount, bool doubleGold) {
    if (doubleGold) return amount * 2;
    ConsumableManager* consumables = TryGetInstance();
    if (!consumables || !consumables->IsUseItem(ConsumableType::DamageCap)) return amount;
    return eng::Mathf::RoundToInt(static_cast<float>(amount) * 1.5f);
}

// An empty bar is left out, so this heal does not answer a bar at zero. With an Effect of 30 and a
// MaxHealth of 200, the heal is 0.3 * 200 = 60.
void ConsumableManager::OnPlayerHealthBar(float barValue, float limit) {
    if (barValue <= 0.0f || barValue > limit) return;
    ConsumableManager* consumables = TryGetInstance();
    if (!consumables || !consumables->IsUseItem(ConsumableType::EmergencyHeal)) return;
    CharacterManager* characters = CharacterManager::TryGetInstance();
    Character* player = characters ? characters->Player() : nullptr;
    // Leaving here, before StopItemUse, keeps the consumable unspent when there is nobody to heal.
    if (!player || !player->CharacterController) return;
    const int heal = eng::Mathf::RoundToInt(consumables->GetEffectFactor() *
                                            static_cast<float>(player->CurrentCharacterStatus.MaxHealth));
    // Used up before the heal: the heal moves the bar, whose event comes back here.
    consumables->StopItemUse();
    player->CharacterController->OnGetHeal(heal);
}

// UseItem and StopItemUse both name the icon with this text, so it must give the same result for
// the same type. A value outside the listed types falls through to its number as text.
std::string ConsumableManager::ConsumableTypeName(ConsumableType type) {
    switch (type) {
        case ConsumableType::MaxHPUp: return "MaxHPUp";
        case ConsumableType::UltimateMax: return "UltimateMax";
        case ConsumableType::UltimateUp: return "UltimateUp";
        case ConsumableType::EmergencyHeal: return "EmergencyHeal";
        case ConsumableType::LockSoulEssence: return "LockSoulEssence";
        case ConsumableType::LastChance: return "LastChance";
        case ConsumableType::AntiPoison: return "AntiPoison";
        case ConsumableType::AntiFreeze: return "AntiFreeze";
        case ConsumableType::AntiBurn: return "AntiBurn";
        case ConsumableType::AntiBlind: return "AntiBlind";
        case ConsumableType::AntiConfuse: return "AntiConfuse";
        case ConsumableType::DamageCap: return "DamageCap";
    }
    return std::to_string(static_cast<int>(type));
}

// ConsumeItemUniqueId is not registered; BuildTable overwrites it from StageReference.
void ConsumableManager::Reflect(eng::TypeBuilder<ConsumableManager>& t) {
    t.Field("ConsumableIdentities", &ConsumableManager::ConsumableIdentities);
}

ENG_REGISTER(ConsumableManager, eng::Behaviour)

}  // namespace game
