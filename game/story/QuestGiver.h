#pragma once
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/PlayerData.h"
#include "game/core/Singleton.h"
#include "game/story/QuestData.h"

namespace game {

// The scene's quest definitions, in the order that settles ties, and the trigger that has
// the quest manager rebuild its active sets: on enable, on every story change and when
// the knight rank rises.
class QuestGiver : public Singleton<QuestGiver> {
public:
    std::vector<eng::AssetRef<QuestData>> ListOfAchievementData;
    std::vector<eng::AssetRef<QuestData>> ListOfStoryQuestData;
    std::vector<eng::AssetRef<QuestData>> ListOfQuestData;

    void OnEnable() override;
    void OnDisable() override;

    void CheckQuestList();
    // Reloads only when the knight rank rose since the last reload it saw.
    void CheckQuestListOnDataUpdate(PlayerData& data);

    static void Reflect(eng::TypeBuilder<QuestGiver>& b);

private:
    int _currentKnightRank = 0;
};

}  // namespace game
