#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

// Reports its objective id to the story when a scene event calls it.
class StoryObject : public eng::Behaviour {
public:
    std::string ObjectiveId;

    void SubmitStoryObjective();

    static void Reflect(eng::TypeBuilder<StoryObject>& b);
};

}  // namespace game
