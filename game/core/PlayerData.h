#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/core/CollectibleItem.h"
#include "game/core/CollectibleType.h"
#include "game/core/ItemPack.h"
#include "game/core/ItemSlot.h"
#include "game/core/QuestProgress.h"
#include "game/core/QuestStatus.h"
#include "game/core/StageProgress.h"
#include "game/core/StatusEffectInEquipment.h"
#include "game/core/StatusEffectType.h"
#include "game/core/WeaponStatus.h"

namespace game {

// The whole saved game. Every public member is a JSON key of the same name, written in
// the order declared here; _lastInventoryIndex is never saved.
//
// Inventory slots are shared objects: screens may keep a slot, and RemoveItem finds it by
// identity. Copying a PlayerData therefore shares its slots.
class PlayerData {
public:
    float PlayTime = 0.0f;
    int StoryVersionCode = 4;
    int StoryProgression = 0;
    int KnightRank = 1;
    int RankPoint = 0;
    std::vector<std::shared_ptr<ItemSlot>> InventorySlotItemList;
    std::vector<ItemPack> ItemStockList;
    int MaxSlotAmount = 25;
    int MaterialAmount = 0;
    int MaterialRareAmount = 0;
    int MaterialSuperRareAmount = 0;
    int FamiliarAmount = 0;
    int RuneAmount = 0;
    int ArmorLevel = 1;
    int ArmorExp = 0;
    WeaponStatus EquipmentStatus;
    WeaponStatus RuneEquipStatus;
    std::vector<StatusEffectInEquipment> StatusEffectList;
    std::vector<StatusEffectType> ResistanceList;

private:
    int _lastInventoryIndex = 0;

public:
    std::vector<int> EquipSlotKeyIdList;
    std::vector<int> EquipSlotValIdList;
    int EquippedFamiliarId = -1;
    int Money = 0;
    std::vector<QuestProgress> QuestProgressList;
    std::vector<StageProgress> StageProgressList;
    float MusicVolume = 1.0f;
    float SfxVolume = 1.0f;
    std::vector<int> TutorialIdList;
    std::vector<int> UnlockedSlotList;

private:
    // The list length, last slot and highest id after the last add; a changed list rescans.
    struct RunningHighest {
        size_t count = 0;
        const ItemSlot* last = nullptr;
        int id = 0;
    };
    RunningHighest _highest;

public:

    // The highest slot id seen by the last AddItemToInventory of a non-material.
    int LastInventoryIndex() const { return _lastInventoryIndex; }

    // --- Inventory
    // Materials only raise their counter (levels 1, 2, 3); anything else gets a new slot
    // numbered one above the highest slot id, holding a copy of the item. Counters stop at
    // the largest int; with a slot id at the largest int the item is refused with a warning.
    void AddItemToInventory(const CollectibleItem& itemToAdd, CollectibleType type);
    // Appends the given slot as it is (its SlotId kept); a null slot is ignored.
    void AddItemToInventory(std::shared_ptr<ItemSlot> item, CollectibleType type);
    void ClearInventory();
    // Removes that very slot object; warns when the inventory does not hold it.
    void RemoveItem(const std::shared_ptr<ItemSlot>& item, CollectibleType type);
    // Removes the most recently added unit with that id (and that level when level >= 0).
    void RemoveItemByUniqueId(int uniqueId, int level);
    // Null when no slot has that id or the first one holds no item.
    CollectibleItem* GetItemBySlotId(int slotId);
    const CollectibleItem* GetItemBySlotId(int slotId) const;
    bool HasItemAtSlotId(int slotId) const;
    int GetItemOwn(int itemUniqueId, int level) const;
    // Slot ids become list positions; equipment references follow their slots.
    void RenumateInventorySlotIndex();
    // Tier 0, 1, 2 selects the common, rare, super-rare counter; never below 0.
    void RemoveMaterial(int level, int amount);

    // --- Shop stock
    void AddNewItemStock(const ItemPack& pack);
    int GetItemStock(int itemUniqueId, int level, int id) const;  // -1 when none
    // Moves the entry to the end of the list with the new amount (0 at least).
    void UpdateItemStock(int itemUniqueId, int level, int id, int newStock);

    // --- Quests
    void AddNewQuestProgress(const std::string& questId, int requireAmount);
    int CheckQuestProgress(const std::string& questId) const;  // -1 when none
    QuestStatus CheckQuestStatus(const std::string& questId) const;
    void UpdateQuestProgress(const std::string& questId, int amountToAdd);
    void ChangeQuestProgress(const std::string& questId, int amount);
    void ClaimQuestReward(const std::string& questId);
    bool CheckClaimStatus(const std::string& questId) const;

    // --- Stages
    // Adds a record scored -1 for a stage never seen, and answers -1.
    int GetStageScore(int zone, int stageId, int codeId);
    // Never lowers a stored score.
    void UpdateStageScore(int zone, int stageId, int score, int codeId);
    // zoneId < 0 or codeId < 0 matches any.
    int GetRankSStageCount(int score, int zoneId, int codeId) const;

    // --- JSON
    std::string ToJson() const;
    // Nullopt when the text is not JSON or not an object; never throws.
    static std::optional<PlayerData> FromJson(std::string_view text);

private:
    // The highest slot id, from the running value while the list is unchanged since the last add.
    int HighestSlotId() const;
    QuestProgress* FindQuest(const std::string& questId);
    const QuestProgress* FindQuest(const std::string& questId) const;
    StageProgress* FindStage(int zone, int stageId, int codeId);
};

void to_json(nlohmann::json& j, const PlayerData& v);
void to_json(nlohmann::ordered_json& j, const PlayerData& v);
// Lists in the text replace the record's lists; inventory slots without an item are dropped.
void from_json(const nlohmann::json& j, PlayerData& v);
void from_json(const nlohmann::ordered_json& j, PlayerData& v);

}  // namespace game
