#pragma once
#include "engine/assets/DataAsset.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The authored definition of one stage. So far what the fighters read, and the type the
// story quest names as the stage the mission board can start; its rounds, enemies and
// rewards come with the stage run.
class StageData : public eng::DataAsset {
public:
    int StageId = 0;     // negative: a stage the knight cannot lose
    int StageLevel = 1;  // level of the stage's fighters
    int BonusStr = 0;    // added to the knight's Strength at set-up
    int BonusDef = 0;    // added to the knight's Defense at set-up

    static void Reflect(eng::TypeBuilder<StageData>& t);
};

}  // namespace game
