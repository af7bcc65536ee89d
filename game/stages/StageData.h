#pragma once
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "game/stages/StoryItemToSpawn.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The authored definition of one stage.
class StageData : public eng::DataAsset {
public:
    int ZoneId = 0;
    int StageId = 0;  // negative: a stage the knight cannot lose (the tutorial)
    int StageLevel = 1;  // level of the stage's fighters
    int BonusStr = 0;    // added to the knight's Strength at set-up
    int BonusDef = 0;    // added to the knight's Defense at set-up
    int IrregularEnemyChance = 0;  // percent
    std::vector<StoryItemToSpawn> StoryObjectList;  // props placed at their story step
    std::string WildFamiliarBundleName;

    static void Reflect(eng::TypeBuilder<StageData>& t);
};

}  // namespace game
