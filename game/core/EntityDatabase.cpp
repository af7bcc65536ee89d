/*
 * Answers questions about items and characters from two maps keyed by unique id, both built from
 * the authored lists by LoadItemData. Most getters go through HasItemData or HasCharacterData,
 * which fill empty maps on demand, and then read the record; an unknown id gives nullopt.
 * ConvertPackToCollectible turns an item record into a new owned item and keeps a copy of it. The
 * rarity methods use no map: kind and level give a tier, and the tier picks a frame.
 */
#include "game/core/EntityDatabase.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/platform/Localization.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/LookupIndex.h"

namespace game {

namespace {
bool InIndonesian() { return eng::Localization::CurrentLanguage() == "Indonesian"; }

// Divides and rounds up, so a tier spans threshold levels: with threshold 2, levels 1 and 2 give
// tier 1, and level 3 gives 1.5, rounded up to tier 2. Level 0 gives tier 0.
int CeilTier(int level, int threshold) {
    // A threshold below 1 would divide by zero (or flip the sign): one level per tier.
    const float steps = static_cast<float>(threshold < 1 ? 1 : threshold);
    return eng::Mathf::CeilToInt(static_cast<float>(level) / steps);
}
}  // namespace

void EntityDatabase::Awake() {
    PersistentSingleton<EntityDatabase>::Awake();
    LoadItemData();
}

void EntityDatabase::LoadItemData() {
    // Each map has its own list and its own warning, so one may be empty while the other is
    // filled. An empty list is only warned about, and the lookups then find nothing.
    LookupIndex::Build(ListOfItemData, ItemDataDict, [](const CollectibleItemData& d) { return d.ItemUniqueId; },
                       "item database");
    if (ItemDataDict.empty()) eng::Log::Warning("No data in item database");
    LookupIndex::Build(ListOfCharacterLookup, CharacterDataDict,
                       [](const CharacterLookupData& d) { return d.CharacterUniqueId; }, "Character database");
    if (CharacterDataDict.empty()) eng::Log::Warning("No data in Character database");
}

bool EntityDatabase::HasItemData(int itemUniqueId) {
    // The rebuild covers the character map too. While the item list yields no entries, each call
    // comes through here again and repeats the warning.
    if (ItemDataDict.empty()) LoadItemData();
    return FindItem(itemUniqueId) != nullptr;
}

// A plain lookup that never rebuilds; null means the id is not in the map. Callers that need the
// map filled ask HasItemData first.
CollectibleItemData* EntityDatabase::FindItem(int itemUniqueId) { return LookupIndex::Find(ItemDataDict, itemUniqueId); }

CharacterLookupData* EntityDatabase::FindCharacter(int uniqueId) {
    return LookupIndex::Find(CharacterDataDict, uniqueId);
}

std::optional<std::string> EntityDatabase::GetItemIconName(int itemUniqueId) {
    if (!HasItemData(itemUniqueId)) return std::nullopt;
    // HasItemData returned true just above, so FindItem cannot give null; the other item getters
    // rely on the same order.
    return FindItem(itemUniqueId)->IconName;
}

std::optional<std::string> EntityDatabase::GetItemIconBundleName(int itemUniqueId) {
    if (!HasItemData(itemUniqueId)) return std::nullopt;
    return FindItem(itemUniqueId)->IconBundleName;
}

std::optional<std::string> EntityDatabase::GetItemPrefabName(int itemUniqueId) {
    if (!HasItemData(itemUniqueId)) return std::nullopt;
    return FindItem(itemUniqueId)->PrefabName;
}

std::optional<std::string> EntityDatabase::GetItemPrefabBundleName(int itemUniqueId) {
    if (!HasItemData(itemUniqueId)) return std::nullopt;
    return FindItem(itemUniqueId)->PrefabBundleName;
}

std::optional<std::string> EntityDatabase::GetItemName(int itemUniqueId) {
    if (!HasItemData(itemUniqueId)) return std::nullopt;
    return FindItem(itemUniqueId)->ItemName;
}

CollectibleType EntityDatabase::GetItemType(int itemUniqueId) {
    // Read without the rebuild, as callers pass ids they know.
    if (CollectibleItemData* item = FindItem(itemUniqueId)) return item->ItemType;
    // Relies on the map having been filled earlier, by Awake or by a HasItemData call: with an
    // empty map an authored id ends here as well.
    eng::Log::Warning("Item " + std::to_string(itemUniqueId) + " is not in the item database");
    return CollectibleType::Others;
}

std::optional<std::string> EntityDatabase::GetItemDescription(int itemUniqueId, int) {
    if (!HasItemData(itemUniqueId)) return std::nullopt;
    const CollectibleItemData* item = FindItem(itemUniqueId);
    // Any language other than Indonesian gets the ItemDescription text.
    return InIndonesian() ? item->ItemBahasaDescription : item->ItemDescription;
}

std::optional<std::string> EntityDatabase::GetLevelDescription(int itemUniqueId, int level, bool withItemDesc) {
    if (!HasItemData(itemUniqueId)) return std::nullopt;
    const CollectibleItemData* item = FindItem(itemUniqueId);
    const bool indonesian = InIndonesian();
    const std::vector<std::string>& levels = indonesian ? item->DescriptionBahasaEachLevel : item->DescriptionEachLevel;
    std::optional<std::string> itemDesc;
    if (withItemDesc) itemDesc = indonesian ? item->ItemBahasaDescription : item->ItemDescription;
    // Without level texts the answer is the item description alone, or nullopt when withItemDesc
    // is false, so nullopt does not always mean an unknown id. This return also keeps size() - 1
    // below from wrapping around on an empty list.
    if (levels.empty()) return itemDesc;
    // Levels count from 1: past the authored ones the last text repeats, below 1 the first.
    size_t at = 0;
    if (level > 1) at = static_cast<size_t>(level - 1);
    // With three texts, level 2 reads index 1, level 7 gives index 6 and is cut to 2, and level 0
    // or less stays at index 0.
    if (at >= levels.size()) at = levels.size() - 1;
    if (withItemDesc) return *itemDesc + " \n" + levels[at];
    return levels[at];
}

std::optional<CollectibleItem> EntityDatabase::ConvertPackToCollectible(int itemUniqueId, int level, int id) {
    if (!HasItemData(itemUniqueId)) return std::nullopt;
    const CollectibleItemData* item = FindItem(itemUniqueId);
    CollectibleItem made;
    made.UniqueId = itemUniqueId;
    made.ItemType = item->ItemType;
    // Level 0 counts as given and is kept; just a negative level falls back to the authored
    // default.
    made.Level = level >= 0 ? level : item->DefaultLevel;
    if (id >= 0) {
        made.Id = id;
    } else {
        // Both ends included; the generator's upper bound is exclusive.
        const int to = item->IdRange.To;
        // A range of 1 to 3 is drawn as Range(1, 4), giving 1, 2 or 3. The largest int is passed
        // as it is, because adding one would overflow.
        const int end = to < std::numeric_limits<int>::max() ? to + 1 : to;
        made.Id = eng::Random::Range(item->IdRange.From, end);
    }
    // Kept for tempCollectible(). An unknown id returns before this point, so the previous record
    // stays in place.
    _tempCollectible = made;
    return made;
}

bool EntityDatabase::HasCharacterData(int uniqueId) {
    // LoadItemData rebuilds both maps, so an empty character map also causes the item map to be
    // built again.
    if (CharacterDataDict.empty()) LoadItemData();
    return FindCharacter(uniqueId) != nullptr;
}

std::optional<std::string> EntityDatabase::GetCharacterIconName(int uniqueId) {
    if (!HasCharacterData(uniqueId)) return std::nullopt;
    // The check above guarantees a record, as in the item getters.
    return FindCharacter(uniqueId)->IconName;
}

std::optional<std::string> EntityDatabase::GetCharacterIconBundleName(int uniqueId) {
    if (!HasCharacterData(uniqueId)) return std::nullopt;
    return FindCharacter(uniqueId)->IconBundleName;
}

std::optional<std::string> EntityDatabase::GetCharacterPrefabName(int uniqueId) {
    if (!HasCharacterData(uniqueId)) return std::nullopt;
    return FindCharacter(uniqueId)->PrefabName;
}

std::optional<std::string> EntityDatabase::GetCharacterPrefabBundleName(int uniqueId) {
    if (!HasCharacterData(uniqueId)) return std::nullopt;
    return FindCharacter(uniqueId)->PrefabBundleName;
}

int EntityDatabase::GetRarityTier(CollectibleType itemType, int level) const {
    switch (itemType) {
        case CollectibleType::Familiar:
            // With the default threshold of 1 the tier equals the level, so a level 8 familiar has
            // tier 8; nothing caps it here.
            return CeilTier(level, FamiliarColorChangeThreshold);
        case CollectibleType::Rune:
            // With the default threshold of 2, levels 3 and 4 give tier 2, and level 9 is the
            // first to reach tier 5.
            return CeilTier(level, RuneColorChangeThreshold);
        case CollectibleType::Material:
            // Materials use fixed steps instead of a threshold: level 1 is tier 2, level 2 is tier
            // 3, and every other level, 0 and negatives included, is tier 4.
            return level == 1 ? 2 : (level == 2 ? 3 : 4);
        case CollectibleType::KeyItem:
            return 5;
        default:
            return 0;
    }
}

eng::Sprite* EntityDatabase::GetRarityFrame(int tier) const {
    switch (tier) {
        case 1:
            return ItemCommonSprite.get();
        case 2:
            return ItemUncommonSprite.get();
        case 3:
            return ItemRareSprite.get();
        case 4:
            return ItemEpicSprite.get();
        default:
            // Tiers have no upper limit, so everything from 5 up shares the legendary frame, while
            // 0 and negatives get null. ItemDefaultSprite is not returned for any tier.
            return tier >= 5 ? ItemLegendarySprite.get() : nullptr;
    }
}

void EntityDatabase::Reflect(eng::TypeBuilder<EntityDatabase>& t) {
    // The two maps are not registered, since LoadItemData derives them from the two lists that
    // are.
    t.Field("ListOfCharacterLookup", &EntityDatabase::ListOfCharacterLookup)
        .Field("ListOfItemData", &EntityDatabase::ListOfItemData)
        .Field("RuneColorChangeThreshold", &EntityDatabase::RuneColorChangeThreshold)
        .Field("FamiliarColorChangeThreshold", &EntityDatabase::FamiliarColorChangeThreshold)
        .Field("ItemDefaultColor", &EntityDatabase::ItemDefaultColor)
        .Field("ItemCommonColor", &EntityDatabase::ItemCommonColor)
        .Field("ItemUncommonColor", &EntityDatabase::ItemUncommonColor)
        .Field("ItemRareColor", &EntityDatabase::ItemRareColor)
        .Field("ItemEpicColor", &EntityDatabase::ItemEpicColor)
        .Field("ItemLegendaryColor", &EntityDatabase::ItemLegendaryColor)
        .Field("ItemDefaultSprite", &EntityDatabase::ItemDefaultSprite)
        .Field("ItemCommonSprite", &EntityDatabase::ItemCommonSprite)
        .Field("ItemUncommonSprite", &EntityDatabase::ItemUncommonSprite)
        .Field("ItemRareSprite", &EntityDatabase::ItemRareSprite)
        .Field("ItemEpicSprite", &EntityDatabase::ItemEpicSprite)
        .Field("ItemLegendarySprite", &EntityDatabase::ItemLegendarySprite);
}

ENG_REGISTER(EntityDatabase, eng::Behaviour)

}  // namespace game
