#pragma once
#include <string>

#include "engine/assets/DataAsset.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The authored definition of one stage.
class StageData : public eng::DataAsset {
public:
    int StageId = 0;  // negative: a stage the knight cannot lose (the tutorial)
    int StageLevel = 1;
    int BonusStr = 0;
    int BonusDef = 0;
    int IrregularEnemyChance = 0;  // percent
    std::string WildFamiliarBundleName;

    static void Reflect(eng::TypeBuilder<StageData>& t);
};

}  // namespace game
