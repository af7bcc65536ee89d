#pragma once
#include <string>

#include "engine/core/Vector3.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A story prop a stage places at one story step.
struct StoryItemToSpawn {
    int StoryId = 0;
    int RoundId = 0;
    bool RandomPos = false;
    eng::Vector3 RelativePosToCenterRound;
    std::string BundleName;
    std::string ObjectName;

    static void Reflect(eng::TypeBuilder<StoryItemToSpawn>& t);
};

}  // namespace game
