#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "game/core/CharacterLookupData.h"
#include "game/core/Singleton.h"

namespace game {

// A scene's own table of character lookups (icons of the enemies it shows).
class EnemyDatabase : public Singleton<EnemyDatabase> {
public:
    std::vector<eng::AssetRef<CharacterLookupData>> ListOfCharacterLookup;
    std::unordered_map<int, eng::Ref<CharacterLookupData>> CharacterDataDict;

    void Awake() override;

    void LoadItemData();
    bool HasCharacterData(int uniqueId);
    std::optional<std::string> GetCharacterIconName(int uniqueId);
    std::optional<std::string> GetCharacterIconBundleName(int uniqueId);

    static void Reflect(eng::TypeBuilder<EnemyDatabase>& t);
};

}  // namespace game
