#include "game/core/PlayerData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/JsonField.h"

namespace game {
namespace {

constexpr std::string_view kMissingItem = "Inventory doesn't contain the item";

void LowerCounter(int& counter) { counter = counter - 1 < 0 ? 0 : counter - 1; }

void CountRemoved(PlayerData& data, CollectibleType type) {
    if (type == CollectibleType::Rune) LowerCounter(data.RuneAmount);
    if (type == CollectibleType::Familiar) LowerCounter(data.FamiliarAmount);
}

}  // namespace

// --- Inventory

void PlayerData::AddItemToInventory(const CollectibleItem& itemToAdd, CollectibleType type) {
    if (type == CollectibleType::Material) {
        switch (itemToAdd.Level) {
            case 1: MaterialAmount += 1; break;
            case 2: MaterialRareAmount += 1; break;
            case 3: MaterialSuperRareAmount += 1; break;
            default: break;
        }
        return;
    }
    if (type == CollectibleType::Rune) RuneAmount += 1;
    if (type == CollectibleType::Familiar) FamiliarAmount += 1;

    int highest = 0;
    bool any = false;
    for (const auto& slot : InventorySlotItemList) {
        if (!any || slot->SlotId > highest) highest = slot->SlotId;
        any = true;
    }
    _lastInventoryIndex = highest;

    auto slot = std::make_shared<ItemSlot>();
    slot->SlotId = highest + 1;
    slot->ItemInSlot = itemToAdd;
    InventorySlotItemList.push_back(std::move(slot));
}

void PlayerData::AddItemToInventory(std::shared_ptr<ItemSlot> item, CollectibleType type) {
    if (!item) return;
    if (type == CollectibleType::Rune) RuneAmount += 1;
    if (type == CollectibleType::Familiar) FamiliarAmount += 1;
    InventorySlotItemList.push_back(std::move(item));
}

void PlayerData::ClearInventory() {
    InventorySlotItemList.clear();
    FamiliarAmount = 0;
    RuneAmount = 0;
}

void PlayerData::RemoveItem(const std::shared_ptr<ItemSlot>& item, CollectibleType type) {
    auto it = item ? std::find(InventorySlotItemList.begin(), InventorySlotItemList.end(), item)
                   : InventorySlotItemList.end();
    if (it == InventorySlotItemList.end()) {
        eng::Log::Warning(kMissingItem);
        return;
    }
    CountRemoved(*this, type);
    InventorySlotItemList.erase(it);
}

void PlayerData::RemoveItemByUniqueId(int uniqueId, int level) {
    auto holds = [uniqueId](const std::shared_ptr<ItemSlot>& s) {
        return s->ItemInSlot && s->ItemInSlot->UniqueId == uniqueId;
    };
    if (std::none_of(InventorySlotItemList.begin(), InventorySlotItemList.end(), holds)) {
        eng::Log::Warning(kMissingItem);
        return;
    }
    // Newest first, so the most recently added matching unit goes.
    for (auto it = InventorySlotItemList.rbegin(); it != InventorySlotItemList.rend(); ++it) {
        if (!holds(*it) || (level >= 0 && (*it)->ItemInSlot->Level != level)) continue;
        CountRemoved(*this, (*it)->ItemInSlot->ItemType);
        InventorySlotItemList.erase(std::next(it).base());
        return;
    }
}

CollectibleItem* PlayerData::GetItemBySlotId(int slotId) {
    for (auto& slot : InventorySlotItemList) {
        if (slot->SlotId == slotId) return slot->ItemInSlot ? &*slot->ItemInSlot : nullptr;
    }
    return nullptr;
}

const CollectibleItem* PlayerData::GetItemBySlotId(int slotId) const {
    return const_cast<PlayerData*>(this)->GetItemBySlotId(slotId);
}

bool PlayerData::HasItemAtSlotId(int slotId) const {
    return std::any_of(InventorySlotItemList.begin(), InventorySlotItemList.end(),
                       [slotId](const auto& s) { return s->SlotId == slotId; });
}

int PlayerData::GetItemOwn(int itemUniqueId, int level) const {
    return static_cast<int>(std::count_if(InventorySlotItemList.begin(), InventorySlotItemList.end(), [&](const auto& s) {
        return s->ItemInSlot && s->ItemInSlot->UniqueId == itemUniqueId && s->ItemInSlot->Level == level;
    }));
}

void PlayerData::RenumateInventorySlotIndex() {
    // Compare every reference with its value from before, and move each one at most once.
    const std::vector<int> oldEquip = EquipSlotValIdList;
    std::vector<bool> equipMoved(oldEquip.size(), false);
    const int oldFamiliar = EquippedFamiliarId;
    bool familiarMoved = false;

    for (size_t p = 0; p < InventorySlotItemList.size(); ++p) {
        ItemSlot& slot = *InventorySlotItemList[p];
        const int oldId = slot.SlotId;
        const int position = static_cast<int>(p);
        for (size_t i = 0; i < oldEquip.size(); ++i) {
            if (!equipMoved[i] && oldEquip[i] == oldId) {
                EquipSlotValIdList[i] = position;
                equipMoved[i] = true;
            }
        }
        if (!familiarMoved && oldFamiliar == oldId) {
            EquippedFamiliarId = position;
            familiarMoved = true;
        }
        slot.SlotId = position;
    }
}

void PlayerData::RemoveMaterial(int level, int amount) {
    int* counter = nullptr;
    switch (level) {
        case 0: counter = &MaterialAmount; break;
        case 1: counter = &MaterialRareAmount; break;
        case 2: counter = &MaterialSuperRareAmount; break;
        default: return;
    }
    const int left = *counter - amount;
    *counter = left <= 0 ? 0 : left;
}

// --- Shop stock

void PlayerData::AddNewItemStock(const ItemPack& pack) { ItemStockList.push_back(pack); }

int PlayerData::GetItemStock(int itemUniqueId, int level, int id) const {
    for (const ItemPack& pack : ItemStockList) {
        if (pack.UniqueId == itemUniqueId && pack.Level == level && pack.Id == id) return pack.Amount;
    }
    return -1;
}

void PlayerData::UpdateItemStock(int itemUniqueId, int level, int id, int newStock) {
    auto it = std::find_if(ItemStockList.begin(), ItemStockList.end(), [&](const ItemPack& p) {
        return p.UniqueId == itemUniqueId && p.Level == level && p.Id == id;
    });
    if (it == ItemStockList.end()) return;
    ItemStockList.erase(it);
    ItemStockList.push_back(ItemPack{itemUniqueId, level, id, newStock <= 0 ? 0 : newStock});
}

// --- Quests

QuestProgress* PlayerData::FindQuest(const std::string& questId) {
    for (QuestProgress& q : QuestProgressList) {
        if (q.QuestId == questId) return &q;
    }
    return nullptr;
}

const QuestProgress* PlayerData::FindQuest(const std::string& questId) const {
    return const_cast<PlayerData*>(this)->FindQuest(questId);
}

void PlayerData::AddNewQuestProgress(const std::string& questId, int requireAmount) {
    if (FindQuest(questId)) return;
    QuestProgress q;
    q.QuestId = questId;
    q.Status = QuestStatus::Available;
    q.CurrentAmount = 0;
    q.RequirementAmount = requireAmount;
    q.HasClaimReward = false;
    QuestProgressList.push_back(std::move(q));
}

int PlayerData::CheckQuestProgress(const std::string& questId) const {
    const QuestProgress* q = FindQuest(questId);
    return q ? q->CurrentAmount : -1;
}

QuestStatus PlayerData::CheckQuestStatus(const std::string& questId) const {
    const QuestProgress* q = FindQuest(questId);
    return q ? q->Status : QuestStatus::NotAvailable;
}

void PlayerData::UpdateQuestProgress(const std::string& questId, int amountToAdd) {
    if (QuestProgress* q = FindQuest(questId)) q->AddAmount(amountToAdd);
}

void PlayerData::ChangeQuestProgress(const std::string& questId, int amount) {
    if (QuestProgress* q = FindQuest(questId)) q->UpdateAmount(amount);
}

void PlayerData::ClaimQuestReward(const std::string& questId) {
    if (QuestProgress* q = FindQuest(questId)) q->HasClaimReward = true;
}

bool PlayerData::CheckClaimStatus(const std::string& questId) const {
    const QuestProgress* q = FindQuest(questId);
    return q && q->HasClaimReward;
}

// --- Stages

StageProgress* PlayerData::FindStage(int zone, int stageId, int codeId) {
    for (StageProgress& s : StageProgressList) {
        if (s.ZoneId == zone && s.StageId == stageId && s.CodeId == codeId) return &s;
    }
    return nullptr;
}

int PlayerData::GetStageScore(int zone, int stageId, int codeId) {
    if (const StageProgress* s = FindStage(zone, stageId, codeId)) return s->StageScore;
    StageProgressList.push_back(StageProgress{codeId, zone, stageId, -1});
    return -1;
}

void PlayerData::UpdateStageScore(int zone, int stageId, int score, int codeId) {
    StageProgress* s = FindStage(zone, stageId, codeId);
    if (!s) {
        StageProgressList.push_back(StageProgress{codeId, zone, stageId, score});
        return;
    }
    if (score > s->StageScore) s->StageScore = score;
}

int PlayerData::GetRankSStageCount(int score, int zoneId, int codeId) const {
    return static_cast<int>(std::count_if(StageProgressList.begin(), StageProgressList.end(), [&](const StageProgress& s) {
        return s.StageScore == score && (codeId < 0 || s.CodeId == codeId) && (zoneId < 0 || s.ZoneId == zoneId);
    }));
}

// --- JSON

namespace {

template <class J>
void Write(J& j, const PlayerData& v) {
    j = J::object();
    JsonField::Write(j, "PlayTime", v.PlayTime);
    JsonField::Write(j, "StoryVersionCode", v.StoryVersionCode);
    JsonField::Write(j, "StoryProgression", v.StoryProgression);
    JsonField::Write(j, "KnightRank", v.KnightRank);
    JsonField::Write(j, "RankPoint", v.RankPoint);
    JsonField::Write(j, "InventorySlotItemList", v.InventorySlotItemList);
    JsonField::Write(j, "ItemStockList", v.ItemStockList);
    JsonField::Write(j, "MaxSlotAmount", v.MaxSlotAmount);
    JsonField::Write(j, "MaterialAmount", v.MaterialAmount);
    JsonField::Write(j, "MaterialRareAmount", v.MaterialRareAmount);
    JsonField::Write(j, "MaterialSuperRareAmount", v.MaterialSuperRareAmount);
    JsonField::Write(j, "FamiliarAmount", v.FamiliarAmount);
    JsonField::Write(j, "RuneAmount", v.RuneAmount);
    JsonField::Write(j, "ArmorLevel", v.ArmorLevel);
    JsonField::Write(j, "ArmorExp", v.ArmorExp);
    JsonField::Write(j, "EquipmentStatus", v.EquipmentStatus);
    JsonField::Write(j, "RuneEquipStatus", v.RuneEquipStatus);
    JsonField::Write(j, "StatusEffectList", v.StatusEffectList);
    JsonField::Write(j, "ResistanceList", v.ResistanceList);
    JsonField::Write(j, "EquipSlotKeyIdList", v.EquipSlotKeyIdList);
    JsonField::Write(j, "EquipSlotValIdList", v.EquipSlotValIdList);
    JsonField::Write(j, "EquippedFamiliarId", v.EquippedFamiliarId);
    JsonField::Write(j, "Money", v.Money);
    JsonField::Write(j, "QuestProgressList", v.QuestProgressList);
    JsonField::Write(j, "StageProgressList", v.StageProgressList);
    JsonField::Write(j, "MusicVolume", v.MusicVolume);
    JsonField::Write(j, "SfxVolume", v.SfxVolume);
    JsonField::Write(j, "TutorialIdList", v.TutorialIdList);
    JsonField::Write(j, "UnlockedSlotList", v.UnlockedSlotList);
}

template <class J>
void Read(const J& j, PlayerData& v) {
    JsonField::Read(j, "PlayTime", v.PlayTime);
    JsonField::Read(j, "StoryVersionCode", v.StoryVersionCode);
    JsonField::Read(j, "StoryProgression", v.StoryProgression);
    JsonField::Read(j, "KnightRank", v.KnightRank);
    JsonField::Read(j, "RankPoint", v.RankPoint);
    JsonField::Read(j, "InventorySlotItemList", v.InventorySlotItemList);
    JsonField::Read(j, "ItemStockList", v.ItemStockList);
    JsonField::Read(j, "MaxSlotAmount", v.MaxSlotAmount);
    JsonField::Read(j, "MaterialAmount", v.MaterialAmount);
    JsonField::Read(j, "MaterialRareAmount", v.MaterialRareAmount);
    JsonField::Read(j, "MaterialSuperRareAmount", v.MaterialSuperRareAmount);
    JsonField::Read(j, "FamiliarAmount", v.FamiliarAmount);
    JsonField::Read(j, "RuneAmount", v.RuneAmount);
    JsonField::Read(j, "ArmorLevel", v.ArmorLevel);
    JsonField::Read(j, "ArmorExp", v.ArmorExp);
    JsonField::Read(j, "EquipmentStatus", v.EquipmentStatus);
    JsonField::Read(j, "RuneEquipStatus", v.RuneEquipStatus);
    JsonField::Read(j, "StatusEffectList", v.StatusEffectList);
    JsonField::Read(j, "ResistanceList", v.ResistanceList);
    JsonField::Read(j, "EquipSlotKeyIdList", v.EquipSlotKeyIdList);
    JsonField::Read(j, "EquipSlotValIdList", v.EquipSlotValIdList);
    JsonField::Read(j, "EquippedFamiliarId", v.EquippedFamiliarId);
    JsonField::Read(j, "Money", v.Money);
    JsonField::Read(j, "QuestProgressList", v.QuestProgressList);
    JsonField::Read(j, "StageProgressList", v.StageProgressList);
    JsonField::Read(j, "MusicVolume", v.MusicVolume);
    JsonField::Read(j, "SfxVolume", v.SfxVolume);
    JsonField::Read(j, "TutorialIdList", v.TutorialIdList);
    JsonField::Read(j, "UnlockedSlotList", v.UnlockedSlotList);

    // Every inventory operation relies on a slot holding an item, so the text may not add
    // empty ones.
    auto& slots = v.InventorySlotItemList;
    slots.erase(std::remove_if(slots.begin(), slots.end(), [](const auto& s) { return !s || !s->ItemInSlot; }),
                slots.end());
}

}  // namespace

void to_json(nlohmann::json& j, const PlayerData& v) { Write(j, v); }
void to_json(nlohmann::ordered_json& j, const PlayerData& v) { Write(j, v); }
void from_json(const nlohmann::json& j, PlayerData& v) { Read(j, v); }
void from_json(const nlohmann::ordered_json& j, PlayerData& v) { Read(j, v); }

std::string PlayerData::ToJson() const {
    nlohmann::ordered_json j;
    Write(j, *this);
    // Replace rather than throw on text that is not valid UTF-8 (quest ids come from data).
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<PlayerData> PlayerData::FromJson(std::string_view text) {
    try {
        const nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (!j.is_object()) return std::nullopt;  // also covers text that did not parse
        PlayerData data;
        Read(j, data);
        return data;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace game
