#pragma once
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

// The feedback prompt. So far only the call the story tracker makes at every new story
// step; the configured steps and the window come with the prompt itself.
class FeedbackHandler : public eng::Behaviour {
public:
    // Shows the feedback window when story is one of the configured steps.
    virtual void CheckFeedback(int story);

    static void Reflect(eng::TypeBuilder<FeedbackHandler>& b);
};

}  // namespace game
