#pragma once
#include <string>

#include "engine/assets/DataAsset.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The authored definition of one quest. So far only its id: the quest screens add the
// titles, goal, requirements and rewards.
class QuestData : public eng::DataAsset {
public:
    // Keys the saved quest progress.
    std::string QuestId;

    static void Reflect(eng::TypeBuilder<QuestData>& t);
};

}  // namespace game
