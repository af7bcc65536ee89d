/*
 * Indexes a list of character records by unique id and answers icon lookups from that map. Awake
 * fills the map, and a lookup that finds it empty fills it first, so the order of the two does not
 * matter. An id without a record gives nullopt.
 */
#include "game/core/EnemyDatabase.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/LookupIndex.h"

namespace game {

void EnemyDatabase::Awake() {
    Singleton<EnemyDatabase>::Awake();
    LoadItemData();
}

void EnemyDatabase::LoadItemData() {
    LookupIndex::Build(ListOfCharacterLookup, CharacterDataDict,
                       [](const CharacterLookupData& d) { return d.CharacterUniqueId; }, "Character database");
    if (CharacterDataDict.empty()) eng::Log::Warning("No data in Character database");
}

bool EnemyDatabase::HasCharacterData(int uniqueId) {
    // Only an empty map triggers a rebuild; a record added to the list later stays unknown until
    // LoadItemData runs again.
    if (CharacterDataDict.empty()) LoadItemData();
    return LookupIndex::Find(CharacterDataDict, uniqueId) != nullptr;
}

std::optional<std::string> EnemyDatabase::GetCharacterIconName(int uniqueId) {
    if (!HasCharacterData(uniqueId)) return std::nullopt;
    // Cannot be null here, as HasCharacterData has just found the id.
    return LookupIndex::Find(CharacterDataDict, uniqueId)->IconName;
}

std::optional<std::string> EnemyDatabase::GetCharacterIconBundleName(int uniqueId) {
    if (!HasCharacterData(uniqueId)) return std::nullopt;
    return LookupIndex::Find(CharacterDataDict, uniqueId)->IconBundleName;
}

void EnemyDatabase::Reflect(eng::TypeBuilder<EnemyDatabase>& t) {
    t.Field("ListOfCharacterLookup", &EnemyDatabase::ListOfCharacterLookup);
}

ENG_REGISTER(EnemyDatabase, eng::Behaviour)

}  // namespace game
