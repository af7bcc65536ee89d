/*
 * Makes the event receiver and its two text fields known to the engine; the handler is an empty
 * inline method.
 */
#include "game/characters/AnimationEventManager.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void AnimationEventManager::Reflect(eng::TypeBuilder<AnimationEventManager>& t) {
    t.Field("AnimationName", &AnimationEventManager::AnimationName)
        .Field("AnimationTag", &AnimationEventManager::AnimationTag);
}

ENG_REGISTER(AnimationEventManager, eng::Behaviour)

}  // namespace game
