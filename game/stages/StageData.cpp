#include "game/stages/StageData.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void StageData::Reflect(eng::TypeBuilder<StageData>& t) {
    t.Field("ZoneId", &StageData::ZoneId)
        .Field("StageId", &StageData::StageId)
        .Field("StageLevel", &StageData::StageLevel)
        .Field("BonusStr", &StageData::BonusStr)
        .Field("BonusDef", &StageData::BonusDef)
        .Field("IrregularEnemyChance", &StageData::IrregularEnemyChance)
        .Field("StoryObjectList", &StageData::StoryObjectList)
        .Field("WildFamiliarBundleName", &StageData::WildFamiliarBundleName);
}

ENG_REGISTER(StageData, eng::DataAsset)

}  // namespace game
