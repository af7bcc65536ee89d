/*
 * Keeps a text label equal to the number of units the player owns of one item at one level. The
 * label is recomputed when the component is enabled, when SetItem chooses another item and on each
 * data notice, and all three paths end in UpdateAmount.
 */
#include "game/progression/OwnAmount.h"

#include <string>

#include "game/core/DataManager.h"
#include "game/core/EntityDatabase.h"
#include "game/progression/OwnedUnits.h"

namespace game {

void OwnAmount::OnEnable() {
    eng::Behaviour::OnEnable();
    if (DataManager* data = DataManager::TryGetInstance()) data->OnDataUpdate.Add(this, &OwnAmount::OnDataUpdate);
    // Needed even without a change of item, as notices were not received while disabled.
    UpdateAmount();
}

void OwnAmount::OnDisable() {
    eng::Behaviour::OnDisable();
    if (DataManager* data = DataManager::TryGetInstance()) data->OnDataUpdate.Remove(this, &OwnAmount::OnDataUpdate);
}

void OwnAmount::SetItem(int uniqueId, int level) {
    _uniqueId = uniqueId;
    _level = level;
    UpdateAmount();
}

void OwnAmount::OnDataUpdate(PlayerData&) {
    UpdateAmount();
}

void OwnAmount::UpdateAmount() {
    if (!OwnAmountText) return;
    // A negative id means that no item is chosen, so the label is blank rather than 0.
    if (_uniqueId < 0) {
        OwnAmountText->SetText("");
        return;
    }
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    const bool known = database && database->HasItemData(_uniqueId);
    const CollectibleType kind = known ? database->GetItemType(_uniqueId) : CollectibleType::Others;
    if (ShowGeneralItemOnly && known && (kind == CollectibleType::Familiar || kind == CollectibleType::Rune)) {
        OwnAmountText->SetText("");
        return;
    }
    DataManager* data = DataManager::TryGetInstance();
    if (!data) return;
    const PlayerData& record = data->ActivePlayerData;
    // An item the database does not know is counted by its slots, like an ordinary item.
    const int owned = known && kind == CollectibleType::Material ? MaterialCount(record, _level)
                                                                 : record.GetItemOwn(_uniqueId, _level);
    OwnAmountText->SetText(std::to_string(owned));
}

// The two property setters only store their value; the label follows at the next UpdateAmount.
void OwnAmount::Reflect(eng::TypeBuilder<OwnAmount>& t) {
    t.Field("OwnAmountText", &OwnAmount::OwnAmountText)
        .Field("ShowGeneralItemOnly", &OwnAmount::ShowGeneralItemOnly)
        .Property("UniqueId", &OwnAmount::UniqueId, &OwnAmount::SetUniqueId)
        .Property("Level", &OwnAmount::Level, &OwnAmount::SetLevel)
        .Method("UpdateAmount", &OwnAmount::UpdateAmount);
}

ENG_REGISTER(OwnAmount, eng::Behaviour)

}  // namespace game
