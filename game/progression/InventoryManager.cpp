#include "game/progression/InventoryManager.h"

#include <limits>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "game/core/AssetBundleHandler.h"
#include "game/progression/CharacterEquipment.h"
#include "game/progression/CharacterEquipmentUI.h"

namespace game {
namespace {

constexpr const char* kItemLookUpName = "Item LookUp";

// An integer member of a lookup entry; 0 when it is absent, and 0 with a warning when it
// is not an integer that fits.
int EntryInt(const nlohmann::json& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end()) return 0;
    if (it->is_number_integer()) {
        const auto value = it->get<long long>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(value);
        }
    }
    eng::Log::Warning(std::string("Item LookUp entry member '") + key + "' is not an integer (" + it->dump() +
                      "); it counts as 0");
    return 0;
}

}  // namespace

void InventoryManager::Awake() {
    Singleton<InventoryManager>::Awake();
    BuildRuneLookupIndex();
}

void InventoryManager::BuildRuneLookupIndex() {
    _runeLookupIndex.clear();
    for (size_t i = 0; i < RuneItemsLookup.size(); ++i) {
        const RuneItemLookup* rune = RuneItemsLookup[i].get();
        if (!rune) continue;
        // A repeated id keeps the first rune, so a copy-paste slip cannot replace an item.
        if (!_runeLookupIndex.emplace(rune->UniqueId, static_cast<int>(i)).second) {
            eng::Log::Warning("Duplicate rune id " + std::to_string(rune->UniqueId) + " in RuneItemsLookup of '" +
                              gameObject().name + "' ('" + rune->name + "'); the first entry is kept");
        }
    }
}

int InventoryManager::GetRuneLookupIndex(const CollectibleItem& item) const {
    auto it = _runeLookupIndex.find(item.UniqueId);
    return it == _runeLookupIndex.end() ? -1 : it->second;
}

RuneItemLookup* InventoryManager::FindRune(int uniqueId) const {
    auto it = _runeLookupIndex.find(uniqueId);
    if (it == _runeLookupIndex.end()) return nullptr;
    return RuneItemsLookup[static_cast<size_t>(it->second)].get();
}

Rune InventoryManager::GetRuneInformation(const CollectibleItem& item) const {
    Rune rune;
    const RuneItemLookup* lookup = FindRune(item.UniqueId);
    if (!lookup) return rune;
    const int l = item.Level;
    const int v = item.Id;
    rune.Health = lookup->GetHealth(l, v);
    rune.Energy = lookup->GetEnergy(l, v);
    rune.Strength = lookup->GetStrength(l, v);
    rune.Defense = lookup->GetDefense(l, v);
    rune.CriticalRate = lookup->GetCriticalRate(l, v);
    rune.CriticalMultiplier = lookup->GetCriticalMultiplier(l, v);
    rune.StatusChanceMultiplier = 0;
    rune.LifeAff = lookup->GetLife(l, v);
    rune.KnowledgeAff = lookup->GetKnowledge(l, v);
    rune.CourageAff = lookup->GetCourage(l, v);
    rune.EnduranceAff = lookup->GetEndurance(l, v);
    rune.ControlAff = lookup->GetControl(l, v);
    return rune;
}

void InventoryManager::ReadItemDatabaseDocument() {
    _itemDatabaseDocument.reset();
    AssetBundleHandler* bundles = AssetBundleHandler::Instance();
    if (!bundles) return;
    bool loaded = false;
    for (const auto& bundle : bundles->ActiveAssetBundleList) {
        if (bundle && bundle->name == ItemDatabaseAssetBundleName) loaded = true;
    }
    if (!loaded) bundles->LoadBundle(ItemDatabaseAssetBundleName);
    const eng::TextAsset* text = bundles->LoadFromBundle<eng::TextAsset>(ItemDatabaseAssetBundleName, kItemLookUpName);
    if (!text) {
        eng::Log::Warning(std::string("No text asset \"") + kItemLookUpName + "\" in bundle '" +
                          ItemDatabaseAssetBundleName + "' for '" + gameObject().name +
                          "'; item lookups answer nothing until it is added");
        return;
    }
    nlohmann::json parsed = nlohmann::json::parse(text->text, nullptr, false);
    if (!parsed.is_object()) {
        eng::Log::Warning(std::string("\"") + kItemLookUpName + "\" in bundle '" + ItemDatabaseAssetBundleName +
                          "' is not a JSON object; item lookups answer nothing until it is fixed");
        return;
    }
    _itemDatabaseDocument = std::move(parsed);
}

const nlohmann::json* InventoryManager::GetItemInformation(CollectibleType itemType, const std::string& itemName,
                                                           int level, int id) const {
    if (!_itemDatabaseDocument) return nullptr;
    // Member by member: the keys are compared as they are, never read as a path.
    const std::string keys[] = {CollectibleTypeName(itemType), itemName, "Level " + std::to_string(level),
                                "Id " + std::to_string(id)};
    const nlohmann::json* node = &*_itemDatabaseDocument;
    for (const std::string& key : keys) {
        if (!node->is_object()) return nullptr;
        auto it = node->find(key);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node->is_object() ? node : nullptr;
}

Rune InventoryManager::LookupEntryToRune(const nlohmann::json* entry) {
    // Starts from zeros every time: nothing of an earlier rune may show through.
    _tempRune = Rune{};
    if (!entry || !entry->is_object()) {
        eng::Log::Warning("Item not defined at Database");
        return _tempRune;
    }
    _tempRune.Health = EntryInt(*entry, "Health");
    _tempRune.Energy = EntryInt(*entry, "Energy");
    _tempRune.Strength = EntryInt(*entry, "Strength");
    _tempRune.Defense = EntryInt(*entry, "Defense");
    _tempRune.CriticalRate = EntryInt(*entry, "CriticalRate");
    _tempRune.CriticalMultiplier = EntryInt(*entry, "CriticalMultiplier");
    _tempRune.LifeAff = EntryInt(*entry, "Life");
    _tempRune.KnowledgeAff = EntryInt(*entry, "Knowledge");
    _tempRune.CourageAff = EntryInt(*entry, "Courage");
    _tempRune.EnduranceAff = EntryInt(*entry, "Endurance");
    _tempRune.ControlAff = EntryInt(*entry, "Control");
    return _tempRune;
}

void InventoryManager::SelectInventSlot(int slot) {
    SelectedInventSlot = slot;
}

void InventoryManager::Reflect(eng::TypeBuilder<InventoryManager>& t) {
    t.Field("IsTutorial", &InventoryManager::IsTutorial)
        .Field("RuneItemsLookup", &InventoryManager::RuneItemsLookup)
        .Field("Equipment", &InventoryManager::Equipment)
        .Field("ItemDatabaseAssetBundleName", &InventoryManager::ItemDatabaseAssetBundleName)
        .Field("SelectedInventSlot", &InventoryManager::SelectedInventSlot)
        .Field("EquipmentUI", &InventoryManager::EquipmentUI)
        .Field("RuneRarityThreshold", &InventoryManager::RuneRarityThreshold)
        .Field("FamiliarRarityThreshold", &InventoryManager::FamiliarRarityThreshold)
        .Method("SelectInventSlot", &InventoryManager::SelectInventSlot);
}

ENG_REGISTER(InventoryManager, eng::Behaviour)

}  // namespace game
