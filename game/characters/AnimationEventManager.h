#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Receives animation events that need no action.
class AnimationEventManager : public eng::Behaviour {
public:
    std::string AnimationName;
    std::string AnimationTag;

    void AnimationAction(const std::string&, const std::string&) {}

    static void Reflect(eng::TypeBuilder<AnimationEventManager>& t);
};

}  // namespace game
