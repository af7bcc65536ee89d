/*
 * Shows or hides its own object by comparing the owned count of the required item with its amount,
 * on each enable and whenever UpdateNotif is called.
 */
#include "game/progression/SlotLockNotif.h"

#include "game/core/DataManager.h"

namespace game {

void SlotLockNotif::OnEnable() {
    eng::Behaviour::OnEnable();
    UpdateNotif();
}

void SlotLockNotif::UpdateNotif() {
    const DataManager* data = DataManager::TryGetInstance();
    if (!data) return;
    const int owned = data->ActivePlayerData.GetItemOwn(RequireItem.UniqueId, RequireItem.Level);
    // Owning exactly the amount is enough: 3 of 3 shows it.
    gameObject().SetActive(owned >= RequireItem.Amount);
}

void SlotLockNotif::Reflect(eng::TypeBuilder<SlotLockNotif>& t) {
    t.Field("RequireItem", &SlotLockNotif::RequireItem).Method("UpdateNotif", &SlotLockNotif::UpdateNotif);
}

ENG_REGISTER(SlotLockNotif, eng::Behaviour)

}  // namespace game
