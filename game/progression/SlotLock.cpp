/*
 * Sells the opening of one rune slot for a number of items and hides the lock once it is paid for.
 * OnEnable either finds the slot already open or loads the price icon. UnlockSlot then reports how
 * many units are owned or asks a yes/no question, and the yes runs ProceedUnlock, which pays and
 * records the slot. The active player data is the shared state: Owned reads it, ProceedUnlock
 * changes it, and the next OnEnable looks for the slot id in it.
 */
#include "game/progression/SlotLock.h"

#include <algorithm>
#include <string>

#include "engine/platform/Localization.h"
#include "game/audio_ui/AudioManager.h"
#include "game/audio_ui/ModalWindowManager.h"
#include "game/core/DataManager.h"
#include "game/core/EntityDatabase.h"
#include "game/core/IconLoader.h"
#include "game/progression/InventoryManager.h"

namespace game {

void SlotLock::OnEnable() {
    eng::Behaviour::OnEnable();
    if (DataManager* data = DataManager::TryGetInstance()) {
        const auto& unlocked = data->ActivePlayerData.UnlockedSlotList;
        // The slot was opened earlier. The badge is reached through its own reference, so it is
        // hidden separately before the lock switches itself off.
        if (std::find(unlocked.begin(), unlocked.end(), SlotLockId) != unlocked.end()) {
            if (SlotNotif) SlotNotif->SetActive(false);
            gameObject().SetActive(false);
            return;
        }
    }
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    if (!database || !database->HasItemData(RequireItem.UniqueId)) return;
    IconLoader* icons = IconLoader::TryGetInstance();
    if (!icons) return;
    const auto bundle = database->GetItemIconBundleName(RequireItem.UniqueId);
    const auto name = database->GetItemIconName(RequireItem.UniqueId);
    // HasIcon is asked first, so an item without an icon leaves the sprite null on the first
    // enable, and the dialogs are given that null.
    if (icons->HasIcon(bundle, name)) _requireItemSprite = icons->LoadIcon(bundle, name);
}

// Asks for the count by id and level, the same pair ProceedUnlock removes by. Without a
// DataManager it is 0, so a positive price reads as unpaid.
int SlotLock::Owned() const {
    const DataManager* data = DataManager::TryGetInstance();
    return data ? data->ActivePlayerData.GetItemOwn(RequireItem.UniqueId, RequireItem.Level) : 0;
}

void SlotLock::UnlockSlot() {
    if (!DataManager::TryGetInstance() || !EntityDatabase::TryGetInstance()) return;
    ModalWindowManager* windows = ModalWindowManager::TryGetInstance();
    if (!windows) {
        eng::Log::Warning("No ModalWindowManager for the slot lock '" + gameObject().name +
                          "'; the slot cannot be unlocked without one");
        return;
    }
    const int owned = Owned();
    const bool indonesian = eng::Localization::CurrentLanguage() == "Indonesian";
    // With a price of 3 and 2 owned, the dialog states 2 and offers only Ok; from 3 up, the
    // question below is asked.
    if (owned < RequireItem.Amount) {
        windows->Message(indonesian ? "Slot Terkunci" : "Slot Locked",
                         (indonesian ? "Kamu membutuhkan barang berikut ini untuk membuka slot.\n Kamu punya : "
                                     : "You need the following item(s) to unlock this slot.\n You have : ") +
                             std::to_string(owned),
                         nullptr, nullptr, nullptr, ModalWindowType::Ok, true, _requireItemSprite.get(),
                         RequireItem.Amount, nullptr, true);
        return;
    }
    // The answer may come after the lock is destroyed, so the callback keeps a Ref and tests it
    // instead of using this.
    eng::Ref<SlotLock> self(this);
    windows->Message(indonesian ? "Buka Slot" : "Unlock Slot",
                     indonesian ? "Kamu membutuhkan barang berikut ini untuk membuka slot.\n Apakah kamu ingin membuka "
                                  "slot ini?"
                                : "You need the following item(s) to unlock this slot.\n Do you want to unlock this "
                                  "slot?",
                     [self] {
                         if (self) self->ProceedUnlock();
                     },
                     nullptr, nullptr, ModalWindowType::YesNo, true, _requireItemSprite.get(), RequireItem.Amount,
                     nullptr, true);
}

void SlotLock::ProceedUnlock() {
    DataManager* data = DataManager::TryGetInstance();
    // The count is checked before the first removal, so a price that is only partly covered takes
    // nothing.
    if (!data || Owned() < RequireItem.Amount) return;
    PlayerData& record = data->ActivePlayerData;
    // Units go one per call: an Amount of 3 makes three removals.
    for (int i = 0; i < RequireItem.Amount; ++i) record.RemoveItemByUniqueId(RequireItem.UniqueId, RequireItem.Level);
    record.UnlockedSlotList.push_back(SlotLockId);
    // The screen rebuilds the inventory from its buttons when it closes: it must leave
    // out exactly what was spent here.
    if (InventoryManager* inventory = InventoryManager::TryGetInstance()) inventory->UseRuneShard(RequireItem);
    // Listeners run after the payment and the slot id are recorded, so they already find the slot
    // open in the player data.
    OnUnlockSlot.Invoke();
    if (SlotNotif) SlotNotif->SetActive(false);
    AudioManager::PlayIfPresent("Orb Level Up");
    gameObject().SetActive(false);
}

void SlotLock::Reflect(eng::TypeBuilder<SlotLock>& t) {
    t.Field("RequireItem", &SlotLock::RequireItem)
        .Field("SlotLockId", &SlotLock::SlotLockId)
        .Field("SlotNotif", &SlotLock::SlotNotif)
        .Field("OnUnlockSlot", &SlotLock::OnUnlockSlot)
        .Method("UnlockSlot", &SlotLock::UnlockSlot)
        .Method("ProceedUnlock", &SlotLock::ProceedUnlock);
}

ENG_REGISTER(SlotLock, eng::Behaviour)

}  // namespace game
