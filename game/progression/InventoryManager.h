#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CollectibleItem.h"
#include "game/core/CollectibleType.h"
#include "game/core/ItemPack.h"
#include "game/core/ItemSlot.h"
#include "game/core/RuneItemLookup.h"
#include "game/core/Singleton.h"
#include "game/core/StatusEffectInEquipment.h"
#include "game/core/StatusEffectType.h"
#include "game/core/WeaponStatus.h"
#include "game/progression/ItemInShopData.h"
#include "game/progression/Rune.h"

namespace game {

class CharacterEquipment;
class CharacterEquipmentUI;
class InventorySlot;

// The equipment screen: one item button per owned inventory slot, runes equipped into
// numbered rune slots, one Radoro Vud, selling, and the write-back into the save record
// when the screen closes. It also answers rune numbers and the item lookup document.
//
// A visit is one load (on enable) to one clean-up (on disable). The write-back runs on
// disable and on quit, only while a load is in effect, and gives the same result each time.
// It reads only what the screen keeps itself (each button's slot, the last totals), since
// when the scene unloads the buttons and the totals may be destroyed before this screen.
class InventoryManager : public Singleton<InventoryManager> {
public:
    bool IsTutorial = false;
    // The rune table; unique ids are expected to be distinct.
    std::vector<eng::AssetRef<RuneItemLookup>> RuneItemsLookup;
    // Shop catalogue entries: the sell prices.
    std::vector<eng::AssetRef<ItemInShopData>> ItemShopDataList;
    eng::Ref<CharacterEquipment> Equipment;
    eng::AssetRef<InventorySlot> SlotPrefab;
    eng::Ref<eng::RectTransform> InventoryContent;
    // The bundle holding the text asset "Item LookUp".
    std::string ItemDatabaseAssetBundleName;
    int SelectedInventSlot = -1;
    int SelectedEquipmentSlot = -1;
    int DefaultSelectedEquipSlot = 0;
    eng::Ref<eng::Button> EquipButton;
    eng::Ref<eng::Button> UnequipButton;
    eng::Ref<eng::Button> RemoveButton;
    eng::Ref<CharacterEquipmentUI> EquipmentUI;
    eng::AssetRef<eng::Sprite> GoldIcon;
    eng::Ref<eng::Image> SelectedInventorySlotGlow;
    int RuneRarityThreshold = 2;
    int FamiliarRarityThreshold = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

    CollectibleType ShowType() const { return _showType; }
    void SetShowType(CollectibleType type);

    // --- Button actions
    void SelectEquipSlot(int slot);
    void SelectFamiliarSlot();
    // An item button was pressed (its slot id); -1 clears the selection.
    void SelectInventSlot(int slot);
    void EquipItem();
    void UnequipItem();
    // Asks before selling; an item without a sell price is not offered.
    void RemoveItem();
    void SellItem();
    void ReturnToHome();

    // --- Calls from the slot locks and the shop
    // Items spent on a slot unlock during this visit: the write-back leaves that many units
    // of that id (and level, when 0 or more) out of the rebuilt inventory.
    void UseRuneShard(const ItemPack& spent);
    // -1 when the catalogue has no entry for the id, or the entry no variant of the level.
    int GetSellPrice(int itemUniqueId, int level, int id) const;

    // --- Rune numbers and the lookup document
    // Position of the item's unique id in RuneItemsLookup; -1 when it is not there.
    int GetRuneLookupIndex(const CollectibleItem& item) const;
    // The rune's numbers at its level and variant; twelve zeros for an id not in the table.
    Rune GetRuneInformation(const CollectibleItem& item) const;
    // Loads the lookup bundle and parses its "Item LookUp" into the document. A missing
    // bundle, asset, or a text that is not a JSON object leaves no document (warned).
    void ReadItemDatabaseDocument();
    // The entry at kind / item name / "Level L" / "Id v", or none. Names are matched as
    // member keys, so any character in an item name is safe.
    const nlohmann::json* GetItemInformation(CollectibleType itemType, const std::string& itemName, int level,
                                             int id) const;
    // The numbers of a lookup entry; twelve zeros, with a warning, without one.
    Rune LookupEntryToRune(const nlohmann::json* entry);

    // --- State, for the screen's widgets and tests
    const std::optional<nlohmann::json>& itemDatabaseDocument() const { return _itemDatabaseDocument; }
    // The buttons by slot id, in the order they were added.
    const std::vector<std::pair<int, eng::Ref<InventorySlot>>>& inventoryItemDict() const { return _inventoryItemDict; }
    // Rune slot number -> slot id of its rune, in the order the entries were made.
    const std::vector<std::pair<int, int>>& inventSlotId() const { return _inventSlotId; }
    int equippedFamiliarId() const { return _equippedFamiliarId; }
    int usedRuneShard() const { return _usedRuneShard; }
    bool loadInEffect() const { return _loadInEffect; }
    InventorySlot* FindButton(int slotId) const;

    static void Reflect(eng::TypeBuilder<InventoryManager>& t);

private:
    void BuildRuneLookupIndex();
    RuneItemLookup* FindRune(int uniqueId) const;

    void LoadItemDatabase();
    void LoadItemDatabaseTutorial();
    InventorySlot* BuildButton(const ItemSlot& slot);
    void ReplaySavedRunes(const std::vector<int>& keys, const std::vector<int>& values);
    void OrderButtons();
    void FilterByType();
    void UpdateButton();
    void PreviewStatusChange();
    void OnExitScene();
    void CleanUp();
    // Copies the equipment totals and effect lists; after every change, once the bonuses
    // and the panel have had theirs.
    void KeepTotals();

    bool ItemSelected() const;
    // The slot id of the rune in a rune slot; -1 for an empty slot.
    int RuneInSlot(int slot) const;
    bool InAnyRuneSlot(int slotId) const;
    // The selected rune slot, or the default one when none is selected.
    int EquipSlotOrDefault();
    void TakeRuneOut(int slot, InventorySlot* button);
    void SetEquipped(InventorySlot* button, bool equipped);
    void HideHighlight();
    eng::Sprite* FrameOf(const InventorySlot& button) const;
    eng::Color FrameColorOf(const InventorySlot& button) const;
    eng::Sprite* IconOf(const InventorySlot& button) const;
    std::string LevelDescriptionOf(const CollectibleItem& item) const;
    static void ShowButton(eng::Button* button, bool shown);

    CollectibleType _showType = CollectibleType::Familiar;
    std::unordered_map<int, int> _runeLookupIndex;
    std::vector<std::pair<int, eng::Ref<InventorySlot>>> _inventoryItemDict;
    std::vector<ItemSlot> _inventoryItemSlots;  // the slot of each button, at the same position
    int _equippedFamiliarId = -1;
    std::optional<nlohmann::json> _itemDatabaseDocument;
    std::vector<std::pair<int, int>> _inventSlotId;
    Rune _tempRune;
    eng::Ref<eng::GameObject> _tempSlot;
    int _usedRuneShard = 0;
    std::vector<ItemPack> _spentItems;
    bool _loadInEffect = false;
    bool _hasTotals = false;
    WeaponStatus _keptTotals;
    std::vector<StatusEffectInEquipment> _keptStatusEffects;
    std::vector<StatusEffectType> _keptResistances;
};

}  // namespace game
