#pragma once
#include "engine/assets/DataAsset.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The authored definition of one stage. So far only the type, which the story quest names
// as the stage the mission board can start; its rounds, enemies and rewards come with the
// stage run.
class StageData : public eng::DataAsset {
public:
    static void Reflect(eng::TypeBuilder<StageData>& t);
};

}  // namespace game
