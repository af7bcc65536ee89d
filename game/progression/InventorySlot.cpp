/*
 * Binding a button copies the slot, adds a click action for each manager present at that moment,
 * then draws the item's icon and the equipped mark from the player record. The actions capture the
 * slot id by value, so changing Content later does not redirect a click. Their connections are
 * kept in _clickActions, which lets a new bind take back the old ones. Icon and mark are set only
 * while binding, so a later change in the record needs another bind or a direct update of the
 * widget.
 */
#include "game/progression/InventorySlot.h"

#include <algorithm>

#include "game/audio_ui/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/EntityDatabase.h"
#include "game/core/IconLoader.h"
#include "game/progression/CharacterEquipmentUI.h"
#include "game/progression/FamiliarUpgrader.h"
#include "game/progression/InventoryManager.h"

namespace game {

void InventorySlot::Awake() {
    _slotButton = GetComponent<eng::Button>();
}

void InventorySlot::OnDestroy() {
    // Clears the button's listeners as a whole, while RemoveClickActions goes by the recorded
    // connections and leaves listeners added elsewhere in place.
    if (_slotButton) _slotButton->onClick.RemoveAllListeners();
    _clickActions.clear();
}

void InventorySlot::RemoveClickActions() {
    if (_slotButton) {
        for (const auto& action : _clickActions) _slotButton->onClick.RemoveListener(action);
    }
    _clickActions.clear();
}

void InventorySlot::InitializeSlot(const ItemSlot& slot) {
    RemoveClickActions();
    Content = slot;
    // RemoveClickActions has to come first, while _slotButton is still the button the recorded
    // connections belong to. Fetching the button here as well lets a slot be bound before Awake
    // has run.
    _slotButton = GetComponent<eng::Button>();
    const int slotId = slot.SlotId;
    if (_slotButton) {
        // The managers are looked up again at click time: they may come and go meanwhile.
        if (InventoryManager::TryGetInstance()) {
            // The action captures its own reference to the icon instead of this object, and tests
            // it again on each click.
            eng::Ref<eng::Image> icon = Icon;
            _clickActions.push_back(_slotButton->onClick.AddListener([slotId, icon] {
                InventoryManager* inventory = InventoryManager::TryGetInstance();
                if (!inventory) return;
                inventory->SelectInventSlot(slotId);
                if (inventory->EquipmentUI && icon) inventory->EquipmentUI->UpdateSelectedIcon(icon.get());
            }));
        }
        if (FamiliarUpgrader::TryGetInstance()) {
            _clickActions.push_back(_slotButton->onClick.AddListener([slotId] {
                if (FamiliarUpgrader* upgrader = FamiliarUpgrader::TryGetInstance()) upgrader->SelectFamiliar(slotId);
            }));
        }
    }

    IconLoader* icons = IconLoader::TryGetInstance();
    if (!icons) return;
    if (slot.ItemInSlot) {
        EntityDatabase* database = EntityDatabase::TryGetInstance();
        if (database && Icon) {
            const int uniqueId = slot.ItemInSlot->UniqueId;
            const auto bundle = database->GetItemIconBundleName(uniqueId);
            const auto name = database->GetItemIconName(uniqueId);
            if (icons->HasIcon(bundle, name)) Icon->SetSprite(icons->LoadIcon(bundle, name));
        }
    }
    DataManager* data = DataManager::TryGetInstance();
    if (EquippedIndicator && data) {
        const PlayerData& record = data->ActivePlayerData;
        const auto& ids = record.EquipSlotValIdList;
        // Rune slots and the familiar are stored apart but both hold slot ids: with runes {4, 9}
        // and familiar 2, the buttons of slots 2, 4 and 9 show the mark.
        const bool equipped =
            std::find(ids.begin(), ids.end(), slotId) != ids.end() || slotId == record.EquippedFamiliarId;
        EquippedIndicator->SetActive(equipped);
    }
}

void InventorySlot::PlayClickSound() {
    AudioManager::PlayIfPresent("Click");
}

void InventorySlot::Reflect(eng::TypeBuilder<InventorySlot>& t) {
    t.Field("Icon", &InventorySlot::Icon)
        .Field("EquippedIndicator", &InventorySlot::EquippedIndicator)
        .Field("_slotButton", &InventorySlot::_slotButton)
        .Method("PlayClickSound", &InventorySlot::PlayClickSound);
}

ENG_REGISTER(InventorySlot, eng::Behaviour)

}  // namespace game
