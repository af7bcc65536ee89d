#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Color.h"
#include "game/core/CharacterLookupData.h"
#include "game/core/CollectibleItem.h"
#include "game/core/CollectibleItemData.h"
#include "game/core/PersistentSingleton.h"

namespace game {

// Turns item and character unique ids into their authored design data: kind, name,
// descriptions in English and Indonesian, icon and template names, new owned items.
// Also holds the rarity frames and the level steps of the rarity tiers.
class EntityDatabase : public PersistentSingleton<EntityDatabase> {
public:
    std::vector<eng::AssetRef<CharacterLookupData>> ListOfCharacterLookup;
    std::unordered_map<int, eng::Ref<CharacterLookupData>> CharacterDataDict;
    std::vector<eng::AssetRef<CollectibleItemData>> ListOfItemData;
    int RuneColorChangeThreshold = 2;      // levels per rarity tier of a rune
    int FamiliarColorChangeThreshold = 1;  // levels per rarity tier of a familiar
    eng::Color ItemDefaultColor = eng::Color::white();
    eng::Color ItemCommonColor = eng::Color::white();
    eng::Color ItemUncommonColor = eng::Color::white();
    eng::Color ItemRareColor = eng::Color::white();
    eng::Color ItemEpicColor = eng::Color::white();
    eng::Color ItemLegendaryColor = eng::Color::white();
    eng::AssetRef<eng::Sprite> ItemDefaultSprite;  // the frame of an entry with no item
    eng::AssetRef<eng::Sprite> ItemCommonSprite;
    eng::AssetRef<eng::Sprite> ItemUncommonSprite;
    eng::AssetRef<eng::Sprite> ItemRareSprite;
    eng::AssetRef<eng::Sprite> ItemEpicSprite;
    eng::AssetRef<eng::Sprite> ItemLegendarySprite;
    std::unordered_map<int, eng::Ref<CollectibleItemData>> ItemDataDict;

    void Awake() override;

    // Rebuilds both maps from the authored lists.
    void LoadItemData();

    bool HasItemData(int itemUniqueId);
    std::optional<std::string> GetItemIconName(int itemUniqueId);
    std::optional<std::string> GetItemIconBundleName(int itemUniqueId);
    std::optional<std::string> GetItemPrefabName(int itemUniqueId);
    std::optional<std::string> GetItemPrefabBundleName(int itemUniqueId);
    std::optional<std::string> GetItemName(int itemUniqueId);
    // Others, with a warning, for an id the database does not hold.
    CollectibleType GetItemType(int itemUniqueId);
    // In the current language; the level is not used.
    std::optional<std::string> GetItemDescription(int itemUniqueId, int level);
    // The level's text (the last one past the authored levels, the first below level 1),
    // after the item description and " \n" when withItemDesc.
    std::optional<std::string> GetLevelDescription(int itemUniqueId, int level, bool withItemDesc = true);
    // A new owned item: the definition's DefaultLevel for a negative level, and a variant
    // drawn from IdRange (both ends included) for a negative id.
    std::optional<CollectibleItem> ConvertPackToCollectible(int itemUniqueId, int level = -1, int id = -1);

    bool HasCharacterData(int uniqueId);
    std::optional<std::string> GetCharacterIconName(int uniqueId);
    std::optional<std::string> GetCharacterIconBundleName(int uniqueId);
    std::optional<std::string> GetCharacterPrefabName(int uniqueId);
    std::optional<std::string> GetCharacterPrefabBundleName(int uniqueId);

    // Rarity tier of an item of this kind and level: 1 Common .. 5 and up Legendary,
    // 0 for kinds without a tier (consumables, other items).
    int GetRarityTier(CollectibleType itemType, int level) const;
    // The frame of a tier; none for tier 0 or less (the frame is left as it is).
    eng::Sprite* GetRarityFrame(int tier) const;

    // The record most recently made by ConvertPackToCollectible.
    const std::optional<CollectibleItem>& tempCollectible() const { return _tempCollectible; }

    static void Reflect(eng::TypeBuilder<EntityDatabase>& t);

private:
    CollectibleItemData* FindItem(int itemUniqueId);
    CharacterLookupData* FindCharacter(int uniqueId);

    std::optional<CollectibleItem> _tempCollectible;
};

}  // namespace game
