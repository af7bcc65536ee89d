#pragma once
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/story/QuestData.h"

namespace game {

// A developer's holder of quest definitions; it does nothing with them.
class TestTracker : public eng::Behaviour {
public:
    std::vector<eng::AssetRef<QuestData>> ListOfQuestData;

    static void Reflect(eng::TypeBuilder<TestTracker>& b);
};

}  // namespace game
