#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

// Reports one objective to the achievement manager when a scene event asks.
class AchievementObject : public eng::Behaviour {
public:
    std::string ObjectiveId;
    int Amount = 1;

    void SubmitQuestObject();

    static void Reflect(eng::TypeBuilder<AchievementObject>& b);
};

}  // namespace game
