/*
 * Passes the object's ObjectiveId to the story tracker, which decides whether it completes the
 * current step; without a tracker the call does nothing.
 */
#include "game/story/StoryObject.h"

#include "game/story/StoryTracker.h"

namespace game {

void StoryObject::SubmitStoryObjective() {
    if (StoryTracker* tracker = StoryTracker::TryGetInstance()) tracker->EvaluateObjective(ObjectiveId);
}

void StoryObject::Reflect(eng::TypeBuilder<StoryObject>& b) {
    b.Field("ObjectiveId", &StoryObject::ObjectiveId).Method("SubmitStoryObjective", &StoryObject::SubmitStoryObjective);
}

ENG_REGISTER(StoryObject, eng::Behaviour)

}  // namespace game
