#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/CollectibleItem.h"
#include "game/core/CollectibleType.h"
#include "game/core/RuneItemLookup.h"
#include "game/core/Singleton.h"
#include "game/progression/Rune.h"

namespace game {

class CharacterEquipment;
class CharacterEquipmentUI;

// The equipment screen's controller. Here: the rune table and its index, rune numbers,
// and the item lookup document "Item LookUp" with its query.
class InventoryManager : public Singleton<InventoryManager> {
public:
    bool IsTutorial = false;
    // The rune table; unique ids are expected to be distinct.
    std::vector<eng::AssetRef<RuneItemLookup>> RuneItemsLookup;
    eng::Ref<CharacterEquipment> Equipment;
    // The bundle holding the text asset "Item LookUp".
    std::string ItemDatabaseAssetBundleName;
    int SelectedInventSlot = -1;
    eng::Ref<CharacterEquipmentUI> EquipmentUI;
    int RuneRarityThreshold = 2;
    int FamiliarRarityThreshold = 1;

    void Awake() override;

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

    // An item button was pressed (its slot id); -1 clears the selection.
    void SelectInventSlot(int slot);

    const std::optional<nlohmann::json>& itemDatabaseDocument() const { return _itemDatabaseDocument; }

    static void Reflect(eng::TypeBuilder<InventoryManager>& t);

private:
    void BuildRuneLookupIndex();
    RuneItemLookup* FindRune(int uniqueId) const;

    std::unordered_map<int, int> _runeLookupIndex;
    std::optional<nlohmann::json> _itemDatabaseDocument;
    Rune _tempRune;
};

}  // namespace game
