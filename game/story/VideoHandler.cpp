#include "game/story/VideoHandler.h"

namespace game {

void VideoHandler::Reflect(eng::TypeBuilder<VideoHandler>&) {}

ENG_REGISTER(VideoHandler, eng::Behaviour)

}  // namespace game
