#pragma once
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/DataAsset.h"
#include "game/core/ItemPack.h"
#include "game/core/WeaponStatus.h"
#include "game/stages/StageData.h"
#include "game/story/QuestGoal.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The authored definition of one quest: a free mission, the story quest or an achievement
// tier. What makes it active, its goal, and what the boards pay for it.
class QuestData : public eng::DataAsset {
public:
    // Keys the saved quest progress.
    std::string QuestId;
    std::string Title;
    std::string TitleBahasa;
    std::string Description;
    std::string DescriptionBahasa;
    std::string Location;
    QuestGoal Goal;
    // Achievements only. Below 0 every report counts its amount; otherwise a report whose
    // value reaches this counts one.
    int ValueToCheck = -1;
    int KnightRankRequirement = 0;
    // When set, that quest must be Completed first.
    std::string QuestIdRequirement;
    bool CheckProgressFromInventory = false;
    std::vector<ItemPack> ItemToCheckList;
    bool DecreaseInventoryOnComplete = false;
    bool CheckEquipmentStatus = false;
    WeaponStatus EquipmentStatusThreshold;
    int TotalAffinityToComplete = 0;
    // Lowest story progression at which the quest is active; among definitions for one
    // objective id the highest wins.
    int StoryMin = 0;
    int StoryMax = 0;
    int MoneyReward = 0;
    int RankPointReward = 0;
    std::vector<ItemPack> ItemRewardList;
    // Story quest only: a stage the mission board can start directly.
    eng::AssetRef<StageData> SpecialStageData;

    static void Reflect(eng::TypeBuilder<QuestData>& t);
};

}  // namespace game
