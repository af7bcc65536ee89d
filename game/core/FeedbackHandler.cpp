#include "game/core/FeedbackHandler.h"

namespace game {

void FeedbackHandler::CheckFeedback(int) {}

void FeedbackHandler::Reflect(eng::TypeBuilder<FeedbackHandler>& b) {
    b.Method("CheckFeedback", &FeedbackHandler::CheckFeedback);
}

ENG_REGISTER(FeedbackHandler, eng::Behaviour)

}  // namespace game
