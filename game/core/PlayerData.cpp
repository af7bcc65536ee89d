/*
 * Keeps the player's record consistent while items, shop stock, quests and stages change, and
 * turns it to and from JSON. Rune and familiar counters move together with the slot list, whereas
 * materials exist only as counters. New slots are numbered from HighestSlotId, which reuses a
 * remembered value until the list's length or last slot changes, so code that edits ids in place
 * must reset it. Quests and stages are found by linear search, and the pointers found last only
 * until their list grows. Loading goes through Read, which clamps floats and drops empty slots.
 */
#include "game/core/PlayerData.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "game/core/JsonField.h"

namespace game {
namespace {

constexpr std::string_view kMissingItem = "Inventory doesn't contain the item";

// Never below 0, also from a negative saved count.
void LowerCounter(int& counter) { counter = counter <= 0 ? 0 : counter - 1; }

// Saturates at the largest int: a saved count near it must not wrap to a negative one.
void RaiseCounter(int& counter) {
    if (counter < std::numeric_limits<int>::max()) ++counter;
}

// Counterpart of the raises in both AddItemToInventory overloads; each removal calls it once per
// slot taken out. Other types have no counter tied to slots, so nothing changes for them.
void CountRemoved(PlayerData& data, CollectibleType type) {
    if (type == CollectibleType::Rune) LowerCounter(data.RuneAmount);
    if (type == CollectibleType::Familiar) LowerCounter(data.FamiliarAmount);
}

}  // namespace

// --- Inventory

void PlayerData::AddItemToInventory(const CollectibleItem& itemToAdd, CollectibleType type) {
    // Materials leave before any slot work, so they take no slot id and leave _lastInventoryIndex
    // alone. A level outside 1 to 3 changes nothing.
    if (type == CollectibleType::Material) {
        switch (itemToAdd.Level) {
            case 1: RaiseCounter(MaterialAmount); break;
            case 2: RaiseCounter(MaterialRareAmount); break;
            case 3: RaiseCounter(MaterialSuperRareAmount); break;
            default: break;
        }
        return;
    }
    const int highest = HighestSlotId();
    // Tested before the counters are raised, so a refused item is not counted, and highest + 1
    // below cannot overflow.
    if (highest == std::numeric_limits<int>::max()) {
        eng::Log::Warning("Inventory slot ids have reached the largest number; the item was not added. "
                          "Saving renumbers the slots.");
        return;
    }
    if (type == CollectibleType::Rune) RaiseCounter(RuneAmount);
    if (type == CollectibleType::Familiar) RaiseCounter(FamiliarAmount);
    // Holds the highest id from before this add: with slots 0 to 4 it becomes 4 while the new slot
    // gets 5. An empty list gives 0, so the first slot is numbered 1.
    _lastInventoryIndex = highest;

    auto slot = std::make_shared<ItemSlot>();
    slot->SlotId = highest + 1;
    slot->ItemInSlot = itemToAdd;
    InventorySlotItemList.push_back(std::move(slot));
    // Taken after the push, so it describes the list with the new slot in it. A run of adds then
    // costs one scan instead of one for each item.
    _highest = {InventorySlotItemList.size(), InventorySlotItemList.back().get(), highest + 1};
}

int PlayerData::HighestSlotId() const {
    // The running highest holds while the list is the one it was taken from: same length,
    // same last slot. Anything else (a removal, a list read from text) scans again.
    const auto& list = InventorySlotItemList;
    // The count test comes first because back() on an empty list is undefined; a remembered count
    // of 0 means nothing is remembered.
    if (_highest.count != 0 && _highest.count == list.size() && list.back().get() == _highest.last) return _highest.id;
    int highest = 0;
    bool any = false;
    for (const auto& slot : list) {
        // The first slot is taken whatever its id, so a list holding only -5 and -3 answers -3 and
        // not the starting 0.
        if (!any || slot->SlotId > highest) highest = slot->SlotId;
        any = true;
    }
    return highest;
}

// Only the rune and familiar counters follow the type here; a slot passed as Material is appended
// without touching the material counters. The running highest is not updated, but the longer list
// makes the next HighestSlotId scan again and see the kept id.
void PlayerData::AddItemToInventory(std::shared_ptr<ItemSlot> item, CollectibleType type) {
    if (!item) return;
    if (type == CollectibleType::Rune) RaiseCounter(RuneAmount);
    if (type == CollectibleType::Familiar) RaiseCounter(FamiliarAmount);
    InventorySlotItemList.push_back(std::move(item));
}

// Material counters stay, since materials are not held in slots. A slot that a screen still shares
// lives on outside the list.
void PlayerData::ClearInventory() {
    InventorySlotItemList.clear();
    FamiliarAmount = 0;
    RuneAmount = 0;
}

void PlayerData::RemoveItem(const std::shared_ptr<ItemSlot>& item, CollectibleType type) {
    // Compares pointers, not contents: another slot object with an equal item is not a match. A
    // null item takes the same warning path as one not in the list.
    auto it = item ? std::find(InventorySlotItemList.begin(), InventorySlotItemList.end(), item)
                   : InventorySlotItemList.end();
    if (it == InventorySlotItemList.end()) {
        eng::Log::Warning(kMissingItem);
        return;
    }
    // The counter follows the type the caller passes, not the one stored in the item, so the two
    // have to agree.
    CountRemoved(*this, type);
    InventorySlotItemList.erase(it);
}

void PlayerData::RemoveItemByUniqueId(int uniqueId, int level) {
    auto holds = [uniqueId](const std::shared_ptr<ItemSlot>& s) {
        return s->ItemInSlot && s->ItemInSlot->UniqueId == uniqueId;
    };
    // Looks at the id alone, so the warning means that no level of the item is held. An id held
    // only at other levels passes this test and the loop below ends without removing anything.
    if (std::none_of(InventorySlotItemList.begin(), InventorySlotItemList.end(), holds)) {
        eng::Log::Warning(kMissingItem);
        return;
    }
    // Newest first, so the most recently added matching unit goes.
    for (auto it = InventorySlotItemList.rbegin(); it != InventorySlotItemList.rend(); ++it) {
        // A negative level accepts every level. Calling holds first also guarantees that
        // ItemInSlot is filled before its Level is read.
        if (!holds(*it) || (level >= 0 && (*it)->ItemInSlot->Level != level)) continue;
        // Must come before the erase, which may free the slot whose ItemType is read here.
        CountRemoved(*this, (*it)->ItemInSlot->ItemType);
        // A reverse iterator's base() is one place past its element, so the next one's base() is
        // the element itself: for the last of three slots, it.base() is the end and
        // std::next(it).base() is index 2. The erase invalidates the iterators, hence the
        // immediate return.
        InventorySlotItemList.erase(std::next(it).base());
        return;
    }
}

CollectibleItem* PlayerData::GetItemBySlotId(int slotId) {
    for (auto& slot : InventorySlotItemList) {
        // The first slot with the id decides, even when it is empty and a later one shares the id.
        // The pointer leads into the slot object, so it survives growth of the list but not the
        // release of the slot's last owner.
        if (slot->SlotId == slotId) return slot->ItemInSlot ? &*slot->ItemInSlot : nullptr;
    }
    return nullptr;
}

const CollectibleItem* PlayerData::GetItemBySlotId(int slotId) const {
    // The shared lookup writes nothing, so dropping const here changes no state, and the result is
    // const again for the caller.
    return const_cast<PlayerData*>(this)->GetItemBySlotId(slotId);
}

bool PlayerData::HasItemAtSlotId(int slotId) const {
    // An empty slot counts too, so this can be true where GetItemBySlotId answers null.
    return std::any_of(InventorySlotItemList.begin(), InventorySlotItemList.end(),
                       [slotId](const auto& s) { return s->SlotId == slotId; });
}

int PlayerData::GetItemOwn(int itemUniqueId, int level) const {
    return static_cast<int>(std::count_if(InventorySlotItemList.begin(), InventorySlotItemList.end(), [&](const auto& s) {
        // The level must match exactly; a negative one is no wildcard here, unlike in
        // RemoveItemByUniqueId.
        return s->ItemInSlot && s->ItemInSlot->UniqueId == itemUniqueId && s->ItemInSlot->Level == level;
    }));
}

void PlayerData::RenumateInventorySlotIndex() {
    // Compare every reference with its value from before, and move each one at most once.
    const std::vector<int> oldEquip = EquipSlotValIdList;
    // With slot ids 1, 0 and a reference to 1, the first slot moves the reference to 0. Compared
    // with its new value, it would match the second slot's old id 0 and wrongly move on to 1. If
    // two slots share an id, the first keeps the reference.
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
        // The familiar follows the same rule as the equipment entries. A reference that matches no
        // slot, such as -1 for none, keeps its value.
        if (!familiarMoved && oldFamiliar == oldId) {
            EquippedFamiliarId = position;
            familiarMoved = true;
        }
        slot.SlotId = position;
    }
    // The ids changed while the length and last slot did not, so the remembered highest would
    // still look valid. Clearing it forces a scan on the next add.
    _highest = {};
}

void PlayerData::RemoveMaterial(int level, int amount) {
    int* counter = nullptr;
    // Tiers start at 0 here, while AddItemToInventory takes material levels from 1: what was added
    // as level 2 is removed as tier 1. Taking 5 from a counter of 3 leaves 0, and a negative
    // amount raises the counter up to the largest int.
    switch (level) {
        case 0: counter = &MaterialAmount; break;
        case 1: counter = &MaterialRareAmount; break;
        case 2: counter = &MaterialSuperRareAmount; break;
        default: return;
    }
    // In 64 bits: a negative amount or saved count must not wrap.
    const long long left = static_cast<long long>(*counter) - amount;
    constexpr long long kMax = std::numeric_limits<int>::max();
    *counter = left <= 0 ? 0 : static_cast<int>(left > kMax ? kMax : left);
}

// --- Shop stock

void PlayerData::AddNewItemStock(const ItemPack& pack) { ItemStockList.push_back(pack); }

int PlayerData::GetItemStock(int itemUniqueId, int level, int id) const {
    for (const ItemPack& pack : ItemStockList) {
        // All three keys must match, and the first match answers. A listed pack with nothing left
        // gives 0, which stays distinct from -1 for no entry.
        if (pack.UniqueId == itemUniqueId && pack.Level == level && pack.Id == id) return pack.Amount;
    }
    return -1;
}

void PlayerData::UpdateItemStock(int itemUniqueId, int level, int id, int newStock) {
    auto it = std::find_if(ItemStockList.begin(), ItemStockList.end(), [&](const ItemPack& p) {
        return p.UniqueId == itemUniqueId && p.Level == level && p.Id == id;
    });
    // An unknown pack is not created here; AddNewItemStock does that.
    if (it == ItemStockList.end()) return;
    ItemStockList.erase(it);
    // Built from the arguments because the erased entry is gone. Updating A in A, B, C leaves B,
    // C, A, so indexes into the list do not hold across this call.
    ItemStockList.push_back(ItemPack{itemUniqueId, level, id, newStock <= 0 ? 0 : newStock});
}

// --- Quests

QuestProgress* PlayerData::FindQuest(const std::string& questId) {
    for (QuestProgress& q : QuestProgressList) {
        // QuestId is optional, and an absent one equals no string, not even an empty one.
        if (q.QuestId == questId) return &q;
    }
    return nullptr;
}

const QuestProgress* PlayerData::FindQuest(const std::string& questId) const {
    return const_cast<PlayerData*>(this)->FindQuest(questId);
}

void PlayerData::AddNewQuestProgress(const std::string& questId, int requireAmount) {
    // A quest already listed keeps its progress, status and requirement, so repeating the call
    // does not restart it.
    if (FindQuest(questId)) return;
    QuestProgress q;
    q.QuestId = questId;
    // Starts as Available even with a requirement of 0; completion is tested only when an amount
    // is added or set.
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
    // Adds to the current amount, while ChangeQuestProgress replaces it: at 3, an amount of 5
    // gives 8 here and 5 there. An unknown quest is ignored by both.
    if (QuestProgress* q = FindQuest(questId)) q->AddAmount(amountToAdd);
}

void PlayerData::ChangeQuestProgress(const std::string& questId, int amount) {
    if (QuestProgress* q = FindQuest(questId)) q->UpdateAmount(amount);
}

void PlayerData::ClaimQuestReward(const std::string& questId) {
    // Only the flag changes; the status and amounts stay, and a repeated call has no further
    // effect.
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
    // The initialiser takes the code first, then zone and stage, unlike the parameters. All are
    // ints, so a swap would compile and file the score under another stage. Since the record is
    // added on a read, it also goes into the next save.
    StageProgressList.push_back(StageProgress{codeId, zone, stageId, -1});
    return -1;
}

void PlayerData::UpdateStageScore(int zone, int stageId, int score, int codeId) {
    StageProgress* s = FindStage(zone, stageId, codeId);
    if (!s) {
        StageProgressList.push_back(StageProgress{codeId, zone, stageId, score});
        return;
    }
    // A stage first recorded as -1 by GetStageScore takes any score from 0 up; an equal score
    // changes nothing.
    if (score > s->StageScore) s->StageScore = score;
}

int PlayerData::GetRankSStageCount(int score, int zoneId, int codeId) const {
    return static_cast<int>(std::count_if(StageProgressList.begin(), StageProgressList.end(), [&](const StageProgress& s) {
        // Counts records whose score equals the given one exactly; higher scores are not included.
        return s.StageScore == score && (codeId < 0 || s.CodeId == codeId) && (zoneId < 0 || s.ZoneId == zoneId);
    }));
}

// --- JSON

namespace {

// The saved keys, in declaration order (_lastInventoryIndex is never saved).
struct PlayerDataFields {
    // V is const when writing and mutable when reading, so one list serves both directions and
    // they cannot drift apart. The strings are the save format: renaming one cuts the field off
    // from texts saved under the old key.
    template <class V, class F>
    static void Each(V& v, F&& f) {
        f("PlayTime", v.PlayTime);
        f("StoryVersionCode", v.StoryVersionCode);
        f("StoryProgression", v.StoryProgression);
        f("KnightRank", v.KnightRank);
        f("RankPoint", v.RankPoint);
        f("InventorySlotItemList", v.InventorySlotItemList);
        f("ItemStockList", v.ItemStockList);
        f("MaxSlotAmount", v.MaxSlotAmount);
        f("MaterialAmount", v.MaterialAmount);
        f("MaterialRareAmount", v.MaterialRareAmount);
        f("MaterialSuperRareAmount", v.MaterialSuperRareAmount);
        f("FamiliarAmount", v.FamiliarAmount);
        f("RuneAmount", v.RuneAmount);
        f("ArmorLevel", v.ArmorLevel);
        f("ArmorExp", v.ArmorExp);
        f("EquipmentStatus", v.EquipmentStatus);
        f("RuneEquipStatus", v.RuneEquipStatus);
        f("StatusEffectList", v.StatusEffectList);
        f("ResistanceList", v.ResistanceList);
        f("EquipSlotKeyIdList", v.EquipSlotKeyIdList);
        f("EquipSlotValIdList", v.EquipSlotValIdList);
        f("EquippedFamiliarId", v.EquippedFamiliarId);
        f("Money", v.Money);
        f("QuestProgressList", v.QuestProgressList);
        f("StageProgressList", v.StageProgressList);
        f("MusicVolume", v.MusicVolume);
        f("SfxVolume", v.SfxVolume);
        f("TutorialIdList", v.TutorialIdList);
        f("UnlockedSlotList", v.UnlockedSlotList);
    }
};

template <class J>
void Write(J& j, const PlayerData& v) {
    JsonField::WriteRecord<PlayerDataFields>(j, v);
}

// A saved float outside the range the game can use is pulled back into it.
void ClampSaved(float& value, float lo, float hi, const char* key, const char* range) {
    if (value >= lo && value <= hi) return;
    value = eng::Mathf::Clamp(value, lo, hi);
    eng::Log::Warning(std::string("Saved field '") + key + "' is outside " + range + "; it is clamped");
}

template <class J>
void Read(const J& j, PlayerData& v) {
    JsonField::ReadRecord<PlayerDataFields>(j, v);
    // The upper bound is the largest finite float, so an infinite time is pulled back as well.
    ClampSaved(v.PlayTime, 0.0f, std::numeric_limits<float>::max(), "PlayTime", "0 and the largest float");
    ClampSaved(v.MusicVolume, 0.0f, 1.0f, "MusicVolume", "0 to 1");
    ClampSaved(v.SfxVolume, 0.0f, 1.0f, "SfxVolume", "0 to 1");

    // Every inventory operation relies on a slot holding an item, so the text may not add
    // empty ones.
    auto& slots = v.InventorySlotItemList;
    // Null is tested before the slot is opened. The remaining slots keep their order, which
    // RemoveItemByUniqueId reads as age.
    slots.erase(std::remove_if(slots.begin(), slots.end(), [](const auto& s) { return !s || !s->ItemInSlot; }),
                slots.end());
}

}  // namespace

void to_json(nlohmann::json& j, const PlayerData& v) { Write(j, v); }
void to_json(nlohmann::ordered_json& j, const PlayerData& v) { Write(j, v); }
void from_json(const nlohmann::json& j, PlayerData& v) { Read(j, v); }
void from_json(const nlohmann::ordered_json& j, PlayerData& v) { Read(j, v); }

std::string PlayerData::ToJson() const {
    // ordered_json keeps the order in which keys are inserted; plain json would sort them by name.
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
        // Fills a local record, so an exception on the way discards the half-read data and the
        // caller gets a whole record or none.
        Read(j, data);
        return data;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace game
