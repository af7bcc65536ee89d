/*
 * Registers the authored fields of a quest definition with the engine's reflection under their
 * member names. The nested goal goes in as one field and brings its own registration, which leaves
 * out the running count, so a definition carries no progress of its own.
 */
#include "game/story/QuestData.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

// A member added to the class needs its own entry here to be registered, and each name string must
// stay paired with its member pointer.
void QuestData::Reflect(eng::TypeBuilder<QuestData>& t) {
    t.Field("QuestId", &QuestData::QuestId)
        .Field("Title", &QuestData::Title)
        .Field("TitleBahasa", &QuestData::TitleBahasa)
        .Field("Description", &QuestData::Description)
        .Field("DescriptionBahasa", &QuestData::DescriptionBahasa)
        .Field("Location", &QuestData::Location)
        .Field("Goal", &QuestData::Goal)
        .Field("ValueToCheck", &QuestData::ValueToCheck)
        .Field("KnightRankRequirement", &QuestData::KnightRankRequirement)
        .Field("QuestIdRequirement", &QuestData::QuestIdRequirement)
        .Field("CheckProgressFromInventory", &QuestData::CheckProgressFromInventory)
        .Field("ItemToCheckList", &QuestData::ItemToCheckList)
        .Field("DecreaseInventoryOnComplete", &QuestData::DecreaseInventoryOnComplete)
        .Field("CheckEquipmentStatus", &QuestData::CheckEquipmentStatus)
        .Field("EquipmentStatusThreshold", &QuestData::EquipmentStatusThreshold)
        .Field("TotalAffinityToComplete", &QuestData::TotalAffinityToComplete)
        .Field("StoryMin", &QuestData::StoryMin)
        .Field("StoryMax", &QuestData::StoryMax)
        .Field("MoneyReward", &QuestData::MoneyReward)
        .Field("RankPointReward", &QuestData::RankPointReward)
        .Field("ItemRewardList", &QuestData::ItemRewardList)
        .Field("SpecialStageData", &QuestData::SpecialStageData);
}

ENG_REGISTER(QuestData, eng::DataAsset)

}  // namespace game
